#pragma once
// The comparar command: every point of sale (or those named) compared with the central database,
// table by table, as the comparison layer does it; with --reparar the differing rows queued at
// their source for the next cycle. Text (one line per point of sale and table with differences,
// one summary line per point of sale) or one JSON document. Progress of long tables goes to
// standard error.
#include <cstddef>
#include <map>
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

// What the last comparison of a point of sale found, as comparar keeps it in a file beside the
// activity log (never in the store's databases), by the point of sale's database path.
struct TUltimaComparacao {
  std::string momento;          // local time, "2026-12-13T15:56:38"
  std::size_t diferencas = 0;
  bool completa = false;        // reached and every table read to the end
};
// Every point of sale's last comparison; empty when there is no file or it cannot be read.
std::map<std::string, TUltimaComparacao> FLeUltimasComparacoes();
