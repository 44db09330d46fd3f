// Two replicators on one store, through the server as a store's agents reach it, logged in as two
// Firebird users that are neither SYSDBA nor the owner of the databases, run sales cycles side by
// side while both points of sale sell, change and delete: every queue row is applied by exactly
// one of them, and the centre ends equal to the points of sale.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SuporteReplicacao.h"
#include "engine/UCapturaTabelas.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"

namespace {

class DoisReplicadoresTest : public LojaNoServidorTest {
 protected:
  void SetUp() override {
    LojaNoServidorTest::SetUp();
    if (HasFatalFailure()) return;
    // The store's own grants for its replicators: every table of the application, but not the
    // mark table, which the capture set-up opens to every user itself.
    for (const char* usuario : {"SV_REPL_A", "SV_REPL_B"})
      bancos[0]->execute(std::string("CREATE OR ALTER USER ") + usuario + " PASSWORD 'repl'");
    for (auto& banco : bancos) {
      std::vector<std::string> tabelas;
      {
        fb::Statement st(*banco, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                 "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_NAME <> "
                                 "'MARCA_INTEGECF'", false);
        auto rs = st.executeQuery();
        while (rs.next()) tabelas.push_back(rs.getString(0u));
      }
      for (const std::string& t : tabelas) banco->execute("GRANT ALL ON " + t + " TO SV_REPL_A, SV_REPL_B");
    }
  }
};

TEST_F(DoisReplicadoresTest, EveryRowIsAppliedByExactlyOneAndTheCentreEqualsTheTills) {
  TBancoDados a{notificador}, b{notificador};
  for (auto [motor, usuario] : {std::pair{&a, "SV_REPL_A"}, std::pair{&b, "SV_REPL_B"}})
    for (std::size_t i = 0; i < caminhos.size(); ++i)
      ASSERT_TRUE(motor->FCriaConexao(caminhos[i], usuario, "repl", i ? "" : "ConexaoServidorVend", i == 0));

  std::atomic<bool> parar{false};
  std::atomic<std::size_t> aplicadas{0};
  std::size_t porMotor[2] = {0, 0}, tomadas[2] = {0, 0};
  auto replica = [&](TBancoDados& motor, int quem) {
    motor.PDefineEspera([](std::chrono::milliseconds) {});
    while (!parar) {
      motor.FAtualizacoesVenda();
      for (const TResumoCaixa& r : motor.GetResumoCiclo()) {
        aplicadas += r.aplicadas;
        porMotor[quem] += r.aplicadas;
        tomadas[quem] += r.ignoradas;
      }
    }
  };
  std::thread ta(replica, std::ref(a), 0), tb(replica, std::ref(b), 1);

  // Sales at both points of sale, some changed and some deleted a moment later, while both run.
  for (int n = 1; n <= 60; ++n) {
    const std::size_t k = 1 + n % 2;
    char codigo[8];
    std::snprintf(codigo, sizeof codigo, "%05d", n);
    PInsere(*bancos[k], "SANGRIA", {{"CODEMPRESA", "01"}, {"CODSANGRIA", codigo}, {"USUARIO", "ADM"},
                                    {"MAQUINA", "00" + std::to_string(k)}, {"VALOR", "10"}});
    if (n % 3 == 0) PExecuta(k, "UPDATE SANGRIA SET VALOR = VALOR + 1 WHERE CODSANGRIA = '" + std::string(codigo) + "'");
    if (n % 5 == 0) PExecuta(k, "DELETE FROM SANGRIA WHERE CODSANGRIA = '" + std::string(codigo) + "'");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  parar = true;
  ta.join();
  tb.join();
  // Whatever the last rounds left.
  EXPECT_TRUE(a.FAtualizacoesVenda());
  for (const TResumoCaixa& r : a.GetResumoCiclo()) aplicadas += r.aplicadas;

  std::size_t enfileiradas = 0;
  for (std::size_t k = 1; k <= 2; ++k) {
    enfileiradas += std::stoul(FValor(*bancos[k], "SELECT GEN_ID(G_ORDEMINTEGECF, 0) FROM RDB$DATABASE"));
    EXPECT_TRUE(FFilaResumida(*bancos[k]).empty()) << k;
  }
  EXPECT_EQ(aplicadas.load(), enfileiradas);
  std::printf("applied by A %zu (%zu taken by B), by B %zu (%zu taken by A), of %zu queued\n",
              porMotor[0], tomadas[0], porMotor[1], tomadas[1], enfileiradas);
  std::vector<std::string> caixas = FLinhas(*bancos[1], "SANGRIA");
  for (const std::string& l : FLinhas(*bancos[2], "SANGRIA")) caixas.push_back(l);
  std::sort(caixas.begin(), caixas.end());
  EXPECT_EQ(FLinhas(*bancos[0], "SANGRIA"), caixas);
  EXPECT_EQ(FValor(*bancos[0], "SELECT COUNT(*) FROM MARCA_INTEGECF"), "0");
  for (auto& banco : bancos) EXPECT_EQ(FContaLimbo(*banco), 0);
}

}  // namespace
