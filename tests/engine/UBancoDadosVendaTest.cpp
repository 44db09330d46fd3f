// The sales cycle on a real store: changes rung up at the points of sale through plain SQL reach
// the central database in the queue's order, once, and a row that cannot be applied holds back
// only its own point of sale.
#include <gtest/gtest.h>

#include <cstdio>

#include "SuporteReplicacao.h"
#include "firebird/Statement.h"

namespace {

// Fixture for the sales-cycle tests. Its two helpers write rows at a point of sale. The tests then
// run `vendas.FAtualizacoesVenda()` and compare the centre, each till's queue, the cycle summary
// and the log.
class VendaTest : public ReplicacaoTest {
 protected:
  // Writes one ENCERRA row for company "01", PDV "001" and a fixed movement date; only the coupon
  // and the discount vary. A discount of "500" is what trips the CHECK constraint in the
  // refused-row test.
  void PEncerra(TBancoTeste& banco, const std::string& cupom, const std::string& desconto = "0") {
    PInsere(banco, "ENCERRA",
            {{"CODEMPRESA", "01"}, {"PDV", "001"}, {"CUPOM", cupom}, {"VLRDESCONTO", desconto},
             {"DT_MOVIMENTO", "16/12/2016"}});
  }
  // A queue row written by hand, as another program might leave one.
  void PFilaManual(TBancoTeste& banco, const std::string& ecf, const std::string& acao,
                   const std::string& tabela, const std::vector<std::string>& chaves) {
    // Key columns are numbered from CHAVE0 in the order given: {"01", "X"} adds ", CHAVE0, CHAVE1"
    // to the column list and the two values, each quoted, to the value list.
    std::string colunas, valores;
    for (std::size_t k = 0; k < chaves.size(); ++k) {
      colunas += ", CHAVE" + std::to_string(k);
      valores += ", \"" + chaves[k] + "\"";
    }
    // ARQUIVO comes from G_ORDEMINTEGECF, the generator the captured rows also take their order
    // from (see the SET GENERATOR test). A hand-written row therefore takes its place in the
    // queue's order among them.
    banco.executa("INSERT INTO INTEGECF (CODEMPRESA, ECF, ARQUIVO, ATUALIZOU, ACAO, TABELA" +
                  colunas + ") VALUES (\"01\", \"" + ecf + "\", GEN_ID(G_ORDEMINTEGECF, 1), \"N\", \"" +
                  acao + "\", \"" + tabela + "\"" + valores + ")");
  }
};

// A backlog longer than one batch: the rows reach the central database in the queue's order across
// the batch boundaries (ARQUIVO compared as text, actions "I", "E", "A"), each once.
TEST_F(VendaTest, BatchesKeepTheQueueOrderAcrossTheirBoundaries) {
  // lote + 40 coupons, plus the later updates, give more queue rows than two batches hold.
  const std::size_t lote = TBancoDados::FTamanhoLoteFila();
  char cupom[8];
  for (std::size_t k = 1; k <= lote + 40; ++k) {
    std::snprintf(cupom, sizeof cupom, "%06zu", k);
    PEncerra(caixa(1), cupom);
  }
  // Coupons above 000050 each get an update row, and coupons 000001 to 000010 get an insert and a
  // delete, so the queue mixes all three actions on one table.
  caixa(1).executa("UPDATE ENCERRA SET VLRDESCONTO = 1 WHERE CUPOM > \"000050\"");
  caixa(1).executa("DELETE FROM ENCERRA WHERE CUPOM < \"000011\"");
  std::vector<std::string> esperado;
  {
    // ACAO DESC puts "I" before "E" before "A", the order the cycle applies actions in; within
    // each action, ARQUIVO follows.
    fb::Statement st(caixa(1).conexao(),
                     "SELECT ACAO, CHAVE2 FROM INTEGECF ORDER BY ACAO DESC, TABELA, ARQUIVO", false);
    auto rs = st.executeQuery();
    // Rows deleted at the till before the cycle have nothing to insert or delete at the centre.
    while (rs.next())
      if (rs.getString(1u) >= "000011")
        esperado.push_back((rs.getString(0u) == "I" ? "I " : rs.getString(0u) == "A" ? "U " : "D ") +
                           rs.getString(1u));
  }
  // lote + 30 inserts and lote − 10 updates are expected, so the list holds 2 × lote + 20 entries.
  ASSERT_GT(esperado.size(), 2 * lote);  // three batches
  PAuditaServidor("ENCERRA", "CUPOM");

  EXPECT_TRUE(vendas.FAtualizacoesVenda());

  EXPECT_EQ(FAuditoria(), esperado);
  EXPECT_EQ(FLinhas(*servidor, "ENCERRA"), FLinhas(caixa(1), "ENCERRA"));
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  // Every queue row counts as applied, including the 10 inserts and 10 deletes of coupons 000001
  // to 000010 that leave no audit entry: hence the extra 20.
  EXPECT_EQ(vendas.GetResumoCiclo()[0].aplicadas, esperado.size() + 20);
}

TEST_F(VendaTest, AppliesInsertsThenDeletesThenUpdatesAndArquivoAsText) {
  // Coupon 000009 exists at both the centre and the till, and its queue row is then cleared, so
  // the only change the cycle sees for it is the later delete.
  PEncerra(caixa(1), "000009");
  PInsere(*servidor, "ENCERRA",
          {{"CODEMPRESA", "01"}, {"PDV", "001"}, {"CUPOM", "000009"}, {"VLRDESCONTO", "0"},
           {"DT_MOVIMENTO", "16/12/2016"}});
  caixa(1).executa("DELETE FROM INTEGECF");
  PAuditaServidor("ENCERRA", "CUPOM");
  // With the generator at 7, the next five queue rows get ARQUIVO 8 to 12.
  caixa(1).executa("SET GENERATOR G_ORDEMINTEGECF TO 7");
  PEncerra(caixa(1), "000001");  // 8
  PEncerra(caixa(1), "000002");  // 9
  PEncerra(caixa(1), "000003");  // 10
  caixa(1).executa("UPDATE ENCERRA SET VLRDESCONTO = 2.5 WHERE CUPOM = \"000001\"");  // 11
  caixa(1).executa("DELETE FROM ENCERRA WHERE CUPOM = \"000009\"");                    // 12

  EXPECT_TRUE(vendas.FAtualizacoesVenda());

  // Inserts come first, sorted by ARQUIVO as text: "10" < "8" < "9" puts coupon 000003 ahead of
  // 000001 and 000002. Then comes the delete (12), then the update (11), even though the update
  // was queued earlier.
  EXPECT_EQ(FAuditoria(), (std::vector<std::string>{"I 000003", "I 000001", "I 000002",
                                                    "D 000009", "U 000001"}));
  EXPECT_EQ(FLinhas(*servidor, "ENCERRA"), FLinhas(caixa(1), "ENCERRA"));
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  EXPECT_EQ(FContaLimbo(*servidor), 0);
  // One summary per point of sale. Point of sale 2 is reached with an empty queue, which the log
  // checks below show as opened but never synchronized.
  ASSERT_EQ(vendas.GetResumoCiclo().size(), 2u);
  const TResumoCaixa& r = vendas.GetResumoCiclo()[0];
  EXPECT_EQ(r.ecf, "0001");
  EXPECT_TRUE(r.alcancado);
  EXPECT_EQ(r.aplicadas, 5u);
  EXPECT_EQ(r.pendentes, 0u);
  EXPECT_EQ(r.falha, "");
  EXPECT_TRUE(vendas.GetResumoCiclo()[1].alcancado);
  EXPECT_EQ(log.FConta("Abrindo banco: 1."), 1);
  EXPECT_EQ(log.FConta("Sincronizando vendas banco: 1."), 1);
  EXPECT_EQ(log.FConta("Contagem de dados(Vendas): 0."), 1);
  EXPECT_EQ(log.FConta("Termino da sincronizaçao de vendas banco: 1."), 1);
  EXPECT_EQ(log.FConta("Abrindo banco: 2."), 1);
  EXPECT_EQ(log.FConta("Sincronizando vendas banco: 2."), 0);
}

TEST_F(VendaTest, RefusedRowHoldsBackItsPointOfSaleOnlyAndUnknownTablesStay) {
  // Point of sale 1: the central database refuses the second row (a constraint), so it and the
  // third stay. Point of sale 2: a row of a table the cycle does not carry stays and the next row
  // is applied all the same.
  servidor->executa("ALTER TABLE ENCERRA ADD CONSTRAINT CK_TESTE CHECK (VLRDESCONTO < 100)");
  PEncerra(caixa(1), "000001");
  PEncerra(caixa(1), "000002", "500");
  PEncerra(caixa(1), "000003");
  PFilaManual(caixa(2), "0002", "I", "CLIENTE", {"00000001"});
  PEncerra(caixa(2), "000021");

  // The false result comes from the refusal at point of sale 1; point of sale 2's ignored row
  // leaves its falha empty.
  EXPECT_FALSE(vendas.FAtualizacoesVenda());

  // The centre holds coupon 000001 of point of sale 1 and coupon 000021 of point of sale 2.
  EXPECT_EQ(FLinhas(*servidor, "ENCERRA").size(), 2u);
  // The summary shows only the first key, "01"; these two rows are coupons 000002 and 000003,
  // still in their order.
  EXPECT_EQ(FFilaResumida(caixa(1)),
            (std::vector<std::string>{"I ENCERRA 01", "I ENCERRA 01"}));
  EXPECT_EQ(FFilaResumida(caixa(2)), (std::vector<std::string>{"I CLIENTE 00000001"}));
  EXPECT_EQ(log.FConta("Atualização terminada de forma inesperada."), 1);
  EXPECT_EQ(log.FContaComeco("Ocorreu um erro ao tentar inserir os dados da TEncerraDao.\r"), 1);
  const auto& resumo = vendas.GetResumoCiclo();
  EXPECT_EQ(resumo[0].aplicadas, 1u);
  EXPECT_EQ(resumo[0].pendentes, 2u);
  EXPECT_NE(resumo[0].falha.find("ENCERRA I 01|001|000002"), std::string::npos) << resumo[0].falha;
  EXPECT_EQ(resumo[1].aplicadas, 1u);
  // The CLIENTE row counts as ignored and stays pending in the queue without marking the point of
  // sale as failed.
  EXPECT_EQ(resumo[1].ignoradas, 1u);
  EXPECT_EQ(resumo[1].pendentes, 1u);
  EXPECT_EQ(resumo[1].falha, "");

  // The cause removed, the next cycle takes the held rows in their order.
  servidor->executa("ALTER TABLE ENCERRA DROP CONSTRAINT CK_TESTE");
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  // All four coupons: 000001, 000021 and the two held ones.
  EXPECT_EQ(FLinhas(*servidor, "ENCERRA").size(), 4u);
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  EXPECT_EQ(FContaLimbo(*servidor), 0);
}

TEST_F(VendaTest, ColumnTooNarrowInTheCentralDatabaseHoldsTheRow) {
  // Re-adding CODVENDEDOR as VARCHAR(2) makes the till's "1234" too long for the centre. That
  // insert fails and its row stays queued, while point of sale 2's row goes through.
  servidor->executa("ALTER TABLE ENCERRA DROP CODVENDEDOR");
  servidor->executa("ALTER TABLE ENCERRA ADD CODVENDEDOR VARCHAR(2)");
  PInsere(caixa(1), "ENCERRA",
          {{"CODEMPRESA", "01"}, {"PDV", "001"}, {"CUPOM", "000001"}, {"CODVENDEDOR", "1234"}});
  PEncerra(caixa(2), "000002");
  EXPECT_FALSE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(FFilaResumida(caixa(1)).size(), 1u);
  EXPECT_TRUE(FFilaResumida(caixa(2)).empty());
  EXPECT_EQ(FLinhas(*servidor, "ENCERRA").size(), 1u);
}

TEST_F(VendaTest, StockMovementAlreadyCentralIsNotInsertedAgainButItsUpdateIs) {
  const TValores movimento = {{"CODEMPRESA", "01"}, {"TIPOAGENTE", "C"}, {"CODIGOAGENTE", "0001"},
                              {"DOCUMENTO", "123"},  {"CODPROD", "000001"}, {"CODGRADE", "U"},
                              {"DT_MOVIMENTO", "16/12/2016"}, {"TIPOMOV", "SV"},
                              {"QUANTIDADE", "1"}};
  // The same movement is inserted at the centre first, so the queued insert meets an existing key.
  // The cycle skips it and applies the update, leaving one row with QUANTIDADE 7.
  PInsere(*servidor, "MVGERAL", movimento);
  PInsere(caixa(1), "MVGERAL", movimento);
  caixa(1).executa("UPDATE MVGERAL SET QUANTIDADE = 7 WHERE DOCUMENTO = \"123\"");

  EXPECT_TRUE(vendas.FAtualizacoesVenda());

  EXPECT_EQ(servidor->valor("SELECT QUANTIDADE FROM MVGERAL"), "7");
  EXPECT_EQ(servidor->contagem("SELECT COUNT(*) FROM MVGERAL"), 1);
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  EXPECT_EQ(esperas, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(500),
                                                             std::chrono::milliseconds(500)}));
}

