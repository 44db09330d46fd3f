// A stop request before each statement of a point of sale's capture set-up in turn, embedded and
// through the test run's server: the point of sale is left as it was (nothing captured) or
// complete, never in between; the set-up run again completes it, and then every sale is queued
// exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "SuporteCaptura.h"
#include "SuporteReplicacao.h"
#include "firebird/Statement.h"

namespace {

// More than the set-up of this point of sale runs (the last instance checks it).
constexpr std::size_t kComandos = 24;

struct TParada {
  std::size_t comando;
  bool servidor;
};
inline void PrintTo(const TParada& c, std::ostream* saida) { *saida << (c.servidor ? "Servidor" : "Embarcado") << "AntesDoComando" << c.comando; }


class CapturaParadaTest : public ::testing::TestWithParam<TParada> {
 protected:
  TPastaTemporaria pasta;
  TLogTeste log{pasta / "LogIntg"};
  TNotificadorGravador notificador;
  TBancoDados motor{notificador};
  std::unique_ptr<fb::Connection> leitura;  // the test's own view of the point of sale

  void SetUp() override {
    const bool servidor = GetParam().servidor;
    // A folder name with an accent: the path reaches the engine and the server intact.
    std::filesystem::create_directory(pasta / "Conceição");
    TBancoTeste central(pasta / "Conceição" / "servidor.fdb");
    TBancoTeste caixa(pasta / "Conceição" / "caixa.fdb");
    caixa.adicionaMaquina({"001", "SN001"});
    for (const char* tabela : {"SANGRIA", "ENCERRA"})
      caixa.executa(std::string("CREATE TABLE ") + tabela +
                    " (CODEMPRESA VARCHAR(2) NOT NULL, NUMERO INTEGER NOT NULL, "
                    "PRIMARY KEY (CODEMPRESA, NUMERO))");
    const std::string senha = FConfiguracaoServidor("").password;
    const std::string caminhoCentral =
        servidor ? central.caminhoNoServidor("127.0.0.1") : central.caminho();
    const std::string caminhoCaixa =
        servidor ? caixa.caminhoNoServidor("127.0.0.1") : caixa.caminho();
    if (!servidor) {
      central.fecha();
      caixa.fecha();
    }
    ASSERT_TRUE(motor.FCriaConexao(caminhoCentral, "SYSDBA", senha, "ConexaoServidor", true));
    ASSERT_TRUE(motor.FCriaConexao(caminhoCaixa, "SYSDBA", senha, ""));
    leitura = std::make_unique<fb::Connection>(servidor ? FConfiguracaoServidor(caminhoCaixa)
                                                        : FConfiguracaoEmbarcada(caminhoCaixa));
  }

  std::string valor(const std::string& sql) {
    leitura->open();
    const std::string v = FValor(*leitura, sql);
    leitura->close();
    return v;
  }
  // The capture objects that the one transaction of the set-up makes.
  int objetosCaptura() {
    return std::stoi(valor(
        "SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN (\"INTEGECF\", "
        "\"MARCA_INTEGECF\")) + (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
        "\"PGRAVA_INTEGECF\") + (SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
        "\"G_ORDEMINTEGECF\") + (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) "
        "LIKE \"%\\_ECF\" ESCAPE \"\\\") FROM RDB$DATABASE"));
  }
  void vende(int numero) {
    leitura->open();
    leitura->startTransaction();
    for (const char* tabela : {"SANGRIA", "ENCERRA"})
      fb::Statement(*leitura, std::string("INSERT INTO ") + tabela + " VALUES (\"01\", " +
                                  std::to_string(numero) + ")", false)
          .execute();
    leitura->commit();
    leitura->close();
  }
};

TEST_P(CapturaParadaTest, StoppedSetUpLeavesTheTillAsItWasAndTheNextRunCapturesEverySaleOnce) {
  const std::vector<TTabelaFlag> tabelas = {{"SANGRIA", true}, {"ENCERRA", true}, {"MVGERAL", true}};
  constexpr int kCompleto = 2 + 1 + 1 + 6;  // queue and mark tables, procedure, generator, triggers
  std::size_t comandos = 0;
  motor.PDefineObservadorComando([&](std::size_t indice) {
    comandos = indice + 1;
    if (indice == GetParam().comando) motor.PFinalizar(true);
  });
  const TResultadoCaptura parada = motor.FConfiguraCaptura(false, tabelas);
  const bool interrompida = GetParam().comando < comandos;
  ASSERT_TRUE(parada.iniciada);
  EXPECT_EQ(parada.parada, interrompida);
  if (GetParam().comando == kComandos - 1) {
    EXPECT_FALSE(interrompida) << "mais comandos que a faixa";
  }
  EXPECT_EQ(objetosCaptura(), interrompida ? 0 : kCompleto);
  if (interrompida) {
    ASSERT_EQ(parada.pendentes.size(), 1u);
    EXPECT_EQ(parada.pendentes[0].first, 1u);
    EXPECT_TRUE(parada.feitos.empty());
    EXPECT_FALSE(motor.GetListaConexao().FConexao(1).inTransaction());
  }

  // Run again with the stop request withdrawn, then once more: complete, and nothing doubled.
  motor.PDefineObservadorComando({});
  motor.PFinalizar(false);
  EXPECT_TRUE(motor.FConfiguraCaptura(false, tabelas).fbCompleta())
      << ::testing::PrintToString(log.FMensagens());
  vende(1);
  EXPECT_TRUE(motor.FConfiguraCaptura(false, tabelas).fbCompleta());
  vende(2);
  EXPECT_EQ(objetosCaptura(), kCompleto);
  EXPECT_EQ(valor("SELECT LIST(TRIM(TABELA) || \" \" || TRIM(CHAVE1), \",\") FROM "
                  "(SELECT TABELA, CHAVE1 FROM INTEGECF WHERE ECF = \"0001\" AND ACAO = \"I\" "
                  "ORDER BY CAST(ARQUIVO AS INTEGER))"),
            "SANGRIA 1,ENCERRA 1,SANGRIA 2,ENCERRA 2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM INTEGECF"), "4");
  EXPECT_TRUE(notificador.avisos.empty());
  EXPECT_TRUE(log.FMensagens().empty()) << ::testing::PrintToString(log.FMensagens());
}

std::vector<TParada> FParadas() {
  std::vector<TParada> paradas;
  for (const bool servidor : {false, true})
    for (std::size_t k = 0; k < kComandos; ++k) paradas.push_back({k, servidor});
  return paradas;
}

INSTANTIATE_TEST_SUITE_P(CadaComando, CapturaParadaTest, ::testing::ValuesIn(FParadas()),
                         [](const auto& info) {
                           return std::string(info.param.servidor ? "Servidor" : "Embarcado") +
                                  "AntesDoComando" + std::to_string(info.param.comando);
                         });

}  // namespace
