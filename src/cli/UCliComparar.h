#pragma once
// The comparar command: every point of sale (or those named) compared with the central database,
// table by table, as the comparison layer does it; with --reparar the differing rows queued at
// their source for the next cycle. Text (one line per point of sale and table with differences,
// one summary line per point of sale) or one JSON document. Progress of long tables goes to
// standard error.
#include <ostream>
#include <string>
#include <vector>

struct TOpcoesComparar {
  std::vector<long> caixas;          // positions in the configuration, 1 and up; empty: every one
  std::vector<std::string> tabelas;  // table names, any case; empty: the 32 compared tables
  bool reparar = false;
  bool json = false;
};

// Exit status when every database was read and some rows differ.
inline constexpr int kSaidaDiferencas = 4;

// Exit status: 0 everything matches; 4 differences found (also when --reparar queued them);
// 1 a database could not be reached or read (the others are still compared); 2 an unknown table
// or a point of sale the configuration does not have.
int FComparar(const TOpcoesComparar& opcoes, std::ostream& saida, std::ostream& erro);
