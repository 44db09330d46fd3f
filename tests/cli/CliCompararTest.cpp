// comparar driven as a process on demo stores: what it finds on a new till, on a till restored
// from an old copy and after changes made while capture was off; that its repair goes through the
// queue and one cycle then makes the databases agree; rows still queued; bad input and a till out
// of reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SuporteCli.h"
#include "ValidadorJson.h"
#include "firebird/Connection.h"
#include "support/BancoTeste.h"

namespace fs = std::filesystem;

namespace {

class CliCompararTest : public TCliTeste {
 protected:
  // The line of `saida` that starts with `inicio`; empty when there is none.
  static std::string linha(const std::string& saida, const std::string& inicio) {
    for (std::size_t p = 0; p < saida.size();) {
      const std::size_t fim = saida.find('\n', p);
      const std::string l = saida.substr(p, fim == std::string::npos ? std::string::npos : fim - p);
      if (l.rfind(inicio, 0) == 0) return l;
      if (fim == std::string::npos) break;
      p = fim + 1;
    }
    return {};
  }
  // Capture switched off on a database for `sql`, as a store's own maintenance would.
  static void semCaptura(const fs::path& banco, const std::string& sql) {
    executa(banco, "UPDATE PARATLM SET INTEGGERALECF = 1");
    executa(banco, sql);
    executa(banco, "UPDATE PARATLM SET INTEGGERALECF = 0");
  }
};

TEST_F(CliCompararTest, NewTillIsLoadedThroughTheQueueAndOneMasterDataCycle) {
  criaLoja(2);
  auto r = roda("comparar --caixa 1");
  ASSERT_EQ(r.status, 4) << r.erro << r.saida;
  EXPECT_EQ(linha(r.saida, "[1] PRODUTO"),
            "[1] PRODUTO  comparadas 5  faltam 5 (000001, 000002, 000003, 000004, 000005)  "
            "diferentes 0")
      << r.saida;
  EXPECT_EQ(linha(r.saida, "[2]"), "") << "only the till asked for";
  const int filaAntes = conta(central(), "SELECT COUNT(*) FROM INTEGECF");

  r = roda("comparar --caixa=1 --reparar");
  ASSERT_EQ(r.status, 4) << r.erro << r.saida;
  EXPECT_NE(linha(r.saida, "[1] CLIENTE").find("enfileiradas 2"), std::string::npos) << r.saida;
  // Queued at the centre for machine 001 only, as "A" rows numbered by the queue's generator.
  EXPECT_EQ(conta(central(), "SELECT COUNT(*) FROM INTEGECF WHERE ECF = '0001' AND ACAO = 'A' "
                             "AND ATUALIZOU = 'N' AND TABELA = 'PRODUTO'"),
            5);
  EXPECT_EQ(conta(central(), "SELECT COUNT(*) FROM INTEGECF WHERE ECF <> '0001'"), filaAntes);
  EXPECT_EQ(conta(caixa(1), "SELECT COUNT(*) FROM PRODUTO"), 0) << "nothing written to a target";

  // Queued rows are on their way, not differences.
  r = roda("comparar --caixa 1 --json");
  EXPECT_EQ(r.status, 0) << r.erro << r.saida;
  const TJson doc = TLeitorJson::FLe(r.saida);
  const TJson esquema =
      TLeitorJson::FLe(FLeArquivo(fs::path(SV_FONTE) / "docs" / "comparar.schema.json"));
  EXPECT_TRUE(TValidadorJson(esquema).FErros(doc).empty()) << r.saida;

  r = roda("sincronizar-cadastros");
  ASSERT_EQ(r.status, 0) << r.erro << r.saida;
  r = roda("comparar --caixa 1");
  EXPECT_EQ(r.status, 0) << r.erro << r.saida;
  EXPECT_NE(linha(r.saida, "[1] caixa").find("diferenças 0  na fila 0"), std::string::npos)
      << r.saida;
  r = roda("comparar --tabela produto");
  EXPECT_EQ(r.status, 4) << "till 2 was never loaded\n" << r.saida;
  EXPECT_NE(linha(r.saida, "[2] PRODUTO").find("faltam 5"), std::string::npos) << r.saida;

  // status tells when each point of sale was last compared and what was found.
  r = roda("status");
  EXPECT_NE(linha(r.saida, "[1] caixa  comparado em ").find(": 0 diferença(s)"), std::string::npos)
      << r.saida;
  EXPECT_NE(linha(r.saida, "[2] caixa  comparado em ").find(": 5 diferença(s)"), std::string::npos)
      << r.saida;
  r = roda("status --json");
  const TJson status = TLeitorJson::FLe(r.saida);
  EXPECT_TRUE(TValidadorJson(TLeitorJson::FLe(FLeArquivo(fs::path(SV_FONTE) / "docs" /
                                                         "status.schema.json")))
                  .FErros(status)
                  .empty())
      << r.saida;
  EXPECT_EQ(status.campo("bancos")->lista.at(2).campo("comparacao")->campo("diferencas")->numero, 5);
}

TEST_F(CliCompararTest, ChangesMadeWithoutCaptureAndAnOldCopyAreFoundAndRepaired) {
  criaLoja(1);
  ASSERT_EQ(roda("comparar --reparar").status, 4);
  ASSERT_EQ(roda("simular --vendas 3").status, 0);
  ASSERT_EQ(roda("sincronizar-cadastros").status, 0);
  ASSERT_EQ(roda("sincronizar-vendas").status, 0);
  auto r = roda("comparar");
  ASSERT_EQ(r.status, 0) << r.erro << r.saida;

  // The till restored from a copy taken before the centre changed two products.
  fs::copy_file(caixa(1), pasta / "copia.fdb");
  ASSERT_EQ(roda("simular --cadastros 2").status, 0);
  ASSERT_EQ(roda("sincronizar-cadastros").status, 0);
  fs::copy_file(pasta / "copia.fdb", caixa(1), fs::copy_options::overwrite_existing);

  // Rows written while capture was off: a product with NULLs, a blob, accents and a date with a
  // time at the centre; a stock movement at the till whose key holds a date with a time; a sale
  // item changed at the till; a product only at the till.
  semCaptura(central(),
             "INSERT INTO PRODUTO (CODPROD, IPIANTIGO, DESCRICAO, OBSERVACAO, DATA_ULT_REAJUSTE) "
             "VALUES ('000900', 0, 'PÃO DE QUEIJO', 'Observação: massa congelada, 1 kg', "
             "'13-DEC-2026 10:15:30')");
  semCaptura(caixa(1),
             "INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
             "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, SEQUENCIA) VALUES ('01', 'C', 'X', "
             "'D900', '000001', 'U', '12-DEC-2026 18:45:10', 'S', 2.5, 7)");
  semCaptura(caixa(1), "UPDATE VENDPDV SET QUANTIDADE = QUANTIDADE + 1 WHERE CUPOM = (SELECT "
                       "MIN(CUPOM) FROM VENDPDV) AND ITEM = (SELECT MIN(ITEM) FROM VENDPDV)");
  semCaptura(caixa(1), "INSERT INTO VENDEND (CODVENDEDOR, NOME) VALUES ('0900', 'SÓ AQUI')");
  // A note changed at the till; blanks added at the end of another are no difference.
  semCaptura(caixa(1), "UPDATE PRODUTO SET OBSERVACAO = 'Outra observação' WHERE CODPROD = '000003'");
  semCaptura(caixa(1), "UPDATE PRODUTO SET OBSERVACAO = COALESCE(OBSERVACAO, '') || '   ' "
                       "WHERE CODPROD = '000004'");

  r = roda("comparar");
  ASSERT_EQ(r.status, 4) << r.erro << r.saida;
  EXPECT_NE(linha(r.saida, "[1] PRODUTO").find("faltam 1 (000900)  diferentes 3"), std::string::npos)
      << r.saida;
  EXPECT_NE(linha(r.saida, "[1] MVGERAL").find("faltam 1 (01/C/X/D900/000001/U/12/12/2026 18:45:10/S)"),
            std::string::npos)
      << r.saida;
  EXPECT_NE(linha(r.saida, "[1] VENDPDV").find("faltam 0  diferentes 1"), std::string::npos)
      << r.saida;
  EXPECT_NE(linha(r.saida, "[1] VENDEND").find("só no caixa 1 (0900)"), std::string::npos)
      << r.saida;

  r = roda("comparar --reparar");
  ASSERT_EQ(r.status, 4) << r.erro << r.saida;
  EXPECT_NE(linha(r.saida, "[1] caixa").find("enfileiradas 6"), std::string::npos) << r.saida;
  ASSERT_EQ(roda("sincronizar-cadastros").status, 0);
  ASSERT_EQ(roda("sincronizar-vendas").status, 0);
  // The centre numbers its own movements: the repaired one is there with another sequence.
  EXPECT_EQ(valor(central(), "SELECT SEQUENCIA FROM MVGERAL WHERE DOCUMENTO = 'D900'"), "0");
  EXPECT_EQ(valor(caixa(1), "SELECT OBSERVACAO FROM PRODUTO WHERE CODPROD = '000900'"),
            "Observação: massa congelada, 1 kg");
  r = roda("comparar");
  EXPECT_EQ(r.status, 4) << r.erro << r.saida;
  EXPECT_EQ(linha(r.saida, "[1] VENDEND"),
            "[1] VENDEND  comparadas 2  faltam 0  diferentes 0  só no caixa 1 (0900)")
      << "rows only at the till are reported, never removed\n" << r.saida;
  EXPECT_EQ(roda("comparar --tabela PRODUTO --tabela MVGERAL --tabela VENDPDV").status, 0);
}

TEST_F(CliCompararTest, ComparesWithoutWaitingOnASaleInProgressAndCountsItsQueuedRowsApart) {
  criaLoja(1);
  ASSERT_EQ(roda("simular --vendas 2").status, 0);
  ASSERT_EQ(roda("sincronizar-vendas").status, 0);
  const int itens = conta(caixa(1), "SELECT COUNT(*) FROM VENDPDV");
  // Tool and test share the databases through the test run's private loopback server.
  const std::string senha = FConfiguracaoServidor("").password;
  std::string texto = FLeArquivo(ini);
  for (auto p = texto.find("CAMINHO="); p != std::string::npos; p = texto.find("CAMINHO=", p + 1))
    texto.insert(p + 8, FCaminhoServidor("localhost", ""));
  for (auto p = texto.find("SENHA=masterkey"); p != std::string::npos; p = texto.find("SENHA=masterkey", p + 1))
    texto.replace(p + 6, 9, senha);
  PGravaArquivo(ini, texto);

  fb::Connection caixa1(FConfiguracaoServidor(FCaminhoServidor("localhost", caixa(1).string())));
  caixa1.open();
  caixa1.startTransaction();
  caixa1.execute("UPDATE VENDPDV SET QUANTIDADE = QUANTIDADE + 1");
  const std::string comando =
      "timeout 60 '" SV_CLI "' --ini '" + ini.string() + "' comparar --tabela VENDPDV";
  auto r = FRodaComando(pasta.caminho(), comando);
  EXPECT_EQ(r.status, 0) << "what is committed matches\n" << r.erro << r.saida;
  caixa1.commit();
  r = FRodaComando(pasta.caminho(), comando);
  EXPECT_EQ(r.status, 0) << r.erro << r.saida;
  EXPECT_NE(linha(r.saida, "[1] caixa").find("diferenças 0  na fila " + std::to_string(itens)), std::string::npos) << r.saida;
}

TEST_F(CliCompararTest, BadInputIsUsageAndATillOutOfReachDoesNotStopTheOthers) {
  criaLoja(2);
  auto r = roda("comparar --tabela PRODUTOS");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.erro.find("--tabela PRODUTOS"), std::string::npos) << r.erro;
  EXPECT_EQ(roda("comparar --caixa 3").status, 2);
  EXPECT_EQ(roda("comparar --tabela").status, 2);

  ASSERT_EQ(roda("comparar --reparar").status, 4);
  ASSERT_EQ(roda("sincronizar-cadastros").status, 0);
  fs::rename(caixa(1), pasta / "fora.fdb");
  r = roda("comparar");
  EXPECT_EQ(r.status, 1) << r.saida;
  EXPECT_NE(linha(r.saida, "[1] caixa").find("inacessível"), std::string::npos) << r.saida;
  EXPECT_NE(linha(r.saida, "[2] caixa").find("diferenças 0"), std::string::npos) << r.saida;
  EXPECT_NE(r.erro.find("o caixa [1]"), std::string::npos) << r.erro;
}

}  // namespace