TEST_F(VendaTest, OrderOfTypeFiftyFiveArrivesOnceAndOtherTypesFollowTheAction) {
  const auto pedido = [](const std::string& tipo, const std::string& codigo,
                         const std::string& cliente, const std::string& vendedor) {
    return TValores{{"CODEMPRESA", "01"}, {"TIPOPEDIDO", tipo}, {"CODPEDIDO", codigo},
                    {"CODCLIENTE", cliente}, {"CODVENDEDOR", vendedor}};
  };
  // The centre's type-55 order has client 00000002 and seller 0009. The till's insert, update and
  // delete of the same key all leave it as it was.
  PInsere(*servidor, "PEDIDOC", pedido("55", "00000001", "00000002", "0009"));
  PInsere(caixa(1), "PEDIDOC", pedido("55", "00000001", "00000001", "0001"));
  caixa(1).executa("UPDATE PEDIDOC SET CODVENDEDOR = \"0002\"");
  caixa(1).executa("DELETE FROM PEDIDOC");
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  // Comparing the table with a list of just its first row asserts that it has exactly one row.
  EXPECT_EQ(FLinhas(*servidor, "PEDIDOC"), (std::vector<std::string>{FLinhas(*servidor, "PEDIDOC")[0]}));
  EXPECT_EQ(servidor->valor("SELECT CODCLIENTE || CODVENDEDOR FROM PEDIDOC"), "000000020009");
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());

  // Type 56 already central: the insert finds the key taken and writes the row as it stands at
  // the point of sale.
  PInsere(*servidor, "PEDIDOC", pedido("56", "00000007", "00000001", "0009"));
  // The till's copy differs from the centre's only in the seller, 0001 against 0009, which is the
  // value expected afterwards.
  PInsere(caixa(2), "PEDIDOC", pedido("56", "00000007", "00000001", "0001"));
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_TRUE(FFilaResumida(caixa(2)).empty());
  EXPECT_EQ(servidor->valor("SELECT CODVENDEDOR FROM PEDIDOC WHERE TIPOPEDIDO = \"56\""), "0001");
}

