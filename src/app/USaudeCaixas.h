#pragma once
// Each point of sale's health as the window shows it in its SITUAÇÃO column: the rows its queue
// holds for the sales cycle, the age of the oldest, and why the cycle could not carry them (out of
// reach since a given time, a row refused). Refreshed after every sales cycle from the cycle's
// summary and the point of sale's queue. A point of sale is late when its oldest waiting row is
// older than the limit, or when it has been out of reach for longer than the limit; the window
// then warns once and keeps a warning state until no point of sale is late.
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/UDataHora.h"

class TBancoDados;
class TSelecaoTabelas;
namespace fb {
class Connection;
}

struct TSituacaoCaixa {
  std::string caminho;
  std::string numero;  // machine number last read from it; "" when never reached
  std::string texto;   // the SITUAÇÃO cell
  bool atrasado = false;
};

// What a point of sale's queue holds for the sales cycle: rows of its own machine in the sales
// and fiscal tables, and the age of the oldest by its recorded capture day and hour:minute against
// the database's own clock (none when no row has a capture day).
struct TFilaCaixa {
  std::size_t linhas = 0;
  std::optional<std::chrono::seconds> idade;
};
// Errors of the queries reach the caller.
TFilaCaixa FLeFilaCaixa(fb::Connection& conexao, const std::string& ecf,
                        const std::set<std::string>& tabelas);

// "17 min", "2 h 05 min".
std::string fsIdade(std::chrono::seconds idade);

// The limit from the configuration (VENDAS/ATRASOMAXIMO, minutes; 15 when missing or not a
// positive number).
std::chrono::minutes FLimiteAtraso();

class TSaudeCaixas {
 public:
  // After a sales cycle of `vendas` (on the main thread, the cycle's connections free): one
  // situation per point of sale of the cycle's summary; the others keep what they had. `agora`
  // is the local clock, for "fora de alcance desde".
  void PAtualiza(TBancoDados& vendas, const TSelecaoTabelas& selecao, std::chrono::minutes limite,
                 TDateTime agora);

  // The situation of the point of sale at `caminho`, or nullptr before its first cycle.
  const TSituacaoCaixa* FSituacao(const std::string& caminho) const;
  // The points of sale that became late in the last PAtualiza.
  const std::vector<TSituacaoCaixa>& FNovosAtrasos() const { return novos_; }
  bool fbAlgumAtrasado() const;

 private:
  std::map<std::string, TSituacaoCaixa> situacoes_;
  std::map<std::string, TDateTime> foraDesde_;
  std::vector<TSituacaoCaixa> novos_;
};
