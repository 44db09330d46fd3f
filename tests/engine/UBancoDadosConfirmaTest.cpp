// One queue row's commit under its applied-row mark, interrupted at each of its steps within this
// process (the connections' open transactions undone as a dying agent's would be), then the next
// cycle: every change arrives exactly once, no queue row or mark is left and nothing is ever in
// limbo. Then what the mark and the convergence rules do for keys deleted and entered again, and
// for a database set up by an earlier build.
#include <gtest/gtest.h>

#include <filesystem>

#include "SuporteReplicacao.h"
#include "engine/UCapturaTabelas.h"
#include "firebird/Connection.h"
#include "platform/UConfiguracao.h"

namespace {

struct TParada : std::runtime_error {
  TParada() : std::runtime_error("parada do agente") {}
};

int FMarcas(TBancoTeste& banco) { return banco.contagem("SELECT COUNT(*) FROM MARCA_INTEGECF"); }

// Makes `motor` stop at `passo` of its first row as a dying agent would: whatever is not
// committed is undone.
void PParaEm(TBancoDados& motor, TPassoLinha passo, std::size_t destino, std::size_t fonte) {
  motor.PDefineObservadorPasso([&motor, passo, destino, fonte](TPassoLinha p, const TLinhaIntegECF&) {
    if (p != passo) return;
    // Everything this needs is taken before the observer (this closure) is removed.
    fb::Connection& alvo = motor.GetListaConexao().FConexao(destino);
    fb::Connection& origem = motor.GetListaConexao().FConexao(fonte);
    motor.PDefineObservadorPasso({});
    origem.rollback();
    alvo.rollback();
    throw TParada();
  });
}

class ConfirmaTest : public ReplicacaoTest, public ::testing::WithParamInterface<TPassoLinha> {};

TEST_P(ConfirmaTest, SalesRowStoppedAtAnyStepArrivesOnceAfterTheNextCycle) {
  PAuditaServidor("ENCERRA", "CUPOM");
  for (const char* cupom : {"000001", "000002"})
    PInsere(caixa(1), "ENCERRA", {{"CODEMPRESA", "01"}, {"PDV", "001"}, {"CUPOM", cupom}});
  PParaEm(vendas, GetParam(), 0, 1);
  EXPECT_FALSE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(FContaLimbo(*servidor), 0);
  // Once the centre committed, the mark stays with the row until the next cycle.
  const bool destinoConfirmado = GetParam() == TPassoLinha::AposConfirmacaoDestino ||
                                 GetParam() == TPassoLinha::AposConfirmacaoFonte;
  EXPECT_EQ(FMarcas(*servidor), destinoConfirmado ? 1 : 0);
  // Nothing of the stopped row holds a lock: a report reads the whole table meanwhile.
  EXPECT_EQ(servidor->contagem("SELECT COUNT(*) FROM ENCERRA"), destinoConfirmado ? 1 : 0);

  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(FContaLimbo(*servidor), 0);
  EXPECT_EQ(FAuditoria(), (std::vector<std::string>{"I 000001", "I 000002"}));
  EXPECT_EQ(FLinhas(*servidor, "ENCERRA"), FLinhas(caixa(1), "ENCERRA"));
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  EXPECT_EQ(FMarcas(*servidor), 0);
  EXPECT_EQ(log.FContaComeco("A linha da fila (CODEMPRESA 01, ECF 0001, ARQUIVO 1, ACAO I) já estava aplicada"),
            GetParam() == TPassoLinha::AposConfirmacaoDestino ? 1 : 0);
  EXPECT_EQ(log.FContaComeco("Marca de linha aplicada removida"),
            GetParam() == TPassoLinha::AposConfirmacaoFonte ? 1 : 0);
}

TEST_P(ConfirmaTest, MasterDataRowStoppedAtAnyStepArrivesOnceAfterTheNextCycle) {
  PInsere(*servidor, "PRODUTO", {{"CODPROD", "000001"}, {"DESCRICAO", "ARROZ"}});
  PParaEm(cadastro, GetParam(), 1, 0);
  // The cycle takes the stop as an error of the row: logged, and the cycle ends.
  cadastro.FAtualizacoesCadastro();
  EXPECT_EQ(FContaLimbo(caixa(1)), 0);
  EXPECT_TRUE(cadastro.FAtualizacoesCadastro());
  EXPECT_EQ(FContaLimbo(caixa(1)), 0);
  for (std::size_t k = 1; k <= 2; ++k) {
    EXPECT_EQ(FLinhas(caixa(k), "PRODUTO"), FLinhas(*servidor, "PRODUTO"));
    EXPECT_EQ(FMarcas(caixa(k)), 0);
  }
  EXPECT_TRUE(FFilaResumida(*servidor).empty());
}

INSTANTIATE_TEST_SUITE_P(Passos, ConfirmaTest,
                         ::testing::Values(TPassoLinha::AposEscrita, TPassoLinha::AposExclusao,
                                           TPassoLinha::AposConfirmacaoDestino,
                                           TPassoLinha::AposConfirmacaoFonte),
                         [](const auto& info) { return FNomePasso(info.param); });

TEST_F(ReplicacaoTest, MarkWhoseSourceCannotBeReachedWaitsLockingNothingThenGoesWithItsRow) {
  PAuditaServidor("ENCERRA", "CUPOM");
  PInsere(caixa(1), "ENCERRA", {{"CODEMPRESA", "01"}, {"PDV", "001"}, {"CUPOM", "000001"}});
  PParaEm(vendas, TPassoLinha::AposConfirmacaoDestino, 0, 1);
  EXPECT_FALSE(vendas.FAtualizacoesVenda());
  ASSERT_EQ(FMarcas(*servidor), 1);

  // The point of sale is switched off for a while.
  caixa(1).fecha();
  for (std::size_t i = 1; i < 3; ++i) {
    vendas.GetListaConexao().FConexao(i).close();
    cadastro.GetListaConexao().FConexao(i).close();
  }
  const auto arquivo = caixa(1).arquivo();
  std::filesystem::rename(arquivo, arquivo.string() + ".fora");
  vendas.FAtualizacoesVenda();
  EXPECT_FALSE(vendas.GetResumoCiclo()[0].alcancado);
  EXPECT_EQ(FMarcas(*servidor), 1);
  EXPECT_EQ(FContaLimbo(*servidor), 0);
  // The centre's rows stay readable and writable meanwhile.
  EXPECT_EQ(servidor->valor("SELECT CUPOM FROM ENCERRA"), "000001");
  servidor->executa("UPDATE ENCERRA SET OBSERVACAO = \"RELATORIO\"");

  std::filesystem::rename(arquivo.string() + ".fora", arquivo);
  caixa(1).reabre();
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(FMarcas(*servidor), 0);
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  // The change was written once; the row found its mark and only left the queue.
  EXPECT_EQ(FAuditoria(), (std::vector<std::string>{"I 000001", "U 000001"}));
}

// Sequences of changes to one SANGRIA key at a point of sale, some before and some after a cycle,
// as store systems write them (a record saved by deleting and inserting it): after the last cycle
// the centre holds what the point of sale holds, and no row is refused or left queued.
struct TSequencia {
  const char* nome;
  std::vector<std::vector<const char*>> rodadas;  // statements between two cycles
};

void PrintTo(const TSequencia& sequencia, std::ostream* saida) { *saida << sequencia.nome; }

const char* const kInsere =
    "INSERT INTO SANGRIA (CODEMPRESA, CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES (\"01\", \"00001\", "
    "\"ADM\", \"001\", 10)";
const char* const kInsereOutroValor =
    "INSERT INTO SANGRIA (CODEMPRESA, CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES (\"01\", \"00001\", "
    "\"ADM\", \"001\", 25)";
const char* const kAltera = "UPDATE SANGRIA SET VALOR = 40";
const char* const kExclui = "DELETE FROM SANGRIA";

class SequenciaChaveTest : public ReplicacaoTest, public ::testing::WithParamInterface<TSequencia> {};

TEST_P(SequenciaChaveTest, TheCentreEndsEqualToThePointOfSale) {
  for (const auto& rodada : GetParam().rodadas) {
    for (const char* sql : rodada) caixa(1).executa(sql);
    EXPECT_TRUE(vendas.FAtualizacoesVenda()) << vendas.GetResumoCiclo()[0].falha;
    EXPECT_EQ(vendas.GetResumoCiclo()[0].falha, "");
  }
  EXPECT_EQ(FLinhas(*servidor, "SANGRIA"), FLinhas(caixa(1), "SANGRIA"));
  EXPECT_TRUE(FFilaResumida(caixa(1)).empty());
  EXPECT_EQ(FMarcas(*servidor), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sequencias, SequenciaChaveTest,
    ::testing::Values(
        TSequencia{"InsertDeleteInsertBeforeACycle", {{kInsere, kExclui, kInsereOutroValor}}},
        TSequencia{"DeletedAndInsertedAgainAfterItWasApplied", {{kInsere}, {kExclui, kInsereOutroValor}}},
        TSequencia{"InsertUpdateDeleteBeforeACycle", {{kInsere, kAltera, kExclui}}},
        TSequencia{"DeletedAfterItWasApplied", {{kInsere}, {kAltera, kExclui}}},
        // The point of sale held the row before capture was installed: only its update is queued.
        TSequencia{"UpdateOfARowTheCentreNeverGot",
                   {{"UPDATE PARATLM SET INTEGGERALECF = 1", kInsere,
                     "UPDATE PARATLM SET INTEGGERALECF = 0", kAltera}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ReplicacaoTest, MarkOfAnEarlierRowWithTheSameNumberDoesNotHoldBackTheNewOne) {
  // A mark left at the centre by a row whose number the rebuilt point of sale now gives to
  // another: the new row is applied, not taken for the old one.
  servidor->executa("INSERT INTO MARCA_INTEGECF (CODEMPRESA, ECF, ARQUIVO, ACAO, TABELA, CHAVE0) "
                    "VALUES (\"01\", \"0001\", \"1\", \"I\", \"ENCERRA\", \"01\")");
  PInsere(caixa(1), "SANGRIA", {{"CODEMPRESA", "01"}, {"CODSANGRIA", "00001"}, {"USUARIO", "ADM"}, {"MAQUINA", "001"}});
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(FLinhas(*servidor, "SANGRIA"), FLinhas(caixa(1), "SANGRIA"));
  EXPECT_EQ(FMarcas(*servidor), 0);
  EXPECT_EQ(vendas.GetResumoCiclo()[0].aplicadas, 1u);
}

TEST_F(ReplicacaoTest, MarksOfAppliedRowsGoEvenWhenTheRowAfterThemIsRefused) {
  // The marks of a full batch of applied rows are removed in the next row's transaction; that
  // row is refused and rolled back, and the marks must still go when the cycle ends. Queue rows
  // run in ARQUIVO order as text, so the ninth comes last of seventeen.
  servidor->executa("ALTER TABLE SANGRIA ADD CONSTRAINT CK_TESTE CHECK (VALOR < 50)");
  for (int n = 1; n <= 17; ++n) {
    char codigo[8];
    std::snprintf(codigo, sizeof codigo, "%05d", n);
    PInsere(caixa(1), "SANGRIA", {{"CODEMPRESA", "01"}, {"CODSANGRIA", codigo}, {"USUARIO", "ADM"},
                                  {"MAQUINA", "001"}, {"VALOR", n == 9 ? "90" : "1"}});
  }
  EXPECT_FALSE(vendas.FAtualizacoesVenda());
  EXPECT_EQ(vendas.GetResumoCiclo()[0].aplicadas, 16u);
  EXPECT_EQ(FMarcas(*servidor), 0);
  EXPECT_EQ(FFilaResumida(caixa(1)).size(), 1u);
}

TEST_F(ReplicacaoTest, DatabaseSetUpByAnEarlierBuildGetsNothingUntilTheCaptureSetUpRuns) {
  PInsere(caixa(1), "SANGRIA", {{"CODEMPRESA", "01"}, {"CODSANGRIA", "00001"}, {"USUARIO", "ADM"}, {"MAQUINA", "001"}});
  PInsere(*servidor, "PRODUTO", {{"CODPROD", "000001"}, {"DESCRICAO", "ARROZ"}});
  servidor->executa("DROP TABLE MARCA_INTEGECF");
  caixa(2).executa("DROP TABLE MARCA_INTEGECF");

  EXPECT_FALSE(vendas.FAtualizacoesVenda());
  const std::string linha = "O banco " + servidor->caminho() +
                            " não tem a tabela de marcas MARCA_INTEGECF (foi preparado por uma "
                            "versão anterior): nada é aplicado nele até que a configuração da "
                            "captura seja executada.";
  EXPECT_EQ(vendas.GetFalhaServidor(), linha);
  EXPECT_FALSE(vendas.GetResumoCiclo()[0].tentado);
  EXPECT_EQ(log.FConta(linha), 1);
  EXPECT_EQ(servidor->contagem("SELECT COUNT(*) FROM SANGRIA"), 0);
  EXPECT_EQ(FFilaResumida(caixa(1)).size(), 1u);

  // Master data still reaches the point of sale that has the table, not the other.
  EXPECT_FALSE(cadastro.FAtualizacoesCadastro());
  EXPECT_EQ(caixa(1).contagem("SELECT COUNT(*) FROM PRODUTO"), 1);
  EXPECT_EQ(caixa(2).contagem("SELECT COUNT(*) FROM PRODUTO"), 0);
  EXPECT_EQ(cadastro.GetResumoCiclo()[1].falha.rfind("O banco " + caixa(2).caminho() + " não tem", 0), 0u);

  const TSelecaoTabelas todas;
  ASSERT_TRUE(FAplicaCaptura(cadastro, todas, true));
  ASSERT_TRUE(FAplicaCaptura(cadastro, todas, false));
  EXPECT_TRUE(vendas.FAtualizacoesVenda());
  EXPECT_TRUE(cadastro.FAtualizacoesCadastro());
  EXPECT_EQ(FLinhas(*servidor, "SANGRIA"), FLinhas(caixa(1), "SANGRIA"));
  EXPECT_EQ(FLinhas(caixa(2), "PRODUTO"), FLinhas(*servidor, "PRODUTO"));
}

}  // namespace
