#pragma once
// The capture rule: which replicated table is captured in which database. Each table is governed
// by one flag of the table selection (the TABELAS keys of the configuration, in their order); a
// ticked flag creates the table's capture triggers, a cleared one drops them. The master-data
// tables carry them in the central database, the sales and fiscal tables in every point of sale.
// The window and the command-line tool both apply the rule through these routines.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TBancoDados;
class TSelecaoTabelas;
struct TResultadoCaptura;
namespace fb {
class Connection;
}

// The master-data tables: captured in the central database. Every other governed table is
// captured in the points of sale.
inline constexpr std::array<std::string_view, 7> kTabelasCadastro = {
    "PRODUTO", "FORNECE", "VENDEND", "CADUSUA", "CADOPER", "CLIENTE", "CDOPERC"};

struct TTabelaCaptura {
  std::string_view tabela;
  bool capturada;  // the state of the flag that governs it
};

// The tables of one side (`servidor`: the central database's, else the points of sale's) in the
// order of the flags, within a flag in the order it lists them, each with its flag's state.
std::vector<TTabelaCaptura> FTabelasCaptura(const TSelecaoTabelas& selecao, bool servidor);

// Central capture: the set-up of the queue objects in the central database, then the triggers of
// each master-data table created or dropped by its flag. Nothing changes when the set-up stops
// (a point of sale unreachable, a warning shown). Run on the master-data engine; an error of the
// lookups on the system tables (a connection lost) reaches the caller.
void PConfiguraBanco(TBancoDados& cadastro, const TSelecaoTabelas& selecao);
// Point-of-sale capture: the same for every reachable point of sale and the sales and fiscal
// tables.
void PConfiguraBancoVenda(TBancoDados& cadastro, const TSelecaoTabelas& selecao);
// One side (`servidor`: the central one), telling whether every database of it was set up whole
// (false with no central entry, an unreachable point of sale, a step that failed or a stop
// request). Each database is set up as one piece: as it was before, or complete.
bool FAplicaCaptura(TBancoDados& cadastro, const TSelecaoTabelas& selecao, bool servidor);
// The same, telling which databases were set up and which were left as they were, and why.
TResultadoCaptura FAplicaCapturaDetalhada(TBancoDados& cadastro, const TSelecaoTabelas& selecao,
                                          bool servidor);
// Both, central first.
void PConfiguraCaptura(TBancoDados& cadastro, const TSelecaoTabelas& selecao);

// What one database captures of what it should, read from its system tables and its switch.
struct TSituacaoCaptura {
  int tabelasCatalogo = 0;                    // catalogue tables the database has
  std::vector<std::string> tabelasFaltantes;  // catalogue tables it lacks
  int selecionadas = 0;  // tables of its side the selection captures
  int capturadas = 0;    // of those, the ones carrying their three capture triggers
  bool semMarcas = false;  // the applied-row mark table is missing
  // PARATLM.INTEGGERALECF as read ("" for NULL); nothing when the column or the row is missing.
  std::optional<std::string> interruptor;
  bool interruptorIlegivel = false;  // the row could not be read (a transaction in limbo holds it)

  // Why the database misses changes it should capture: each reason a stall, since the changes it
  // misses never reach a queue and no age would ever show them. Empty when capture is whole.
  std::vector<std::string> FMotivosIncompleta() const;
};
// Reads it in the connection's current transaction (the caller's, read-only is enough); the
// names of the user tables are returned through `relacoes` for the caller's further questions.
// Errors of the queries reach the caller.
TSituacaoCaptura FLeSituacaoCaptura(fb::Connection& conexao, const TSelecaoTabelas& selecao,
                                    bool servidor, std::set<std::string>* relacoes = nullptr);