TEST_F(VendaTest, DateKeysWithATimeFindTheirRow) {
  // DTULTRED carries a time, so its queue key keeps the time too (CHAVE2 below). Both the update
  // and the later delete must find the row by that full value.
  PInsere(caixa(1), "ECFGERAL",
          {{"CODEMPRESA", "01"}, {"PDV", "001"}, {"DTULTRED", "16/12/2016 09:05:07"}, {"NUMULTRED", "1"}});
  caixa(1).executa("UPDATE ECFGERAL SET NUMULTRED = \"2\"");
  EXPECT_EQ(caixa(1).valor("SELECT CHAVE2 FROM INTEGECF WHERE ACAO = \"A\""), "16-DEC-2016 9:05:07.0000");
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(FLinhas(*servidor, "ECFGERAL"), FLinhas(caixa(1), "ECFGERAL"));
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  caixa(1).executa("DELETE FROM ECFGERAL");
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_TRUE(FLinhas(*servidor, "ECFGERAL").empty());
}

TEST_F(VendaTest, KeyThatIsNotANumberFailsWithTheTableMessage) {
  // The second key, "X", sits where the table has a number. The cycle logs the table name in lower
  // case and keeps the row, while point of sale 2 is still carried.
  PFilaManual(caixa(1), "0001", "I", "DETALHEREDUCOESZ", {"01", "X", "16-DEC-2016", "SN", "001"});
  PEncerra(caixa(2), "000001");
  EXPECT_FALSE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(log.FConta("Ocorreu um erro ao tentar atualizar os dados da detalhereducoesz.\rMotivo: "
                       "\"X\" não é um número inteiro válido"),
            1);
  EXPECT_EQ(FFilaResumida(caixa(1)).size(), 1u);
  EXPECT_TRUE(FFilaResumida(caixa(2)).empty());
}

