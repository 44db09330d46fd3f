#pragma once
// The proof that a point of sale and the central database agree, table by table, and its repair.
//
// Master data: every central row of the seven master-data tables must be at the point of sale with
// the values a master-data cycle writes there; rows only at the point of sale are counted and
// never touched. Sales and fiscal data: every row of the point of sale's 25 tables must be at the
// centre with the values a sales cycle writes (the centre numbers its own stock movements, so
// MVGERAL.SEQUENCIA is not compared; an order of type "55" is kept at the centre as it first
// arrived, so only its presence counts); the centre's rows of other points of sale are not looked
// at. Values compare as the cycles write them: a NULL is the empty value of its type, text ignores
// trailing blanks.
//
// Both tables are read in key order, side by side, in read-only transactions that take no lock
// and wait on none; only the current row of each side and a bounded batch of differing keys are
// held, whatever the table's size. A differing row whose key is still queued at the source for
// this point of sale is on its way and is not a difference.
//
// The repair writes, for each missing or different row, a queue row at the source as the capture
// triggers would (action "A", meant for this point of sale's machine, numbered by the queue's
// generator), in a connection and transaction of its own; the next cycle carries it under the
// applied-row mark. Nothing is written to a target.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schema/UCatalogo.h"

namespace fb {
class Connection;
}

// Which way a table's rows travel.
enum class TSentidoComparacao {
  Cadastro,  // central -> point of sale (master data)
  Venda,     // point of sale -> central (sales and fiscal data)
};

struct TTabelaComparada {
  const TTabelaCatalogo* tabela;
  TSentidoComparacao sentido;
};

// The 32 compared tables: the seven master-data tables first, then the 25 sales tables in the
// sales cycle's order.
std::span<const TTabelaComparada> FTabelasComparadas();
// The entry of a table by its name, any case; nullptr when it is not compared.
const TTabelaComparada* FProcuraTabelaComparada(std::string_view nome);

// What one table of one point of sale showed.
struct TResultadoTabela {
  std::string tabela;
  TSentidoComparacao sentido = TSentidoComparacao::Cadastro;
  std::size_t comparadas = 0;   // rows of the source side read
  std::size_t faltantes = 0;    // not at the target
  std::size_t diferentes = 0;   // at the target with other values
  std::size_t soNoCaixa = 0;    // master data only: at the point of sale, not at the centre
  std::size_t naFila = 0;       // differing rows still queued at the source: not counted above
  std::size_t enfileiradas = 0; // queue rows the repair wrote
  // The first keys of each kind, as "value/value" in the data-access key order.
  std::vector<std::string> exemplosFaltantes, exemplosDiferentes, exemplosSoNoCaixa;
  std::string erro;  // "" or why the table could not be compared (or repaired) to the end

  std::size_t FDiferencas() const { return faltantes + diferentes + soNoCaixa; }
};

struct TProgressoComparacao {
  std::string_view tabela;
  std::size_t linhas = 0;         // rows read so far on both sides
  double linhasPorSegundo = 0.0;
};

struct TOpcoesComparacao {
  bool reparar = false;
  std::size_t exemplos = 5;  // keys kept of each kind
  // Called about once per `intervaloProgresso` while a table is read (not for short tables).
  std::function<void(const TProgressoComparacao&)> progresso;
  std::chrono::milliseconds intervaloProgresso{2000};
};

// One point of sale against the central database. Both connections must be open and have no
// transaction; each table is read in transactions of its own, ended before the next table.
class TComparacaoCaixa {
 public:
  // Reads the point of sale's machine number (its PDVFISC, machine "999" aside); errors travel,
  // and a point of sale without a machine is std::runtime_error.
  TComparacaoCaixa(fb::Connection& central, fb::Connection& caixa, TOpcoesComparacao opcoes);
  ~TComparacaoCaixa();
  TComparacaoCaixa(const TComparacaoCaixa&) = delete;
  TComparacaoCaixa& operator=(const TComparacaoCaixa&) = delete;

  const std::string& FMaquina() const { return maquina_; }
  // Compares one table; a database error ends that table with `erro` set and both read
  // transactions rolled back (the repair's rows committed so far stay queued).
  TResultadoTabela FCompara(const TTabelaComparada& tabela);

 private:
  class TExecucao;
  fb::Connection& FEscrita(fb::Connection& fonte);

  fb::Connection& central_;
  fb::Connection& caixa_;
  TOpcoesComparacao opcoes_;
  std::string maquina_;
  std::string empresaCaixa_, empresaCentral_;
  // The repair's own connections, opened when first needed.
  std::unique_ptr<fb::Connection> escritaCentral_, escritaCaixa_;
};
