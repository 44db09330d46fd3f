/*
 * Brings a Firebird database's structure in line with a defined one: domains, tables, columns with
 * their domain, nullability and default, constraints, and data changes, each checked first against
 * the system tables (RDB$...). The free helpers trim, upper-case, quote and validate text, so that
 * only plain identifiers and simple type or nullability words are spliced into DDL.
 * TUtilsAtualizaBD runs each alteration in a transaction on one connection that it commits at
 * once; on fb::Error it rolls back, logs, and reports false rather than throwing.
 * TAtualizaBaseDados::pAtualizaBaseDeDados drives a fixed order: domains, then columns (deferring
 * key columns into colunasAdiadas_ while adiaColunasDaChave_ is set), then drops keys that must
 * change, applies the deferred columns, recreates constraints, commits, and restores any dropped
 * key that could not be recreated.
 */
#include "schema/UClassAtualizaBd.h"

#include <cctype>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "firebird/Connection.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "platform/TNotificador.h"
#include "platform/UGenerico.h"

namespace {

// Trims spaces, tabs, CR and LF from both ends; text made only of these gives an empty string.
// Example: "  AB \n" gives "AB".
std::string FApara(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(" \t\r\n");
  if (inicio == std::string_view::npos) return {};
  const auto fim = texto.find_last_not_of(" \t\r\n");
  return std::string(texto.substr(inicio, fim - inicio + 1));
}

// True for an empty string and for one holding only spaces, tabs, CR or LF.
bool fbEmBranco(std::string_view texto) { return FApara(texto).empty(); }

// A value between double quotes: a string literal in SQL dialect 1, embedded quotes doubled.
std::string FLiteralAspas(std::string_view texto) {
  return "\"" + FTroca(texto, "\"", "\"\"") + "\"";
}

// Each character must be a letter or digit, or appear in permitidos; an empty text passes. The
// cast to unsigned char keeps bytes above 127 from reaching isalnum as negative values.
bool fbSomente(std::string_view texto, std::string_view permitidos) {
  for (char c : texto)
    if (!std::isalnum(static_cast<unsigned char>(c)) && permitidos.find(c) == std::string_view::npos)
      return false;
  return true;
}

// A SQL type as a domain is created with: "VARCHAR(30)", "DOUBLE PRECISION",
// "BLOB SUB_TYPE 1 SEGMENT SIZE 50".
bool fbTipoSimples(std::string_view tipo) { return !fbEmBranco(tipo) && fbSomente(tipo, "_ (),"); }

// A nullability clause: words only ("NOT NULL", or empty).
bool fbNuloSimples(std::string_view nulo) {
  // Accepts any mix of letters and spaces, including the empty string; the words themselves are
  // not checked here, and fbQuerNotNull is what decides NOT NULL.
  for (char c : nulo)
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ') return false;
  return true;
}

// The parts of a comma-separated column list, each trimmed.
std::vector<std::string> FPartes(std::string_view lista) {
  // Splits on every comma, so "COD, FILIAL" gives {"COD","FILIAL"}. An empty list gives one empty
  // part, and "COD," gives {"COD",""}.
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  while (true) {
    const auto virgula = lista.find(',', inicio);
    partes.push_back(FApara(lista.substr(inicio, virgula == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : virgula - inicio)));
    if (virgula == std::string_view::npos) break;
    inicio = virgula + 1;
  }
  return partes;
}

// Every part must be a plain identifier, so an empty list or a trailing comma fails on its empty
// part.
bool fbListaSimples(std::string_view lista) {
  for (const std::string& parte : FPartes(lista))
    if (!fbIdentificadorSimples(parte)) return false;
  return true;
}

// Case-insensitive but otherwise exact: "not null" matches, while "NOT  NULL" with two spaces, or
// padded text, does not.
bool fbQuerNotNull(std::string_view nulo) { return FMaiusculas(nulo) == "NOT NULL"; }

// The first column of every row, trimmed.
std::vector<std::string> FColuna(fb::Statement& consulta) {
  std::vector<std::string> valores;
  auto linhas = consulta.executeQuery();
  while (linhas.next()) valores.push_back(FApara(linhas.getString(0u)));
  return valores;
}

}  // namespace

// Accepts 1 to 31 characters, starting with a letter, then only ASCII letters, digits, '_' or '$'.
// This is the test that lets names be placed unquoted into DDL.
bool fbIdentificadorSimples(std::string_view nome) {
  if (nome.empty() || nome.size() > 31) return false;
  if (!std::isalpha(static_cast<unsigned char>(nome[0]))) return false;
  for (char c : nome)
    if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '_' &&
        c != '$')
      return false;
  return true;
}

// Upper-cases ASCII letters only; every other byte is copied unchanged.
std::string FMaiusculas(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return resultado;
}

// A single-quoted SQL literal with embedded quotes doubled: O'Brien becomes 'O''Brien'.
std::string FLiteral(std::string_view texto) { return "'" + FTroca(texto, "'", "''") + "'"; }

// The searched-for text is the first argument and the text searched is the second.
bool FAcha(std::string_view procurado, std::string_view texto) {
  return texto.find(procurado) != std::string_view::npos;
}

// Replaces non-overlapping matches from left to right: "aaa" with "aa" replaced by "b" gives "ba".
// An empty search string returns the text unchanged; without that guard the loop would find the
// same position forever.
std::string FTroca(std::string_view texto, std::string_view procurado, std::string_view troca) {
  if (procurado.empty()) return std::string(texto);
  std::string resultado;
  std::size_t inicio = 0;
  for (auto pos = texto.find(procurado); pos != std::string_view::npos;
       pos = texto.find(procurado, inicio)) {
    resultado.append(texto.substr(inicio, pos - inicio)).append(troca);
    inicio = pos + procurado.size();
  }
  resultado.append(texto.substr(inicio));
  return resultado;
}