TEST_F(VendaTest, ProgressIsLoggedEveryThousandRows) {
  caixa(1).executa(
      "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1001) DO BEGIN "
      "INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
      "(LPAD(:I, 5, \"0\"), \"CAIXA\", \"001\", :I); I = I + 1; END END");
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  // Progress is logged at 0 and at 1000 only, since the 1001st row does not reach 2000.
  EXPECT_EQ(log.FConta("Contagem de dados(Vendas): 0."), 1);
  EXPECT_EQ(log.FConta("Contagem de dados(Vendas): 1000."), 1);
  EXPECT_EQ(servidor->contagem("SELECT COUNT(*) FROM SANGRIA"), 1001);
  EXPECT_EQ(vendas.GetResumoCiclo()[0].aplicadas, 1001u);
}

TEST_F(VendaTest, StopFlagEndsTheCycleBeforeTheNextRow) {
  PEncerra(caixa(1), "000001");
  PEncerra(caixa(1), "000002");
  int chamadas = 0;
  // The callback runs before each row. On its second call the stop flag is set, so the first row
  // is applied and the cycle ends before the second.
  vendas.PDefineProcessaEventos([&] {
    if (++chamadas == 2) vendas.PFinalizar(true);
  });
  // A requested stop is not a failure: the cycle still returns true.
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(FLinhas(*servidor, "ENCERRA").size(), 1u);
  EXPECT_EQ(FFilaResumida(caixa(1)).size(), 1u);
  EXPECT_EQ(vendas.GetResumoCiclo()[0].pendentes, 1u);
  // The point of sale after the stop was never got to, which is not being out of reach.
  EXPECT_TRUE(vendas.GetResumoCiclo()[0].tentado);
  EXPECT_FALSE(vendas.GetResumoCiclo()[1].tentado);
  // Stopping leaves no transaction open on the till's connection.
  EXPECT_FALSE(caixa(1).conexao().inTransaction());
}

