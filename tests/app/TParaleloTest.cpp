// The sync workers: counted suspension, one cycle per release run on the main thread, the switch
// read at each cycle, a routine that raised reported without ending the worker, and release at
// shutdown.
#include <gtest/gtest.h>

#include <QThread>
#include <fstream>

#include "SuporteApp.h"
#include "app/UEntregaPrincipal.h"
#include "app/UParalelo.h"
#include "engine/UBancoDados.h"

namespace {

using namespace std::chrono_literals;

// Gives each test a program folder, a recording notifier, main-thread delivery and an engine built
// on that notifier; members are built in declaration order, so the engine must stay declared after
// the notifier it takes.
class TParaleloTest : public ::testing::Test {
 protected:
  TPastaProgramaTeste pasta;
  TNotificadorGravador notificador;
  TEntregaPrincipal entrega;
  TBancoDados motor{notificador};
  int ciclos = 0;
  // Starts true and is only ever ANDed, so a single cycle run off the delivery's thread leaves it
  // false for the rest of the test.
  bool noPrincipal = true;

  // The routine captures this, so every worker built from it must be destroyed before the fixture,
  // as the test-local workers are.
  TCiclo contaCiclos() {
    return [this] {
      ++ciclos;
      noPrincipal = noPrincipal && QThread::currentThread() == entrega.thread();
    };
  }
};

TEST_F(TParaleloTest, EachReleaseGivesExactlyOneCycleOnTheMainThread) {
  pasta.escreveIni("[VENDAS]\r\nATUALIZA=1\r\n");
  TParaleloVendas vendas(entrega, notificador, motor, contaCiclos());
  // Before any release the worker only waits: it reports running, no cycle has run and its body
  // has not even logged its start.
  PProcessaPor(200ms);
  EXPECT_TRUE(vendas.FEmExecucao());
  EXPECT_EQ(ciclos, 0);
  EXPECT_EQ(pasta.conta("Execute da vendas trhead"), 0);

  vendas.PIniciar();
  // Waiting for running again as well as one cycle means the worker has gone back to suspension
  // before the count is checked.
  ASSERT_TRUE(fbAguardaQue([&] { return ciclos == 1 && vendas.FEmExecucao(); }));
  PProcessaPor(300ms);
  EXPECT_EQ(ciclos, 1);
  // A release while suspended: exactly one more.
  vendas.PIniciar();
  ASSERT_TRUE(fbAguardaQue([&] { return ciclos == 2 && vendas.FEmExecucao(); }));
  PProcessaPor(300ms);
  EXPECT_EQ(ciclos, 2);
  EXPECT_TRUE(noPrincipal);
  // The body starts once across both releases, while each cycle logs its own hand-over to the main
  // thread.
  EXPECT_EQ(pasta.conta("Execute da vendas trhead"), 1);
  EXPECT_EQ(pasta.conta("Sincronize da trehad"), 2);
}

TEST_F(TParaleloTest, WithTheSwitchOffTheWorkerIsReleasedAndSuspendedWithoutACycle) {
  pasta.escreveIni("[VENDAS]\r\nATUALIZA=0\r\n[CADASTRO]\r\nATUALIZA=S\r\n");
  TParaleloVendas vendas(entrega, notificador, motor, contaCiclos());
  TParaleloCadastros cadastros(entrega, notificador, motor, contaCiclos());
  vendas.PIniciar();
  cadastros.PIniciar();
  ASSERT_TRUE(fbAguardaQue([&] {
    // Each worker still logs one hand-over when its switch is off, yet no cycle runs.
    return pasta.conta("Sincronize da trehad") == 2 && vendas.FEmExecucao() &&
           cadastros.fbSuspenso();
  }));
  PProcessaPor(200ms);
  EXPECT_EQ(ciclos, 0);  // "S" is not a switch value: off
  // Turned on again, the next release runs a cycle.
  pasta.escreveIni("");
  std::string ini = pasta.leIni();
  // Swaps the 10 characters of "ATUALIZA=0" for "ATUALIZA=2"; the binary write keeps the CRLF
  // endings, and the next cycle proves a non-zero value turns the switch on.
  ini.replace(ini.find("ATUALIZA=0"), 10, "ATUALIZA=2");
  std::ofstream(pasta.ini(), std::ios::binary | std::ios::trunc) << ini;
  vendas.PIniciar();
  ASSERT_TRUE(fbAguardaQue([&] { return ciclos == 1 && vendas.FEmExecucao(); }));
}

TEST_F(TParaleloTest, ARoutineThatRaisesIsShownOnceLoggedEachTimeAndTheNextReleaseRunsACycle) {
  pasta.escreveIni("[CADASTRO]\r\nATUALIZA=1\r\n");
  // Fails twice (one fault lasting two cycles), goes through once, then fails again.
  TParaleloCadastros cadastros(entrega, notificador, motor, [this] {
    // Cycles 1, 2 and 4 throw; only cycle 3 returns normally.
    if (++ciclos != 3) throw std::runtime_error("conexão perdida " + std::to_string(ciclos));
  });
  const auto aviso = [](int n) {
    return "Ocorreu um erro no processo de verificação de atualizações.\rMotivo: conexão perdida " +
           std::to_string(n);
  };
  for (int ciclo = 1; ciclo <= 4; ++ciclo) {
    cadastros.PIniciar();
    ASSERT_TRUE(fbAguardaQue([&] { return ciclos == ciclo && cadastros.fbSuspenso(); }))
        << "cycle " << ciclo;
  }
  PProcessaPor(100ms);
  // The fault spanning cycles 1 and 2 is shown once; the success at cycle 3 lets the fault at
  // cycle 4 be shown again.
  EXPECT_EQ(notificador.avisos, (std::vector<std::string>{aviso(1), aviso(4)}));
  // Every failure is logged.
  for (int n : {1, 2, 4}) {
    int vezes = 0;
    for (const std::string& m : pasta.mensagens())
      vezes += m.find("Motivo: conexão perdida " + std::to_string(n)) != std::string::npos;
    EXPECT_EQ(vezes, 1) << n;
  }
  // The exceptions did not end the worker thread.
  EXPECT_FALSE(cadastros.isFinished());
  EXPECT_EQ(pasta.conta("Fim Cadastro Trhead"), 0);
}

TEST_F(TParaleloTest, ReleasingANeverReleasedWorkerRunsItsBodyOnceWithTerminationRequested) {
  {
    TParaleloVendas vendas(entrega, notificador, motor, contaCiclos());
    vendas.PParalisar();
    // Finishing a worker that was never released still runs its body once, logs start and end, and
    // marks the engine for termination without running a cycle.
    vendas.PFinalizar();
    EXPECT_TRUE(motor.GetFinalizar());
  }
  const std::vector<std::string> esperado = {"Execute da vendas trhead", "Fim vendas Trhead"};
  EXPECT_EQ(pasta.mensagens(), esperado);
  EXPECT_EQ(ciclos, 0);
}

TEST_F(TParaleloTest, ReleasingAWorkerWaitingForTheMainThreadDropsItsRoutineAndReturns) {
  pasta.escreveIni("[VENDAS]\r\nATUALIZA=1\r\n");
  auto vendas = std::make_unique<TParaleloVendas>(entrega, notificador, motor, contaCiclos());
  vendas->PIniciar();
  // The main thread serves nothing: the worker stays blocked in its hand-over.
  for (int i = 0; i < 500 && pasta.conta("Sincronize da trehad") == 0; ++i) QThread::msleep(10);
  QThread::msleep(50);
  ASSERT_FALSE(vendas->isFinished());
  const auto inicio = std::chrono::steady_clock::now();
  // The delivery is closed before finishing, and the 2 s bound checks that release and destruction
  // do not wait on the main thread.
  entrega.PFecha();
  vendas->PFinalizar();
  vendas.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 2s);
  EXPECT_EQ(ciclos, 0);
  EXPECT_EQ(pasta.conta("Fim vendas Trhead"), 1);
}

TEST_F(TParaleloTest, PauseCountsOnceAndStartClearsEverySuspension) {
  TParaleloVendas vendas(entrega, notificador, motor, contaCiclos());
  EXPECT_TRUE(vendas.FEmExecucao());
  // A new worker is already suspended, so this pause adds nothing and a single start clears it.
  vendas.PParalisar();  // already suspended: nothing added
  vendas.PIniciar();
  EXPECT_FALSE(vendas.fbSuspenso());
  vendas.PParalisar();
  EXPECT_TRUE(vendas.fbSuspenso());
}

}  // namespace
