/*
 * A generic data-access object over one catalogued table. It builds the select, insert, update and
 * delete SQL from the table's columns and key positions, binds each value by its column's type,
 * and reads one row into a record made by the given factory. Writes go through fbExecutaEscrita,
 * which turns a database error into a logged message naming the key and a false result rather than
 * an exception. FGravaRegistro combines insert and update into one write that either inserts or
 * updates.
 */
#include "dao/UClassDao.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "firebird/Connection.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "platform/UDataHora.h"
#include "platform/UGenerico.h"
#include "schema/UClassAtualizaBd.h"

namespace {


// Binds one value to the parameter of that name by the column's type.
void PVincula(fb::Statement& comando, std::string_view parametro, const TColunaCatalogo& coluna,
              const TValorCampo& valor) {
  // The variant must hold the alternative matching the column's type: std::get throws
  // std::bad_variant_access otherwise, and that exception is not caught by fbExecutaEscrita. Text
  // marked as blob is bound with setBlob, other text with setString.
  switch (coluna.tipo) {
    case TTipoValor::Texto:
      if (coluna.blob)
        comando.setBlob(parametro, std::get<std::string>(valor));
      else
        comando.setString(parametro, std::get<std::string>(valor));
      return;
    case TTipoValor::DataHora: comando.setDateTime(parametro, std::get<double>(valor)); return;
    case TTipoValor::Flutuante: comando.setDouble(parametro, std::get<double>(valor)); return;
    case TTipoValor::Inteiro: comando.setInt(parametro, std::get<std::int32_t>(valor)); return;
  }
}

// A key value as a message shows it: text as it is, a date in the short date format, an integer
// in decimal.
std::string FTextoChave(const TColunaCatalogo& coluna, const TValorCampo& valor) {
  switch (coluna.tipo) {
    case TTipoValor::Texto: return std::get<std::string>(valor);
    // A date that fbDataHoraValida accepts shows as fsDataCurta; any other date falls through to
    // the numeric format below.
    case TTipoValor::DataHora:
      // A value no calendar holds (NaN, out of range) is what made the write fail: show it.
      if (fbDataHoraValida(std::get<double>(valor))) return fsDataCurta(std::get<double>(valor));
      [[fallthrough]];
    case TTipoValor::Flutuante: {
      char texto[64];
      std::snprintf(texto, sizeof texto, "%.15g", std::get<double>(valor));
      return texto;
    }
    case TTipoValor::Inteiro: return std::to_string(std::get<std::int32_t>(valor));
  }
  // Reached only when tipo holds a value outside the four cases.
  return {};
}

// The label width is the longest key "propriedade:" plus two. For example, with keys CODIGO and
// LOJA the longest label is "CODIGO:" at 7, so the width is 9, and "LOJA:" is padded to 9 so the
// values line up.
std::size_t FCalculaLarguraRotulo(const TTabelaCatalogo& tabela, const TChaveTabela& chave) {
  std::size_t maior = 0;
  for (std::uint16_t posicao : chave.FPosicoes())
    maior = std::max(maior, tabela.colunas[posicao].propriedade.size() + 1);
  return maior + 2;
}

}  // namespace

// larguraRotulo_ is computed from chave_, so chave_ must be declared before larguraRotulo_ in the
// class for this initializer to read a built key.
TDao::TDao(fb::Connection& conexao, const TTabelaCatalogo& tabela, TCriaRegistro criaRegistro)
    : conexao_(&conexao),
      tabela_(&tabela),
      criaRegistro_(criaRegistro),
      chave_(FChaveEmOrdemDeColuna(tabela)),
      larguraRotulo_(FCalculaLarguraRotulo(tabela, chave_)),
      nomeClasse_("T" + std::string(tabela.nomeCapital) + "Dao") {}

// The " Where 1=1" start lets every key column be appended with " And". With no key columns, the
// condition matches every row. Each parameter is named after the column's nome.
std::string TDao::FCondicoesChave() const {
  std::string sql = " Where 1=1";
  for (std::uint16_t posicao : chave_.FPosicoes()) {
    const std::string nome(tabela_->colunas[posicao].nome);
    sql += " And " + nome + " = :" + nome;
  }
  return sql;
}

// Columns are qualified by nomeCapital and named by propriedade. FRetornaRegistro then reads the
// result by those same propriedade names.
std::string TDao::FSqlSelecao() const {
  std::string sql = "Select ";
  const std::string tabela(tabela_->nomeCapital);
  for (std::size_t i = 0; i < tabela_->colunas.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += tabela + "." + std::string(tabela_->colunas[i].propriedade);
  }
  return sql + " From " + tabela + FCondicoesChave();
}

