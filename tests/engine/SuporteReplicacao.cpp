#include "SuporteReplicacao.h"

#include <algorithm>

#include "cli/UCliDemo.h"
#include "engine/UCapturaTabelas.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"
#include "schema/UCatalogo.h"

// ASSERT_NE returns from this void function at once when the table is not in the catalogue, so
// nothing is executed.
void PInsere(fb::Connection& banco, const std::string& nomeTabela, const TValores& valores) {
  const TTabelaCatalogo* tabela = FProcuraTabela(nomeTabela);
  ASSERT_NE(tabela, nullptr) << nomeTabela;
  const TInsercaoCatalogo insercao = FInsercaoCatalogo(*tabela, valores);
  fb::Connection& c = banco;
  c.startTransaction();
  try {
    fb::Statement st(c, insercao.sql);
    for (const auto& [coluna, valor] : insercao.parametros) {
      switch (coluna->tipo) {
        case TTipoValor::Texto:
          if (coluna->blob)
            st.setBlob(coluna->nome, valor);
          else
            st.setString(coluna->nome, valor);
          break;
        // Empty text binds 0 rather than NULL, and "12" binds 12; text that is not a number makes
        // std::stoi throw, which the handler below rolls back.
        case TTipoValor::Inteiro: st.setInt(coluna->nome, valor.empty() ? 0 : std::stoi(valor)); break;
        case TTipoValor::Flutuante: st.setDouble(coluna->nome, valor.empty() ? 0.0 : std::stod(valor)); break;
        case TTipoValor::DataHora:
          st.setDateTime(coluna->nome, valor.empty() ? 0.0 : TBancoDados::FLeDataChave(valor));
          break;
      }
    }
    st.execute();
    c.commit();
  } catch (...) {
    // Any failure in preparing, binding or executing ends the transaction before the exception
    // goes on, so the caller's connection is left with no open transaction.
    c.rollback();
    throw;
  }
}

// Reads every catalogue column not named in `exceto` as text, one string per row, such as
// "CODPROD=000001|DESCRICAO=ARROZ".
std::vector<std::string> FLinhas(fb::Connection& banco, const std::string& nomeTabela,
                                 const std::vector<std::string>& exceto) {
  const TTabelaCatalogo* tabela = FProcuraTabela(nomeTabela);
  std::string sql = "SELECT ";
  std::vector<std::string> nomes;
  for (const TColunaCatalogo& coluna : tabela->colunas) {
    const std::string nome(coluna.nome);
    if (std::find(exceto.begin(), exceto.end(), nome) != exceto.end()) continue;
    // Replication writes no NULL: a NULL arrives as the empty value of its type.
    const char* vazio = coluna.tipo == TTipoValor::Texto       ? "\"\""
                        : coluna.tipo == TTipoValor::Inteiro   ? "0"
                        : coluna.tipo == TTipoValor::Flutuante ? "CAST(0 AS DOUBLE PRECISION)"
                                                               : "CAST(\"30-DEC-1899\" AS DATE)";
    // Text columns are cast to VARCHAR(200) and blobs to VARCHAR(8000), so both read back as plain
    // strings.
    sql += (nomes.empty() ? "" : ", ") + std::string("CAST(COALESCE(") + nome + ", " + vazio +
           (coluna.blob ? ") AS VARCHAR(8000))" : ") AS VARCHAR(200))");
    nomes.push_back(nome);
  }
  sql += " FROM " + nomeTabela;
  fb::Statement st(banco, sql, false);
  auto rs = st.executeQuery();
  std::vector<std::string> linhas;
  while (rs.next()) {
    std::string linha;
    for (unsigned i = 0; i < nomes.size(); ++i) linha += (i ? "|" : "") + nomes[i] + "=" + rs.getString(i);
    linhas.push_back(linha);
  }
  // Sorting makes the result independent of the order the engine returns rows in.
  std::sort(linhas.begin(), linhas.end());
  return linhas;
}

// Each queued entry as "ACAO TABELA CHAVE0"; ARQUIVO is ordered as an integer, so "10" comes after
// "9" and not before "2".
std::vector<std::string> FFilaResumida(fb::Connection& banco) {
  fb::Statement st(banco,
                   "SELECT ACAO, TABELA, CHAVE0 FROM INTEGECF ORDER BY CAST(ARQUIVO AS INTEGER)", false);
  auto rs = st.executeQuery();
  std::vector<std::string> fila;
  while (rs.next()) fila.push_back(rs.getString(0u) + " " + rs.getString(1u) + " " + rs.getString(2u));
  return fila;
}

std::string FValor(fb::Connection& banco, const std::string& sql) {
  fb::Statement st(banco, sql, false);
  auto rs = st.executeQuery();
  return rs.next() ? rs.getString(0u) : std::string();
}

int FContaLimbo(fb::Connection& banco) {
  return static_cast<int>(banco.limboTransactions().size());
}