// ---------------------------------------------------------------------------------------------

TUtilsAtualizaBD::TUtilsAtualizaBD(fb::Connection& conexao, TNotificador& notificador)
    : conexao_(conexao), notificador_(notificador) {}

TUtilsAtualizaBD::~TUtilsAtualizaBD() = default;

// Reuses an open transaction, so a later command joins any uncommitted work already in it.
void TUtilsAtualizaBD::PIniciaTransacao() {
  if (!conexao_.inTransaction()) conexao_.startTransaction();
}

// Does nothing when no transaction is open, so the confirm and cancel helpers can be called at any
// time.
void TUtilsAtualizaBD::PConfirmaTransacao() {
  if (conexao_.inTransaction()) conexao_.commit();
}

void TUtilsAtualizaBD::PCancelaTransacao() {
  if (conexao_.inTransaction()) conexao_.rollback();
}

// Rolls back the open transaction and keeps a rollback failure as text instead of letting it
// escape. The command is logged with the server's reason only when a command was passed; a
// rollback failure is logged separately. Always returns true.
bool TUtilsAtualizaBD::fbAtualizaTabelaErro(const std::string& comando, const std::string& motivo) {
  std::string falhaDesfazer;
  try {
    PCancelaTransacao();
  } catch (const fb::Error& e) {
    falhaDesfazer = e.what();
  }
  if (!comando.empty())
    TGenerico::PGeraLog("Erro ao atualizar a estrutura do banco de dados " + conexao_.database() +
                        " com o comando: " + comando + "\rMotivo: " + motivo);
  if (!falhaDesfazer.empty())
    TGenerico::PGeraLog("Erro ao desfazer a transação do banco de dados " + conexao_.database() +
                        "\rMotivo: " + falhaDesfazer);
  return true;
}

// Stops at the first name that is not a plain identifier, logs it with the step name passo, and
// returns false.
bool TUtilsAtualizaBD::fbNomesSimples(std::initializer_list<std::string_view> nomes,
                                      std::string_view passo) {
  for (std::string_view nome : nomes) {
    if (fbIdentificadorSimples(nome)) continue;
    TGenerico::PGeraLog("Nome inválido na estrutura de " + std::string(passo) + ": \"" +
                        std::string(nome) + "\". A alteração não foi feita no banco de dados " +
                        conexao_.database());
    return false;
  }
  return true;
}

// sql_ keeps the last executed statement alive; resetting it first releases the previous statement
// before the next one is prepared.
void TUtilsAtualizaBD::PExecutaComando(const std::string& comando) {
  sql_.reset();
  sql_ = std::make_unique<fb::Statement>(conexao_, comando, false);
  sql_->execute();
}