std::string TDao::FSqlInsercao() const {
  const std::string tabela(tabela_->nomeCapital);
  std::string colunas, valores;
  for (std::size_t i = 0; i < tabela_->colunas.size(); ++i) {
    const std::string propriedade(tabela_->colunas[i].propriedade);
    if (i > 0) {
      colunas += ", ";
      valores += ", ";
    }
    colunas += tabela + "." + propriedade;
    valores += ":" + propriedade;
  }
  return "INSERT INTO " + tabela + " ( " + colunas + " ) VALUES ( " + valores + " )";
}

std::string TDao::FSqlAtualizacao() const {
  const std::string tabela(tabela_->nomeCapital);
  const auto chave = chave_.FPosicoes();
  std::string sql = "UPDATE " + tabela + " SET ";
  bool primeira = true;
  for (std::size_t i = 0; i < tabela_->colunas.size(); ++i) {
    // Key columns are left out of SET and appear only in the WHERE clause, so an update never
    // changes a key.
    if (std::find(chave.begin(), chave.end(), i) != chave.end()) continue;
    const std::string propriedade(tabela_->colunas[i].propriedade);
    if (!primeira) sql += ", ";
    primeira = false;
    sql += tabela + "." + propriedade + " = :" + propriedade;
  }
  return sql + FCondicoesChave();
}

std::string TDaoComExclusao::FSqlExclusao() const {
  return "Delete From " + std::string(FRetornaTabela().nomeCapital) + FCondicoesChave();
}

// Ownership is checked by the catalog entry's address, so a record from a separate but equal table
// entry is refused.
void TDao::PExigeTabela(const TRegistro& registro) const {
  if (&registro.FRetornaTabela() != tabela_)
    throw std::invalid_argument(nomeClasse_ + ": registro " + std::string(registro.FNomeClasse()) +
                                " não pertence à tabela " + std::string(tabela_->nome));
}

// The number of key values must equal the key's column count, and each value's variant alternative
// must be the one FAlternativa gives for its column's type.
void TDao::PExigeChaves(const TListaValoresChave& chaves) const {
  if (chaves.size() != chave_.quantidade)
    throw std::invalid_argument(nomeClasse_ + ": a chave tem " +
                                std::to_string(chave_.quantidade) + " valores, foram dados " +
                                std::to_string(chaves.size()));
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    const TColunaCatalogo& coluna = tabela_->colunas[chave_.posicoes[i]];
    if (chaves[i].index() != FAlternativa(coluna.tipo))
      throw std::invalid_argument(nomeClasse_ + ": a chave " + std::string(coluna.propriedade) +
                                  " é de " + FNomeTipo(coluna.tipo));
  }
}

TListaValoresChave TDao::FValoresChave(const TRegistro& registro) const {
  PExigeTabela(registro);
  TListaValoresChave chaves;
  for (std::uint16_t posicao : chave_.FPosicoes()) chaves.push_back(registro.FValor(posicao));
  return chaves;
}

void TDao::PVinculaColunas(fb::Statement& comando, const TRegistro& registro) const {
  for (std::size_t i = 0; i < tabela_->colunas.size(); ++i) {
    const TColunaCatalogo& coluna = tabela_->colunas[i];
    PVincula(comando, coluna.propriedade, coluna, registro.FValor(i));
  }
}

void TDao::PVinculaChaves(fb::Statement& comando, const TListaValoresChave& chaves) const {
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    const TColunaCatalogo& coluna = tabela_->colunas[chave_.posicoes[i]];
    PVincula(comando, FMaiusculas(coluna.nome), coluna, chaves[i]);
  }
}

// Returns nullptr when no row has the key; only the first row is read. The record's values are
// assigned column by column in catalog order.
std::unique_ptr<TRegistro> TDao::FRetornaRegistro(const TListaValoresChave& chaves) const {
  PExigeChaves(chaves);
  fb::Statement comando(*conexao_, FSqlSelecao());
  PVinculaChaves(comando, chaves);
  fb::ResultSet linhas = comando.executeQuery();
  if (!linhas.next()) return nullptr;
  std::unique_ptr<TRegistro> registro = criaRegistro_();
  for (std::size_t i = 0; i < tabela_->colunas.size(); ++i) {
    const TColunaCatalogo& coluna = tabela_->colunas[i];
    const std::string_view nome = coluna.propriedade;
    switch (coluna.tipo) {
      case TTipoValor::Texto: registro->PAtribuiValor(i, linhas.getString(nome)); break;
      case TTipoValor::DataHora: registro->PAtribuiValor(i, linhas.getDateTime(nome)); break;
      case TTipoValor::Flutuante: registro->PAtribuiValor(i, linhas.getDouble(nome)); break;
      case TTipoValor::Inteiro: registro->PAtribuiValor(i, linhas.getInt(nome)); break;
    }
  }
  linhas.close();
  return registro;
}

