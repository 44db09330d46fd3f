/*
 * Decides and reads which tables a database captures. FTabelasCaptura maps each selection flag to
 * the tables of one side, splitting them by membership in kTabelasCadastro.
 * FAplicaCapturaDetalhada passes that list to TBancoDados::FConfiguraCaptura, and the other set-up
 * routines wrap it. FLeSituacaoCaptura reads the system tables once for catalogue tables, the
 * switch, the mark table and each selected table's three triggers; FMotivosIncompleta turns the
 * result into reasons.
 */
#include "engine/UCapturaTabelas.h"

#include <algorithm>
#include <string>

#include "engine/UBancoDados.h"
#include "firebird/Connection.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"
#include "schema/UCatalogo.h"

namespace {

constexpr bool fbTabelaCadastro(std::string_view tabela) {
  return std::find(kTabelasCadastro.begin(), kTabelasCadastro.end(), tabela) !=
         kTabelasCadastro.end();
}

// The master-data tables are the ones the first seven flags govern, one each, in that order.
consteval bool fbCadastroNasPrimeirasChaves() {
  // The build fails unless flag i lists kTabelasCadastro[i] first and has nothing in its second
  // slot, so that flag governs that table.
  for (std::size_t i = 0; i < kTabelasCadastro.size(); ++i) {
    const auto& tabelas = kChavesTabelas[i].tabelas;
    if (tabelas[0] != kTabelasCadastro[i] || !tabelas[1].empty()) return false;
  }
  return true;
}
static_assert(fbCadastroNasPrimeirasChaves());

// The query's single column must be aliased NOME; the set sorts the names and drops duplicates,
// and an empty result gives an empty set.
std::set<std::string> FNomes(fb::Connection& conexao, const char* sql) {
  std::set<std::string> nomes;
  fb::Statement st(conexao, sql);
  auto rs = st.executeQuery();
  while (rs.next()) nomes.insert(rs.getString("NOME"));
  return nomes;
}

// The capture switch: the procedure writes queue rows only while PARATLM.INTEGGERALECF holds 0.
void PLeInterruptor(fb::Connection& conexao, TSituacaoCaptura& situacao,
                    const std::set<std::string>& relacoes) {
  // A missing table or column returns here with the optional left empty, which FMotivosIncompleta
  // reports as having no switch.
  if (!relacoes.count("PARATLM")) return;
  fb::Statement coluna(conexao,
                       "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                       "\"PARATLM\" AND RDB$FIELD_NAME = \"INTEGGERALECF\"");
  auto rc = coluna.executeQuery();
  if (!rc.next() || rc.getInt(0u) == 0) return;
  try {
    fb::Statement valor(conexao, "SELECT FIRST 1 INTEGGERALECF FROM PARATLM");
    auto rv = valor.executeQuery();
    if (!rv.next()) return;
    // NULL becomes "" so that a null value differs from a missing row; FMotivosIncompleta shows ""
    // as NULL and treats it as switched off.
    situacao.interruptor = rv.isNull(0u) ? std::string() : std::to_string(rv.getInt(0u));
  } catch (const fb::Error&) {
    // The row cannot be read (a transaction in limbo holds it, which is reported apart): the
    // switch's state is unknown, not missing.
    situacao.interruptorIlegivel = true;
  }
}

}  // namespace

std::vector<std::string> TSituacaoCaptura::FMotivosIncompleta() const {
  std::vector<std::string> motivos;
  // For example, 3 captured out of 5 selected gives "3 de 5"; each selected table adds at most one
  // capture, so capturadas never exceeds selecionadas.
  if (capturadas < selecionadas)
    motivos.push_back("captura incompleta: " + std::to_string(capturadas) + " de " +
                      std::to_string(selecionadas) + " tabelas selecionadas têm os gatilhos");
  if (!tabelasFaltantes.empty()) {
    std::string nomes;
    for (const std::string& t : tabelasFaltantes) nomes += (nomes.empty() ? "" : ", ") + t;
    motivos.push_back("faltam tabelas do catálogo: " + nomes);
  }
  // An unreadable switch adds no reason, since it is not known to be either missing or off.
  if (!interruptor && !interruptorIlegivel)
    motivos.push_back("sem o interruptor de captura PARATLM.INTEGGERALECF");
  else if (interruptor && *interruptor != "0")
    motivos.push_back("captura desligada: PARATLM.INTEGGERALECF = " +
                      (interruptor->empty() ? std::string("NULL") : *interruptor));
  return motivos;
}