TEST_F(VendaTest, StatementsKeptForTheRowsOfACycleHoldNothingAfterIt) {
  PEncerra(caixa(1), "000001");
  PEncerra(caixa(1), "000002");
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  // Between cycles the store's own programs change the structure; nothing of the agent may
  // hold the tables it wrote (a table in use cannot be dropped).
  servidor->executa("DROP TABLE ENCERRA");
  ASSERT_TRUE(cadastro.FAtualizaBancoDeDados());
  PEncerra(caixa(1), "000003");
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  // Only 000003 remains, because dropping the table took the earlier coupons; the new row reached
  // the table as it now stands.
  EXPECT_EQ(servidor->valor("SELECT LIST(CUPOM) FROM ENCERRA"), "000003");
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
}

TEST(VendaFuncoesTest, ActionKindsDatesAndDateKeys) {
  EXPECT_EQ(TBancoDados::FRetornaTipoAcao("I"), 0);
  EXPECT_EQ(TBancoDados::FRetornaTipoAcao("a"), 1);
  EXPECT_EQ(TBancoDados::FRetornaTipoAcao("E"), 2);
  EXPECT_EQ(TBancoDados::FRetornaTipoAcao("X"), 0);
  EXPECT_EQ(TBancoDados::FRetornaTipoAcao(2), "E");
  // The month name becomes its number, while the day stays unpadded and any time is kept as it
  // stands.
  EXPECT_EQ(TBancoDados::FRetornaData("16-DEC-2016"), "16/12/2016");
  EXPECT_EQ(TBancoDados::FRetornaData("1-MAY-2020 9:05:07.0000"), "1/05/2020 9:05:07.0000");
  EXPECT_EQ(TBancoDados::FLeDataChave("16/12/2016"), FEncodeDataHora(2016, 12, 16));
  EXPECT_DOUBLE_EQ(TBancoDados::FLeDataChave("16/12/2016 9:05:07.0000"),
                   FEncodeDataHora(2016, 12, 16, 9, 5, 7));
  // FLeDataChave takes only the day/month/year form with an optional time. It throws
  // std::invalid_argument for an impossible day, the month-name form or an hour past 23.
  EXPECT_THROW(TBancoDados::FLeDataChave("31/02/2016"), std::invalid_argument);
  EXPECT_THROW(TBancoDados::FLeDataChave("16-dec-2016"), std::invalid_argument);
  EXPECT_THROW(TBancoDados::FLeDataChave("16/12/2016 25:00"), std::invalid_argument);
}

}  // namespace