// The message is a verb line, then one "label: value" line per key column, separated by "\r", then
// the reason. Labels are padded to larguraRotulo_ so the values form a column.
std::string TDao::FMensagemFalha(TOperacao operacao, const TListaValoresChave& chaves,
                                 std::string_view motivo) const {
  const char* verbo = operacao == TOperacao::Insercao      ? "inserir"
                      : operacao == TOperacao::Atualizacao ? "atualizar"
                                                           : "excluir";
  std::string mensagem =
      std::string("Ocorreu um erro ao tentar ") + verbo + " os dados da " + nomeClasse_ + ".\r";
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    const TColunaCatalogo& coluna = tabela_->colunas[chave_.posicoes[i]];
    std::string rotulo = std::string(coluna.propriedade) + ":";
    rotulo.resize(std::max(rotulo.size(), larguraRotulo_), ' ');
    mensagem += rotulo + FTextoChave(coluna, chaves[i]) + "\r";
  }
  return mensagem + "Motivo: " + std::string(motivo);
}

// Only fb::Error is caught and logged here; any other exception, such as a value of the wrong
// variant alternative during binding, reaches the caller.
bool TDao::fbExecutaEscrita(TOperacao operacao, const std::string& sql,
                            const TListaValoresChave& chaves,
                            const std::function<void(fb::Statement&)>& vincula,
                            const std::function<void(fb::Statement&)>& executa) const {
  try {
    // The statement is prepared here and its values are checked by the database at execution;
    // a refusal at any of these steps is the database's answer for this row.
    fb::Statement comando(*conexao_, sql);
    vincula(comando);
    executa(comando);
    return true;
  } catch (const fb::Error& erro) {
    TGenerico::PGeraLog(FMensagemFalha(operacao, chaves, erro.what()));
    return false;
  }
}

// Both FInsereRegistro and FGravaRegistro insert through this pair, so binding and execution for
// an insert are defined in one place.
void TDao::PVinculaInsercao(fb::Statement& comando, const TRegistro& registro) const {
  PVinculaColunas(comando, registro);
}

void TDao::PExecutaInsercao(fb::Statement& comando) const { comando.execute(); }

bool TDao::FInsereRegistro(const TRegistro& registro) const {
  const TListaValoresChave chaves = FValoresChave(registro);
  return fbExecutaEscrita(
      TOperacao::Insercao, FSqlInsercao(), chaves,
      [&](fb::Statement& comando) { PVinculaInsercao(comando, registro); },
      [&](fb::Statement& comando) { PExecutaInsercao(comando); });
}

bool TDao::FUpdateRegistro(const TRegistro& registro) const {
  const TListaValoresChave chaves = FValoresChave(registro);
  return fbExecutaEscrita(
      TOperacao::Atualizacao, FSqlAtualizacao(), chaves,
      [&](fb::Statement& comando) { PVinculaColunas(comando, registro); },
      [](fb::Statement& comando) { comando.execute(); });
}

// With insereAntes, the insert is tried first. A unique-key refusal falls through to the update,
// while any other refusal is logged and returns false. Without insereAntes, the update runs first
// and an insert follows only when no row was updated.
bool TDao::FGravaRegistro(const TRegistro& registro, bool insereAntes) const {
  const TListaValoresChave chaves = FValoresChave(registro);
  std::string recusaInsercao;
  if (insereAntes) {
    try {
      fb::Statement comando(*conexao_, FSqlInsercao());
      PVinculaInsercao(comando, registro);
      PExecutaInsercao(comando);
      return true;
    } catch (const fb::Error& erro) {
      if (!fb::isUniqueViolation(erro)) {
        TGenerico::PGeraLog(FMensagemFalha(TOperacao::Insercao, chaves, erro.what()));
        return false;
      }
      // The refusal is kept so it can be logged if the update then finds no row for this key.
      recusaInsercao = erro.what();
    }
  }
  bool atualizou = false;
  if (!fbExecutaEscrita(
          TOperacao::Atualizacao, FSqlAtualizacao(), chaves,
          [&](fb::Statement& comando) { PVinculaColunas(comando, registro); },
          [&](fb::Statement& comando) {
            comando.execute();
            // affectedRows tells an update that found no row apart from a real one. Both count as
            // success to fbExecutaEscrita.
            atualizou = comando.affectedRows() > 0;
          }))
    return false;
  if (atualizou) return true;
  if (!insereAntes) return FInsereRegistro(registro);
  // The key that refused the insert is not the row's own: nothing was written.
  TGenerico::PGeraLog(FMensagemFalha(TOperacao::Insercao, chaves, recusaInsercao));
  return false;
}

// The keys are checked before the statement is prepared, so a wrong count or type throws
// std::invalid_argument instead of being logged.
bool TDaoComExclusao::FDeletaRegistro(const TListaValoresChave& chaves) const {
  PExigeChaves(chaves);
  return fbExecutaEscrita(
      TOperacao::Exclusao, FSqlExclusao(), chaves,
      [&](fb::Statement& comando) { PVinculaChaves(comando, chaves); },
      [](fb::Statement& comando) { comando.execute(); });
}