TSituacaoCaptura FLeSituacaoCaptura(fb::Connection& conexao, const TSelecaoTabelas& selecao,
                                    bool servidor, std::set<std::string>* relacoesLidas) {
  TSituacaoCaptura situacao;
  const auto relacoes = FNomes(conexao,
                               "SELECT TRIM(RDB$RELATION_NAME) AS NOME FROM RDB$RELATIONS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  for (const TTabelaCatalogo* tabela : Catalogo) {
    // The query TRIMs the names because Firebird pads system-table names with spaces; without it,
    // no lookup would match.
    const bool tem = relacoes.count(std::string(tabela->nome)) > 0;
    situacao.tabelasCatalogo += static_cast<int>(tem);
    if (!tem) situacao.tabelasFaltantes.emplace_back(tabela->nome);
  }
  PLeInterruptor(conexao, situacao, relacoes);
  situacao.semMarcas = !relacoes.count(TBancoDados::FTabelaMarcas());

  // A table is captured when it carries its three triggers; out of those the selection captures
  // on this side (master data in the central database, sales at the points of sale).
  const auto gatilhos = FNomes(conexao,
                               "SELECT TRIM(RDB$TRIGGER_NAME) AS NOME FROM RDB$TRIGGERS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  for (const TTabelaCaptura& t : FTabelasCaptura(selecao, servidor)) {
    if (!t.capturada) continue;
    const std::string nome(t.tabela);
    ++situacao.selecionadas;
    // The bools add 1 only when all three triggers exist, so a table with two of them counts as
    // selected but not as captured.
    situacao.capturadas += gatilhos.count(nome + "_INC_ECF") && gatilhos.count(nome + "_ALT_ECF") &&
                           gatilhos.count(nome + "_EXC_ECF");
  }
  // The set is filled only when every query succeeded; a query error throws before this line.
  if (relacoesLidas) *relacoesLidas = relacoes;
  return situacao;
}

bool FAplicaCaptura(TBancoDados& cadastro, const TSelecaoTabelas& selecao, bool servidor) {
  return FAplicaCapturaDetalhada(cadastro, selecao, servidor).fbCompleta();
}

TResultadoCaptura FAplicaCapturaDetalhada(TBancoDados& cadastro, const TSelecaoTabelas& selecao,
                                          bool servidor) {
  std::vector<TTabelaFlag> tabelas;
  for (const TTabelaCaptura& t : FTabelasCaptura(selecao, servidor))
    tabelas.push_back({std::string(t.tabela), t.capturada});
  return cadastro.FConfiguraCaptura(servidor, tabelas);
}

std::vector<TTabelaCaptura> FTabelasCaptura(const TSelecaoTabelas& selecao, bool servidor) {
  std::vector<TTabelaCaptura> tabelas;
  // Empty slots are skipped, and every table listed under flag i takes selecao[i].
  for (std::size_t i = 0; i < kChavesTabelas.size(); ++i)
    for (const std::string_view tabela : kChavesTabelas[i].tabelas)
      if (!tabela.empty() && fbTabelaCadastro(tabela) == servidor)
        tabelas.push_back({tabela, selecao[i]});
  return tabelas;
}

void PConfiguraBanco(TBancoDados& cadastro, const TSelecaoTabelas& selecao) {
  // The result is discarded; use FAplicaCaptura to learn whether the side was set up whole.
  FAplicaCaptura(cadastro, selecao, true);
}

void PConfiguraBancoVenda(TBancoDados& cadastro, const TSelecaoTabelas& selecao) {
  FAplicaCaptura(cadastro, selecao, false);
}

void PConfiguraCaptura(TBancoDados& cadastro, const TSelecaoTabelas& selecao) {
  // Both sides run even if the central set-up was incomplete.
  PConfiguraBanco(cadastro, selecao);
  PConfiguraBancoVenda(cadastro, selecao);
}