void ReplicacaoTest::SetUp() {
  servidor = std::make_unique<TBancoTeste>(pasta / "servidor.fdb");
  // Machine numbers are padded to three digits (k=1 gives "001" and serial "SN001"), while file
  // names are not ("caixa1.fdb"); each point-of-sale database holds only its own machine, the
  // central one all of them.
  for (int k = 1; k <= FQuantidadeCaixas(); ++k) {
    char maquina[16];
    std::snprintf(maquina, sizeof maquina, "%03d", k);
    caixas.push_back(std::make_unique<TBancoTeste>(pasta / ("caixa" + std::to_string(k) + ".fdb")));
    caixas.back()->adicionaMaquina({maquina, std::string("SN") + maquina, "01"});
    servidor->adicionaMaquina({maquina, std::string("SN") + maquina, "01"});
  }
  // Each engine connects to the central database first, the only one named and given true as its
  // last argument, then to the points of sale in the order of `caixas`.
  for (TBancoDados* motor : {&cadastro, &vendas}) {
    ASSERT_TRUE(motor->FCriaConexao(servidor->caminho(), "SYSDBA", "masterkey",
                                    motor == &cadastro ? "ConexaoServidor" : "ConexaoServidorVend",
                                    true));
    for (auto& c : caixas) ASSERT_TRUE(motor->FCriaConexao(c->caminho(), "SYSDBA", "masterkey", ""));
  }
  ASSERT_TRUE(cadastro.FAtualizaBancoDeDados());
  const TSelecaoTabelas todas;
  ASSERT_TRUE(FAplicaCaptura(cadastro, todas, true));
  ASSERT_TRUE(FAplicaCaptura(cadastro, todas, false));
  // Every wait `vendas` asks for is recorded in `esperas`, so tests can check the delays.
  vendas.PDefineEspera([this](std::chrono::milliseconds t) { esperas.push_back(t); });
}

// Adds three AFTER triggers that log "I ", "U " or "D " plus the column's value, the old one on
// delete: inserting CODPROD '000001' logs "I 000001". Call at most once per test, since the table
// and generator are created each time.
void ReplicacaoTest::PAuditaServidor(const std::string& tabela, const std::string& coluna) {
  servidor->executa("CREATE TABLE AUDITORIA (SEQ INTEGER NOT NULL, OPERACAO VARCHAR(60))");
  servidor->executa("CREATE GENERATOR G_AUDITORIA");
  const std::pair<const char*, const char*> tipos[] = {
      {"INSERT", "\"I \" || NEW."}, {"UPDATE", "\"U \" || NEW."}, {"DELETE", "\"D \" || OLD."}};
  for (const auto& [evento, prefixo] : tipos)
    servidor->executa("CREATE TRIGGER AUD_" + tabela + "_" + evento + " FOR " + tabela +
                      " AFTER " + evento + " AS BEGIN INSERT INTO AUDITORIA VALUES (GEN_ID(G_AUDITORIA, 1), " +
                      prefixo + coluna + "); END");
}

std::vector<std::string> ReplicacaoTest::FAuditoria() {
  // Ordering by SEQ gives the operations in the order the triggers fired.
  fb::Statement st(servidor->conexao(), "SELECT OPERACAO FROM AUDITORIA ORDER BY SEQ", false);
  auto rs = st.executeQuery();
  std::vector<std::string> ops;
  while (rs.next()) ops.push_back(rs.getString(0u));
  return ops;
}

void LojaNoServidorTest::SetUp() {
  const std::string senha = FConfiguracaoServidor("").password;
  // k=0 is the central database with machines 001 and 002; k=1 and k=2 each hold only machine 00k.
  for (int k = 0; k <= 2; ++k) {
    TBancoTeste banco(pasta / (k == 0 ? std::string("servidor.fdb") : "caixa" + std::to_string(k) + ".fdb"));
    for (int m = 1; m <= 2; ++m) {
      if (k != 0 && k != m) continue;
      const std::string maquina = "00" + std::to_string(m);
      banco.adicionaMaquina({maquina, "SN" + maquina, "01"});
    }
    caminhos.push_back(banco.caminhoNoServidor("127.0.0.1"));
  }
  for (TBancoDados* motor : {&cadastro, &vendas})
    for (std::size_t i = 0; i < caminhos.size(); ++i)
      ASSERT_TRUE(motor->FCriaConexao(caminhos[i], "SYSDBA", senha,
                                      i ? "" : motor == &cadastro ? "ConexaoServidor" : "ConexaoServidorVend",
                                      i == 0));
  ASSERT_TRUE(cadastro.FAtualizaBancoDeDados());
  const TSelecaoTabelas todas;
  ASSERT_TRUE(FAplicaCaptura(cadastro, todas, true));
  ASSERT_TRUE(FAplicaCaptura(cadastro, todas, false));
  // The connections are opened after capture is set up; bancos[k] is the database at caminhos[k].
  for (const std::string& caminho : caminhos) {
    bancos.push_back(std::make_unique<fb::Connection>(FConfiguracaoServidor(caminho)));
    bancos.back()->open();
  }
}

void LojaNoServidorTest::PExecuta(std::size_t k, const std::string& sql) {
  fb::Connection& c = *bancos[k];
  c.startTransaction();
  fb::Statement(c, sql, false).execute();
  c.commit();
}

std::string FNomePasso(TPassoLinha passo) {
  switch (passo) {
    case TPassoLinha::AposEscrita: return "AposEscrita";
    case TPassoLinha::AposExclusao: return "AposExclusao";
    case TPassoLinha::AposConfirmacaoDestino: return "AposConfirmacaoDestino";
    case TPassoLinha::AposConfirmacaoFonte: return "AposConfirmacaoFonte";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}