// One alteration in one committed transaction. Because PIniciaTransacao joins an open transaction,
// a failure here also rolls back earlier uncommitted work in it.
bool TUtilsAtualizaBD::fbExecutaAlteracao(const std::string& comando) {
  try {
    PIniciaTransacao();
    PExecutaComando(comando);
    PConfirmaTransacao();
    return true;
  } catch (const fb::Error& e) {
    fbAtualizaTabelaErro(comando, e.what());
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Read-only checks

namespace {

// Runs a count query and answers whether the count (column EXISTE) is above zero. The names bound
// are already upper-cased.
bool fbContagemPositiva(fb::Connection& conexao, const std::string& sql,
                        std::initializer_list<std::pair<const char*, std::string>> parametros) {
  // Each parameter is bound by name. A COUNT(*) query always yields exactly one row, which
  // expectOneRow relies on.
  fb::Statement q(conexao, sql, parametros.size() > 0);
  for (const auto& [nome, valor] : parametros) q.setString(nome, valor);
  auto r = q.executeQuery();
  r.expectOneRow();
  return r.getInt("EXISTE") > 0;
}

}  // namespace

// Names are upper-cased because the system tables store unquoted names in upper case. tabela is
// used only by the checks that concern a table's column, index, constraint, trigger or
// nullability, and by Excecao as a second name. An unknown tipo throws std::invalid_argument.
bool TUtilsAtualizaBD::fbVerificaExistencia(const std::string& nome, const std::string& tabela,
                                            std::uint8_t tipo) {
  const std::string n = FMaiusculas(nome);
  const std::string t = FMaiusculas(tabela);
  switch (tipo) {
    case TVerificacao::Dominio:
      return fbContagemPositiva(
          conexao_, "SELECT COUNT(*) EXISTE FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAO",
          {{"VERIFICACAO", n}});
    case TVerificacao::Tabela:
      // A relation counts as present when it has at least one column row in RDB$RELATION_FIELDS.
      return fbContagemPositiva(conexao_,
                                "SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE "
                                "RDB$RELATION_NAME = :VERIFICATABELA ",
                                {{"VERIFICATABELA", n}});
    case TVerificacao::Campo:
      return fbContagemPositiva(conexao_,
                                "SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE "
                                "RDB$FIELD_NAME = :VERIFICACAMPO \n"
                                "AND RDB$RELATION_NAME = :VERIFICATABELA ",
                                {{"VERIFICACAMPO", n}, {"VERIFICATABELA", t}});
    case TVerificacao::Indice:
      return fbContagemPositiva(conexao_,
                                "SELECT COUNT(*) EXISTE FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                ":VERIFICAINDEX \n"
                                "AND RDB$RELATION_NAME = :VERIFICATABELA",
                                {{"VERIFICAINDEX", n}, {"VERIFICATABELA", t}});
    case TVerificacao::Constraint:
      return fbContagemPositiva(conexao_,
                                "SELECT COUNT(*) EXISTE FROM RDB$RELATION_CONSTRAINTS \n"
                                "WHERE RDB$CONSTRAINT_NAME = :VERIFICACONSTRAINT AND "
                                "RDB$RELATION_NAME = :VERIFICATABELA",
                                {{"VERIFICACONSTRAINT", n}, {"VERIFICATABELA", t}});
    // Names go in as FLiteral literals instead of parameters, and only triggers with Rdb$Flags = 1
    // are counted.
    case TVerificacao::Trigger:
      return fbContagemPositiva(
          conexao_,
          "Select Count(*) As Existe                From Rdb$Triggers                        "
          "Where Rdb$Trigger_name = " + FLiteral(n) + "  And Rdb$Relation_name = " +
              FLiteral(t) + "  And Rdb$Flags = 1       ",
          {});
    case TVerificacao::Generator:
      return fbContagemPositiva(conexao_,
                                "Select Count(*) Existe From RDB$Generators Where "
                                "RDB$Generator_Name = :Verificacao",
                                {{"Verificacao", n}});
    // False when the column is not found. Only the column's own RDB$NULL_FLAG is read, and any
    // non-null value counts as NOT NULL.
    case TVerificacao::NotNull: {
      fb::Statement q(conexao_,
                      "SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = " +
                          FLiteral(n) + "  AND RDB$RELATION_NAME = " + FLiteral(t),
                      false);
      auto r = q.executeQuery();
      return r.next() && !r.isNull("RDB$NULL_FLAG");
    }
    case TVerificacao::Excecao: {
      std::string sql =
          "Select Count(*) As Existe                From rdb$exceptions                      "
          "Where (rdb$exception_name = " + FLiteral(n) + ")";
      // With a non-blank second name, the result is true if either exception exists.
      if (!fbEmBranco(tabela)) sql += "\nOr (rdb$exception_name = " + FLiteral(t) + ")";
      return fbContagemPositiva(conexao_, sql, {});
    }
    default:
      throw std::invalid_argument("fbVerificaExistencia: tipo de verificação desconhecido: " +
                                  std::to_string(tipo));
  }
}

// Returns the column's RDB$FIELD_SOURCE trimmed and upper-cased, or an empty string for a missing
// column. The column step compares this with the upper-cased domain name to decide whether a type
// change is due.
std::string TUtilsAtualizaBD::fsVerificaTipo(const std::string& tabela, const std::string& campo) {
  fb::Statement q(conexao_,
                  "SELECT RDB$FIELD_SOURCE TIPO \n"
                  "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA \n"
                  "AND RDB$FIELD_NAME = :VERIFICACAMPO");
  q.setString("VERIFICATABELA", FMaiusculas(tabela));
  q.setString("VERIFICACAMPO", FMaiusculas(campo));
  auto r = q.executeQuery();
  return r.next() ? FMaiusculas(FApara(r.getString("TIPO"))) : std::string();
}

// Joins the segment columns of the index with this name in position order, then compares them with
// the defined list after it is upper-cased and stripped of spaces. Example: "cod, filial" becomes
// "COD,FILIAL", and it matches only if the index segments are COD then FILIAL.
bool TUtilsAtualizaBD::fbVerificaEstruturaPK(const std::string& nome, const std::string& campos) {
  fb::Statement q(conexao_,
                  " SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS     WHERE "
                  "RDB$INDEX_SEGMENTS.RDB$INDEX_NAME = " +
                      FLiteral(FMaiusculas(nome)) +
                      " ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION   ",
                  false);
  std::string atuais;
  for (const std::string& campo : FColuna(q)) atuais += (atuais.empty() ? "" : ",") + campo;
  return atuais == FTroca(FMaiusculas(campos), " ", "");
}

// The constraint's columns in index position order, joined with commas and no spaces; empty when
// no constraint has that name.
std::string TUtilsAtualizaBD::FCamposDaConstraint(const std::string& nome) {
  fb::Statement q(conexao_,
                  "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C \n"
                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME \n"
                  "WHERE C.RDB$CONSTRAINT_NAME = :PNOME ORDER BY S.RDB$FIELD_POSITION");
  q.setString("PNOME", FMaiusculas(nome));
  std::string campos;
  for (const std::string& campo : FColuna(q)) campos += (campos.empty() ? "" : ",") + campo;
  return campos;
}

// True when the column is a segment of the index behind the table's PRIMARY KEY constraint.
bool TUtilsAtualizaBD::fbCampoDaChavePrimaria(const std::string& tabela, const std::string& campo) {
  fb::Statement q(conexao_,
                  "SELECT COUNT(*) EXISTE FROM RDB$RELATION_CONSTRAINTS C \n"
                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME \n"
                  "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = "
                  ":PTABELA \n"
                  "AND S.RDB$FIELD_NAME = :PCAMPO");
  q.setString("PTABELA", FMaiusculas(tabela));
  q.setString("PCAMPO", FMaiusculas(campo));
  auto r = q.executeQuery();
  r.expectOneRow();
  return r.getInt("EXISTE") > 0;
}

// Returns a reason text when pointing the column at the domain would lose data, or an empty string
// otherwise. A missing column or domain yields no row from the cross join, and so an empty string.
std::string TUtilsAtualizaBD::fsPerdaNaConversao(const std::string& tabela,
                                                 const std::string& campo,
                                                 const std::string& dominio) {
  fb::Statement q(conexao_,
                  "SELECT C.RDB$FIELD_TYPE, COALESCE(C.RDB$FIELD_SCALE, 0), "
                  "COALESCE(C.RDB$CHARACTER_SET_ID, 0), \n"
                  "D.RDB$FIELD_TYPE, COALESCE(D.RDB$FIELD_SCALE, 0), "
                  "COALESCE(D.RDB$CHARACTER_SET_ID, 0), \n"
                  "(SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$CHARACTER_SETS \n"
                  " WHERE RDB$CHARACTER_SET_ID = COALESCE(C.RDB$CHARACTER_SET_ID, 0)), \n"
                  "(SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$CHARACTER_SETS \n"
                  " WHERE RDB$CHARACTER_SET_ID = COALESCE(D.RDB$CHARACTER_SET_ID, 0)) \n"
                  "FROM RDB$RELATION_FIELDS R \n"
                  "JOIN RDB$FIELDS C ON C.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE \n"
                  "CROSS JOIN RDB$FIELDS D \n"
                  "WHERE R.RDB$RELATION_NAME = :PTABELA AND R.RDB$FIELD_NAME = :PCAMPO \n"
                  "AND D.RDB$FIELD_NAME = :PDOMINIO");
  q.setString("PTABELA", FMaiusculas(tabela));
  q.setString("PCAMPO", FMaiusculas(campo));
  q.setString("PDOMINIO", FMaiusculas(dominio));
  auto r = q.executeQuery();
  if (!r.next()) return {};
  // RDB$FIELD_TYPE codes: 14 CHAR, 37 VARCHAR, 40 CSTRING; 7 SMALLINT, 8 INTEGER, 16 BIGINT.
  const auto texto = [](int tipo) { return tipo == 14 || tipo == 37 || tipo == 40; };
  const auto inteiro = [](int tipo) { return tipo == 7 || tipo == 8 || tipo == 16; };
  // COALESCE turns a NULL scale or character set id into 0, so non-numeric and non-text types
  // compare as equal on those fields.
  const int tipoAtual = r.getInt(0u), escalaAtual = r.getInt(1u), conjuntoAtual = r.getInt(2u);
  const int tipoNovo = r.getInt(3u), escalaNova = r.getInt(4u), conjuntoNovo = r.getInt(5u);
  if (texto(tipoAtual) && texto(tipoNovo) && conjuntoAtual != conjuntoNovo)
    return "o texto passaria do conjunto de caracteres " + FApara(r.getString(6u)) + " para " +
           FApara(r.getString(7u)) + ", e as linhas com caracteres sem equivalente ficariam "
           "ilegíveis";
  // Scales are zero or negative. A current scale of -4 and a new one of -2 give -4 < -2, which
  // yields "os valores têm 4 casas decimais, que o domínio arredondaria para 2".
  if (inteiro(tipoAtual) && inteiro(tipoNovo) && escalaAtual < escalaNova)
    return "os valores têm " + std::to_string(-escalaAtual) + " casas decimais, que o domínio " +
           "arredondaria para " + std::to_string(-escalaNova);
  return {};
}

// ---------------------------------------------------------------------------------------------
// Steps

bool TUtilsAtualizaBD::fbAtualizaEstruturaDominio(const std::string& Nome, const std::string& Tipo,
                                                  const std::string& Nulo) {
  // An existing domain is accepted as it is: its type is never compared or altered here, and Tipo
  // and Nulo are validated only when the domain must be created.
  if (!fbNomesSimples({Nome}, "domínio")) return false;
  if (fbVerificaExistencia(Nome, "", TVerificacao::Dominio)) return true;
  if (!fbTipoSimples(Tipo) || !fbNuloSimples(Nulo)) {
    TGenerico::PGeraLog("Tipo inválido na estrutura do domínio " + Nome + ": \"" + Tipo + " " +
                        Nulo + "\". O domínio não foi criado no banco de dados " +
                        conexao_.database());
    return false;
  }
  // Example: "CREATE DOMAIN D_NOME AS VARCHAR(30) NOT NULL".
  return fbExecutaAlteracao("CREATE DOMAIN " + Nome + " AS " + Tipo + " " + Nulo);
}

bool TUtilsAtualizaBD::fbAtualizaEstruturaTabela(const std::string& tabela,
                                                 const std::string& campo,
                                                 const std::string& dominio,
                                                 const std::string& nulo) {
  // Creates a table holding just its first column. The dominio argument must pass as an
  // identifier, so it is a domain name and not a raw type.
  if (!fbNomesSimples({tabela, campo, dominio}, "tabela") || !fbNuloSimples(nulo)) return false;
  return fbExecutaAlteracao("CREATE TABLE " + tabela + "(" + campo + " " + dominio + " " + nulo +
                            ")");
}

// TipoCampo is a domain name here. The column step has four outcomes: create the table, add the
// column, point the column at a new domain, or adjust only its nullability. Each can end with
// NULLs filled from the default.
bool TUtilsAtualizaBD::fbAtualizaEstruturaCampo(const std::string& Tabela,
                                                const std::string& NomeCampo,
                                                const std::string& TipoCampo,
                                                const std::string& Nulo,
                                                const std::string& Default) {
  if (!fbNomesSimples({Tabela, NomeCampo, TipoCampo}, "coluna")) return false;
  if (!fbNuloSimples(Nulo)) {
    TGenerico::PGeraLog("Nulidade inválida na estrutura da coluna " + Tabela + "." + NomeCampo +
                        ": \"" + Nulo + "\". A coluna não foi alterada no banco de dados " +
                        conexao_.database());
    return false;
  }
  // Fills the column's NULLs with its default.
  const auto preenche = [&] {
    // Sets the default only on rows where the column is NULL. It goes through fbAtualizaDados,
    // which disables the table's triggers around the UPDATE.
    fbAtualizaDados("A", Tabela, NomeCampo + "= " + FLiteralAspas(Default),
                    NomeCampo + " IS NULL");
  };

  // A missing table is created holding this column; the table's other columns are added by their
  // own later calls.
  if (!fbVerificaExistencia(Tabela, "", TVerificacao::Tabela)) {
    fbAtualizaEstruturaTabela(Tabela, NomeCampo, TipoCampo, Nulo);
    preenche();
    return true;
  }

  // A missing domain is reported to the user and logged, and any open transaction is rolled back;
  // the column is left untouched.
  if (!fbVerificaExistencia(TipoCampo, "", TVerificacao::Dominio)) {
    const std::string mensagem =
        "Dominio Não Existe \"" + TipoCampo + "\". Atualizações serão canceladas";
    notificador_.PErro(mensagem);
    TGenerico::PGeraLog(mensagem + " (coluna " + Tabela + "." + NomeCampo + " do banco de dados " +
                        conexao_.database() + ")");
    fbAtualizaTabelaErro();
    return false;
  }

  // Example: "ALTER TABLE CLI ADD CODIGO D_INT DEFAULT '0' NOT NULL".
  if (!fbVerificaExistencia(NomeCampo, Tabela, TVerificacao::Campo)) {
    std::string comando = "ALTER TABLE " + Tabela + " ADD " + NomeCampo + " " + TipoCampo;
    if (!fbEmBranco(Default)) comando += " DEFAULT " + FLiteral(Default);
    if (!fbExecutaAlteracao(comando + " " + Nulo)) {
      // The server refuses a NOT NULL column without a value for the rows already in the table.
      // Then the column is added without the flag, so the table can be read and written with it;
      // the flag follows once the rows hold values (each later run tries it and logs the
      // refusal). Any other refusal (an empty table) stays as the failure handler logged it,
      // with the server's own reason.
      if (!fbQuerNotNull(Nulo) || !fbTabelaTemLinhas(Tabela) || !fbExecutaAlteracao(comando + " "))
        return false;
      // Still returns false: the column exists but does not yet match its definition.
      TGenerico::PGeraLog("A coluna " + Tabela + "." + NomeCampo + " foi criada sem NOT NULL no " +
                          "banco de dados " + conexao_.database() +
                          ", porque a tabela já tem linhas sem valor para ela.");
      return false;
    }
  } else if (fsVerificaTipo(Tabela, NomeCampo) != FMaiusculas(TipoCampo)) {
    // While the columns pass defers key columns, a primary key column whose domain changes waits
    // in colunasAdiadas_ for the key to be dropped. It returns true without filling defaults.
    if (adiaColunasDaChave_ && fbCampoDaChavePrimaria(Tabela, NomeCampo)) {
      colunasAdiadas_.push_back({Tabela, NomeCampo, TipoCampo, Nulo, Default});
      return true;
    }
    // The server converts the stored values, or refuses a type that cannot hold them; the few
    // conversions it accepts although they lose data are refused here.
    const std::string perda = fsPerdaNaConversao(Tabela, NomeCampo, TipoCampo);
    if (!perda.empty()) {
      TGenerico::PGeraLog("A coluna " + Tabela + "." + NomeCampo + " do banco de dados " +
                          conexao_.database() + " não foi apontada para o domínio " + TipoCampo +
                          ": " + perda + ".");
      return false;
    }
    // The server converts stored values to the domain's type, or refuses the change; a refusal is
    // logged by the failure handler.
    if (!fbExecutaAlteracao("ALTER TABLE " + Tabela + " ALTER COLUMN " + NomeCampo + " TYPE " +
                            TipoCampo))
      return false;
  } else if (!fbAtualizaNulidade({Tabela, NomeCampo, TipoCampo, Nulo, Default})) {
    return false;
  }
  // Runs for new, retyped and unchanged columns alike whenever a default is given.
  if (!Default.empty()) preenche();
  return true;
}

// Compares the wanted flag with the column's current flag; when they agree no statement runs and
// the result is true.
bool TUtilsAtualizaBD::fbAtualizaNulidade(const TCampo& campo) {
  const bool querNotNull = fbQuerNotNull(campo.Nulo);
  const bool ehNotNull = fbVerificaExistencia(campo.NomeCampo, campo.Tabela, TVerificacao::NotNull);
  if (querNotNull == ehNotNull) return true;
  // The server refuses to clear NOT NULL on a column of the standing primary key. During the
  // columns pass the column waits for the key to be dropped, with the key columns whose type
  // changes; a key that could not be dropped keeps the flag.
  if (!querNotNull && fbCampoDaChavePrimaria(campo.Tabela, campo.NomeCampo)) {
    // Outside the columns pass the flag stays as it is, and the result is still true.
    if (adiaColunasDaChave_) colunasAdiadas_.push_back(campo);
    return true;
  }
  return fbAtualizaNotNull(campo.Tabela, campo.NomeCampo, campo.Nulo);
}

// SELECT FIRST 1 fetches at most one row, so the cost does not grow with the table's size.
bool TUtilsAtualizaBD::fbTabelaTemLinhas(const std::string& tabela) {
  fb::Statement q(conexao_, "SELECT FIRST 1 1 FROM " + tabela, false);
  return q.executeQuery().next();
}

// Issues SET NOT NULL when nulo is NOT NULL (case-insensitive), and DROP NOT NULL for any other
// text.
bool TUtilsAtualizaBD::fbAtualizaNotNull(const std::string& tabela, const std::string& campo,
                                         const std::string& nulo) {
  if (!fbNomesSimples({tabela, campo}, "coluna")) return false;
  // Refused by the server while rows hold NULL in the column: nothing is filled behind the data.
  return fbExecutaAlteracao("ALTER TABLE " + tabela + " ALTER " + campo +
                            (fbQuerNotNull(nulo) ? " SET NOT NULL" : " DROP NOT NULL"));
}

// A constraint that does not exist counts as dropped (true). The names are validated only when
// something is actually to be dropped.
bool TUtilsAtualizaBD::fbExcluiConstraint(const std::string& nome, const std::string& tabela) {
  if (!fbVerificaExistencia(nome, tabela, TVerificacao::Constraint)) return true;
  if (!fbNomesSimples({tabela, nome}, "constraint")) return false;
  return fbExecutaAlteracao("ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome);
}

bool TUtilsAtualizaBD::fbAtualizaEstruturaConstraint(const std::string& Tipo,
                                                     const std::string& Nome,
                                                     const std::string& Campo,
                                                     const std::string& Tabela,
                                                     const std::string& CampoReferencia,
                                                     const std::string& TabelaReferencia) {
  // Any Tipo other than "PK" or "UNQ" is built as a foreign key, and only then are the reference
  // table and columns validated.
  const bool chaveEstrangeira = Tipo != "PK" && Tipo != "UNQ";
  if (!fbNomesSimples({Tabela, Nome}, "constraint") ||
      (chaveEstrangeira && !fbNomesSimples({TabelaReferencia}, "constraint")))
    return false;
  if (!fbListaSimples(Campo) || (chaveEstrangeira && !fbListaSimples(CampoReferencia))) {
    TGenerico::PGeraLog("Lista de colunas inválida na constraint " + Nome + ": \"" + Campo +
                        "\". A constraint não foi alterada no banco de dados " +
                        conexao_.database());
    return false;
  }

  // Commits work left open by earlier steps, so that a refusal of this constraint does not roll
  // that work back. It then opens the transaction in which the existence checks below run.
  try {
    PConfirmaTransacao();
    PIniciaTransacao();
  } catch (const fb::Error& e) {
    fbAtualizaTabelaErro("(confirmação da transação aberta)", e.what());
    return false;
  }

  // Adds the constraint in a fresh transaction of its own.
  const auto adiciona = [&](const std::string& comando) {
    try {
      PConfirmaTransacao();
      PIniciaTransacao();
      PExecutaComando(comando);
      PConfirmaTransacao();
      return true;
    } catch (const fb::Error& e) {
      fbAtualizaTabelaErro(comando, e.what());
      return false;
    }
  };

  const bool existe = fbVerificaExistencia(Nome, Tabela, TVerificacao::Constraint);
  if (Tipo == "PK") {
    if (existe) {
      // A key with the defined columns is kept. Otherwise it is dropped and this method runs
      // again, which then finds no key and creates it.
      if (fbVerificaEstruturaPK(Nome, Campo)) return true;
      if (!fbExecutaAlteracao("ALTER TABLE " + Tabela + " DROP CONSTRAINT " + Nome)) return false;
      return fbAtualizaEstruturaConstraint(Tipo, Nome, Campo, Tabela, CampoReferencia,
                                           TabelaReferencia);
    }
    // The server requires NOT NULL on primary key columns, so each column lacking it gets the flag
    // first. A refusal here is logged, and the ADD below then fails with its own reason.
    for (const std::string& parte : FPartes(Campo))
      if (!fbVerificaExistencia(parte, Tabela, TVerificacao::NotNull))
        fbAtualizaNotNull(Tabela, parte, "NOT NULL");
    return adiciona("ALTER TABLE " + Tabela + " ADD CONSTRAINT " + Nome + " PRIMARY KEY (" +
                    Campo + ")");
  }
  // A unique or foreign key that already exists under this name is kept without comparing its
  // columns.
  if (existe) return true;
  if (Tipo == "UNQ")
    return adiciona("ALTER TABLE " + Tabela + " ADD CONSTRAINT " + Nome + " UNIQUE (" + Campo +
                    ")");
  return adiciona("ALTER TABLE " + Tabela + " ADD CONSTRAINT " + Nome + " FOREIGN KEY (" + Campo +
                  ") REFERENCES " + TabelaReferencia + " (" + CampoReferencia + ")");
}

// acao "A" runs an UPDATE, "I" an INSERT, and any other value a DELETE. valores and condicao are
// spliced as given. The integration flag is set to 1 before the statement and to 0 after it,
// whatever the outcome.
bool TUtilsAtualizaBD::fbAtualizaDados(const std::string& acao, const std::string& tabela,
                                       const std::string& valores, const std::string& condicao) {
  if (!fbNomesSimples({tabela}, "dados")) return false;
  PTrataIntegracao(1);
  std::string comando;
  if (acao == "A") {
    PAtivaTriggers(tabela, false);
    comando = "UPDATE " + tabela + " SET " + valores;
    if (!fbEmBranco(condicao)) comando += " WHERE " + condicao;
  } else if (acao == "I") {
    // A condition whose first six characters read SELECT (any case) makes the statement INSERT ...
    // SELECT; any other condition becomes the VALUES list.
    if (!fbEmBranco(condicao) && FMaiusculas(condicao.substr(0, 6)) == "SELECT")
      comando = "INSERT INTO " + tabela + "(" + valores + ") " + condicao;
    else
      comando = "INSERT INTO " + tabela + "(" + valores + ") VALUES (" + condicao + ")";
  } else {
    comando = "DELETE FROM " + tabela;
    if (!fbEmBranco(condicao)) comando += " WHERE " + condicao;
  }
  bool ok = true;
  try {
    // The statement is not committed here. The commit in PAtivaTriggers or PTrataIntegracao
    // afterwards, when they have work to do, also commits it, since they join the open
    // transaction.
    PExecutaComando(comando);
  } catch (const fb::Error& e) {
    fbAtualizaTabelaErro(comando, e.what());
    ok = false;
  }
  if (acao == "A") PAtivaTriggers(tabela, true);
  PTrataIntegracao(0);
  return ok;
}

// Writes valor into ParaTlm.IntegGeral only when that column exists; a failure is logged and not
// thrown.
void TUtilsAtualizaBD::PTrataIntegracao(int valor) {
  if (!fbVerificaExistencia("INTEGGERAL", "PARATLM", TVerificacao::Campo)) return;
  const std::string comando =
      "Update ParaTlm                 Set IntegGeral = " + std::to_string(valor);
  try {
    PIniciaTransacao();
    fb::Statement(conexao_, comando, false).execute();
    PConfirmaTransacao();
  } catch (const fb::Error& e) {
    fbAtualizaTabelaErro(comando, e.what());
  }
}

// Switches every trigger of the table that has Rdb$Flags = 1 between active and inactive.
void TUtilsAtualizaBD::PAtivaTriggers(const std::string& tabela, bool ativa) {
  std::vector<std::string> triggers;
  {
    // The names are read in an inner scope so that the query statement is closed before any
    // trigger is altered.
    fb::Statement q(conexao_,
                    " Select RDB$Triggers.RDB$Trigger_Name As NomeTrigger  From RDB$Triggers    "
                    "                                Where RDB$Triggers.RDB$Relation_Name = "
                    ":PTabela       And Rdb$Flags = 1                                  ");
    q.setString("PTabela", FMaiusculas(tabela));
    triggers = FColuna(q);
  }
  // Each trigger is altered in its own committed transaction. A name that is not a plain
  // identifier is logged and skipped, and one failure does not stop the rest.
  for (const std::string& trigger : triggers) {
    if (!fbNomesSimples({trigger}, "trigger")) continue;
    const std::string comando =
        " Alter Trigger " + trigger + (ativa ? " Active " : " Inactive ");
    try {
      PIniciaTransacao();
      fb::Statement(conexao_, comando, false).execute();
      PConfirmaTransacao();
    } catch (const fb::Error& e) {
      fbAtualizaTabelaErro(comando, e.what());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Driver

std::string TAtualizaBaseDados::FRetornaNomePk(const std::string& tabela) {
  // Returns the table's trimmed primary key constraint name, or an empty string when it has none.
  // In dialect 1 the double-quoted "PRIMARY KEY" is a string literal. GROUP BY 1 collapses the one
  // row per key segment that the join produces.
  fb::Statement q(conexao_,
                  "SELECT TRIM(A.RDB$CONSTRAINT_NAME) AS PK                            \n"
                  "  FROM                                                              \n"
                  "      RDB$RELATION_CONSTRAINTS A LEFT JOIN                          \n"
                  "      RDB$INDEX_SEGMENTS B ON (B.RDB$INDEX_NAME = A.RDB$INDEX_NAME) \n"
                  " WHERE                                                              \n"
                  "      RDB$CONSTRAINT_TYPE = \"PRIMARY KEY\" AND                       \n"
                  "      RDB$RELATION_NAME = UPPER(:PTABELA)                           \n"
                  "GROUP BY 1                                                          ");
  q.setString("PTABELA", tabela);
  auto r = q.executeQuery();
  return r.next() ? FApara(r.getString("PK")) : std::string();
}

// Order matters: domains must exist before columns point at them, key columns can change only
// after their key is dropped, and keys are recreated after their columns are ready.
void TAtualizaBaseDados::pAtualizaBaseDeDados(const TEstruturaTabela& estrutura) {
  const TColDominio& dominios = estrutura.GetColDominio();
  for (std::size_t i = 0; i < dominios.Count(); ++i) {
    const TDominio& d = dominios.FRetornaDominio(i);
    fbAtualizaEstruturaDominio(d.Nome, d.Tipo, d.Nulo);
  }

  const TColCampo& campos = estrutura.GetColCampos();
  // Deferral is on only during this pass; later calls apply key column changes directly.
  colunasAdiadas_.clear();
  adiaColunasDaChave_ = true;
  for (std::size_t i = 0; i < campos.Count(); ++i) {
    const TCampo& c = campos.FRetornaCampo(i);
    fbAtualizaEstruturaCampo(c.Tabela, c.NomeCampo, c.TipoCampo, c.Nulo, c.Default);
  }
  adiaColunasDaChave_ = false;

  // The primary key of every maintained table is dropped here and created again below. The key
  // that was dropped is remembered, so a table whose defined key cannot be created (its data
  // violates it) gets its old key back instead of being left without one.
  struct TChaveExcluida {
    std::string tabela, nome, campos;
  };
  std::vector<TChaveExcluida> excluidas;
  const TColConstraint& constraints = estrutura.GetColConstraint();
  // A key that already has the defined name and columns stays as it is: dropping it would leave a
  // live table without a key for a while (a duplicate could enter, and the key could then not be
  // made again) and rebuild its index on every run. Only a key column that must change type or
  // lose NOT NULL, which the server refuses under the key, makes it go.
  const auto fbChaveComoDefinida = [&](const std::string& tabela, const std::string& nomePk,
                                       const std::string& camposPk) {
    // Any deferred column of the table forces its key to be dropped. Table names are compared
    // case-insensitively.
    for (const TCampo& adiada : colunasAdiadas_)
      if (FMaiusculas(adiada.Tabela) == FMaiusculas(tabela)) return false;
    for (std::size_t i = 0; i < constraints.Count(); ++i) {
      const TConstraint& d = constraints.FRetornaConstraint(i);
      if (d.Tipo == "PK" && FMaiusculas(d.Tabela) == FMaiusculas(tabela) &&
          FMaiusculas(FApara(d.Nome)) == FMaiusculas(nomePk) &&
          FTroca(FMaiusculas(d.Campo), " ", "") == camposPk)
        return true;
    }
    return false;
  };
  // The loop runs once per defined constraint, so a table can be visited several times. After its
  // key is dropped, FRetornaNomePk returns empty and nothing more is dropped. Example: the live
  // key PK_CLI on COD with a definition of PK_CLI "cod" gives "COD" on both sides, so the key is
  // kept.
  for (std::size_t i = 0; i < constraints.Count(); ++i) {
    const TConstraint& c = constraints.FRetornaConstraint(i);
    const std::string nomePk = FRetornaNomePk(c.Tabela);
    const std::string camposPk = nomePk.empty() ? std::string() : FCamposDaConstraint(nomePk);
    if (!nomePk.empty() && fbChaveComoDefinida(c.Tabela, nomePk, camposPk)) continue;
    // Only a key that existed and whose drop succeeded is remembered for restoring.
    if (fbExcluiConstraint(nomePk, c.Tabela) && !nomePk.empty())
      excluidas.push_back({c.Tabela, nomePk, camposPk});
  }

  // With the key gone its columns can change type and lose NOT NULL (a key that could not be
  // dropped makes a type change fail, and that is logged). A column pointed at its domain here
  // gets its nullability in this run too, since only the old key held it back.
  for (const TCampo& c : std::exchange(colunasAdiadas_, {})) {
    // Read before the re-run, because afterwards the column's domain already matches.
    const bool mudaTipo = fsVerificaTipo(c.Tabela, c.NomeCampo) != FMaiusculas(c.TipoCampo);
    // With deferral off, the re-run applies the type change directly. After a type change the
    // re-run skips nullability, hence the explicit call; without a type change the re-run handles
    // nullability itself.
    if (fbAtualizaEstruturaCampo(c.Tabela, c.NomeCampo, c.TipoCampo, c.Nulo, c.Default) &&
        mudaTipo)
      fbAtualizaNulidade(c);
  }

  // Creates or checks every defined constraint; a key kept above is found with the defined columns
  // and left as it is.
  for (std::size_t i = 0; i < constraints.Count(); ++i) {
    const TConstraint& c = constraints.FRetornaConstraint(i);
    fbAtualizaEstruturaConstraint(c.Tipo, c.Nome, c.Campo, c.Tabela, c.CampoReferencia,
                                  c.TabelaReferencia);
  }

  // A key left as it was leaves the transaction of its check open: it holds nothing, and the
  // next user of the connection must not run inside it.
  try {
    PConfirmaTransacao();
  } catch (const fb::Error& e) {
    fbAtualizaTabelaErro("(confirmação da transação aberta)", e.what());
  }

  // Only tables that are still without a primary key after the constraint pass are restored.
  for (const TChaveExcluida& chave : excluidas) {
    if (!FRetornaNomePk(chave.tabela).empty()) continue;
    // Names read back from the database are validated again before they are spliced into DDL.
    const bool nomesSimples = fbIdentificadorSimples(chave.nome) &&
                              fbIdentificadorSimples(chave.tabela) && fbListaSimples(chave.campos);
    // A key column that lost NOT NULL once the key was dropped needs it back under the key.
    if (nomesSimples)
      for (const std::string& parte : FPartes(chave.campos))
        if (!fbVerificaExistencia(parte, chave.tabela, TVerificacao::NotNull))
          fbAtualizaNotNull(chave.tabela, parte, "NOT NULL");
    // If any name is not plain, no restore is tried, and the table is logged as having no key.
    const bool restaurada =
        nomesSimples &&
        fbExecutaAlteracao("ALTER TABLE " + chave.tabela + " ADD CONSTRAINT " + chave.nome +
                           " PRIMARY KEY (" + chave.campos + ")");
    if (restaurada)
      TGenerico::PGeraLog("A chave primária definida para a tabela " + FMaiusculas(chave.tabela) +
                          " não pôde ser criada no banco de dados " + conexao_.database() +
                          "; a chave anterior " + chave.nome + " (" + chave.campos +
                          ") foi restaurada.");
    else
      TGenerico::PGeraLog("A tabela " + FMaiusculas(chave.tabela) + " ficou sem chave primária "
                          "no banco de dados " + conexao_.database() + ": a chave " + chave.nome +
                          " (" + chave.campos + ") foi excluída e nenhuma pôde ser criada.");
  }
}
