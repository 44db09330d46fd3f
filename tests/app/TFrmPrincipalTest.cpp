// The main window driven as a person would, on real store databases: start-up and its log,
// the table boxes and switches, the grid, the buttons' refusals, and shutdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "SuporteApp.h"
#include "app/UConexao.h"
#include "app/UNotificadorJanela.h"
#include "app/UParalelo.h"
#include "app/USinaisEncerramento.h"
#include "engine/UBancoDados.h"
#include "platform/UConfiguracao.h"
#include "platform/UInstanciaUnica.h"
#include "support/BancoTeste.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One configuration section with CRLF line ends and fixed SYSDBA credentials; the fixture writes
// one per database, and the multi-till tests rely on every section written staying in the file.
std::string FSecaoConexao(const std::string& secao, const std::string& caminho) {
  return "[" + secao + "]\r\nCAMINHO=" + caminho + "\r\nUSUARIO=SYSDBA\r\nSENHA=masterkey\r\n";
}

// sendEvent delivers the press synchronously to `alvo`, whatever has focus; `texto` carries the
// character a text field inserts.
void PTecla(QWidget* alvo, int tecla, const QString& texto = {}) {
  QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(alvo, &evento);
}

// A cell with no item reads as an empty string, so a blank row compares equal to "".
QString FCelula(QTableWidget* grid, int linha, int coluna) {
  QTableWidgetItem* item = grid->item(linha, coluna);
  return item ? item->text() : QString();
}

// Relations that are not system ones (flag 0 or NULL): a change in this count means tables were
// added.
int FRelacoes(TBancoTeste& banco) {
  return banco.contagem(
      "SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
}

class TFrmPrincipalTest : public ::testing::Test {
 protected:
  TPastaProgramaTeste pasta;
  // The window harness: it creates the window over the folder and exposes the recording notifier,
  // the replaceable dependencies and the end-of-program flag.
  TJanelaTeste t{pasta};

  // A central database and the points of sale, closed so that the window opens them itself.
  std::unique_ptr<TBancoTeste> central;
  // Index n matches section CONEXAOCAIXAn and file caixan.fdb; a null slot keeps the numbering for
  // a section that has no database.
  std::vector<std::unique_ptr<TBancoTeste>> caixas;

  // The database is made under the folder and its path written as section CONEXAO, the one
  // start-up connects to.
  void configuraCentral() {
    central = std::make_unique<TBancoTeste>(pasta.caminho() / "servidor.fdb");
    central->fecha();
    pasta.escreveIni(FSecaoConexao("CONEXAO", central->caminho()));
  }
  // The section number is the count of tills so far; the machine row holds the code shown in the
  // grid's first column and a serial derived from it.
  TBancoTeste& configuraCaixa(const std::string& maquina) {
    const int n = static_cast<int>(caixas.size());
    auto banco =
        std::make_unique<TBancoTeste>(pasta.caminho() / ("caixa" + std::to_string(n) + ".fdb"));
    banco->adicionaMaquina({maquina, "SERIE" + maquina});
    banco->fecha();
    pasta.escreveIni(FSecaoConexao("CONEXAOCAIXA" + std::to_string(n), banco->caminho()));
    caixas.push_back(std::move(banco));
    return *caixas.back();
  }
};

TEST_F(TFrmPrincipalTest, NormalStartLogsItsStepsInOrderOpensTheCentralDatabaseAndArmsTheTimers) {
  configuraCentral();
  configuraCaixa("001");
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  EXPECT_TRUE(t.notificador.avisos.empty());

  // Only these entries are picked from the log, in log order; other entries may sit between them,
  // but each must appear exactly once and in this order.
  const std::vector<std::string> passos = {
      "PCriaObjetos",           "PCarregaParametros",         "Cria conexao servidor cadastro.",
      "Cria conexao servidor venda.", "Configurando tabelas cadastro.", "PMontaConexoes",
      "Montando conexao cadastro.",   "Montando conexao venda.",  "Fim PMontaConexoes",
      "PMontaTimer",            "PMontaTimerVerificacao",     "Fim Create."};
  std::vector<std::string> vistos;
  for (const std::string& m : pasta.mensagens())
    if (std::find(passos.begin(), passos.end(), m) != passos.end()) vistos.push_back(m);
  EXPECT_EQ(vistos, passos);

  // Connected to the central database at start, the connect button is disabled and the release
  // timer armed at 5 s; the verification timer runs every second.
  EXPECT_FALSE(janela.btnConexao->isEnabled());
  ASSERT_NE(janela.FTimerLiberacao(), nullptr);
  EXPECT_TRUE(janela.FTimerLiberacao()->isActive());
  EXPECT_EQ(janela.FTimerLiberacao()->interval(), 5000);
  EXPECT_TRUE(janela.FTimerVerificacao()->isActive());
  EXPECT_EQ(janela.FTimerVerificacao()->interval(), 1000);
  // One row per configured till: its machine code, then its database path.
  EXPECT_EQ(janela.GridConexao->rowCount(), 1);
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 0), "001");
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 1).toStdString(), caixas[0]->caminho());
  EXPECT_FALSE(janela.fbHintLigado());
  // Both workers wait, suspended, for their first release.
  EXPECT_TRUE(janela.FParaleloVendas()->FEmExecucao());
  // Running but not yet released: the worker's body has not logged its start.
  EXPECT_EQ(pasta.conta("Execute da vendas trhead"), 0);
  // The central capture objects were installed.
  central->reabre();
  EXPECT_EQ(central->contagem("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                              "'INTEGECF'"),
            1);
  central->fecha();

  // Shutdown releases the never-released workers once: each logs its start and end.
  janela.Sair1->trigger();
  EXPECT_TRUE(t.encerrou);
  // Each worker runs its body exactly once at shutdown and never reaches the main-thread
  // synchronisation.
  for (const char* texto : {"Execute da Cadastro trhead", "Fim Cadastro Trhead",
                            "Execute da vendas trhead", "Fim vendas Trhead"})
    EXPECT_EQ(pasta.conta(texto), 1) << texto;
  EXPECT_EQ(pasta.conta("Sincronize da trehad"), 0);
  // Shutdown frees both engines.
  EXPECT_EQ(janela.FMotorCadastro(), nullptr);
  EXPECT_EQ(janela.FMotorVendas(), nullptr);
}

TEST_F(TFrmPrincipalTest, ASecondCopyIsRefusedBeforeAnyLogEntryOrDatabaseChange) {
  configuraCentral();
  // A first instance holding the same name in the same folder makes the window a second copy.
  TInstanciaUnica primeira("Sincrovia", pasta.caminho());
  ASSERT_EQ(primeira.FAdquire(), TResultadoInstancia::Unica);
  bool servicoChamado = false;
  // The lambda records that the service check ran; it must not, since the single-instance check
  // comes first.
  t.dependencias.servicoFirebird = [&] { return servicoChamado = true; };
  TFrmPrincipal_Intg& janela = t.cria();
  EXPECT_FALSE(janela.FormCreate());
  EXPECT_EQ(t.notificador.avisos,
            std::vector<std::string>{"Sistema já está iniciado. É permitido apenas uma sessão."});
  EXPECT_FALSE(servicoChamado);
  EXPECT_TRUE(pasta.mensagens().empty());
  central->reabre();
  EXPECT_EQ(FRelacoes(*central), 4);  // the application tables the test database was made with
}

TEST_F(TFrmPrincipalTest, AFailedServiceCheckEndsTheProgramWithItsWarning) {
  // The service check fails before any log entry is made; no database is configured here.
  t.dependencias.servicoFirebird = [] { return false; };
  TFrmPrincipal_Intg& janela = t.cria();
  EXPECT_FALSE(janela.FormCreate());
  EXPECT_EQ(t.notificador.avisos,
            std::vector<std::string>{"O firebird não está ativo, favor verificar."});
  EXPECT_TRUE(pasta.mensagens().empty());
}

TEST_F(TFrmPrincipalTest, WithoutAFileStartsUnconnectedWithBothSwitchesOnAndEscapeEndsAfterShutdown) {
  bool desligouDepoisDoFechamento = false;
  // Replaces the end of the program with a probe of the state at that moment: both workers ended
  // and the table selection written, FINANCIAMENTO being one of its keys.
  t.dependencias.aoEncerrar = [&] {
    // The program ends only once the shutdown has run: workers ended, selection stored.
    desligouDepoisDoFechamento = pasta.conta("Fim vendas Trhead") == 1 &&
                                 pasta.conta("Fim Cadastro Trhead") == 1 &&
                                 pasta.leIni().find("FINANCIAMENTO=S") != std::string::npos;
    t.encerrou = true;
  };
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  // With no file there is no central connection: connect is enabled, the release timer unarmed and
  // the grid holds one blank row.
  EXPECT_TRUE(janela.btnConexao->isEnabled());
  EXPECT_FALSE(janela.FTimerLiberacao()->isActive());
  EXPECT_EQ(janela.GridConexao->rowCount(), 1);
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 0), "");
  // Every table box and the master-data switch default to ticked, and start-up writes both
  // ATUALIZA switches into the new file.
  for (QCheckBox* caixa : janela.ckTabelas) EXPECT_TRUE(caixa->isChecked());
  EXPECT_TRUE(janela.ckAtualizaCadastro->isChecked());
  EXPECT_TRUE(janela.LiberaCad->isVisible());
  const std::string ini = pasta.leIni();
  EXPECT_NE(ini.find("[CADASTRO]\r\nATUALIZA=1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[VENDAS]\r\nATUALIZA=1"), std::string::npos) << ini;
  // No connection to a central database was attempted.
  EXPECT_EQ(pasta.conta("Cria conexao servidor cadastro."), 0);

  // Escape in the user field ends the program, after its shutdown has run.
  PTecla(janela.edtUsuario, Qt::Key_Escape);
  EXPECT_TRUE(t.encerrou);
  EXPECT_TRUE(desligouDepoisDoFechamento);
  const std::string depois = pasta.leIni();
  // At shutdown every table key is written as S.
  for (const auto& chave : kChavesTabelas)
    EXPECT_NE(depois.find(std::string(chave.chave) + "=S\r\n"), std::string::npos) << chave.chave;
}

TEST_F(TFrmPrincipalTest, TheTableBoxesLoadInOrderAndSelectAllRulesOnlyTheBoxesBeforeIt) {
  // Keys come out of box order and one is lower case; a key missing from the file, such as
  // FORNECEDOR, is read as ticked.
  pasta.escreveIni("[TABELAS]\r\nPRODUTO=N\r\nCLIENTE=s\r\nTODAS=N\r\nPARCPEDC=S\r\n");
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  auto caixa = [&](const char* nome) { return janela.findChild<QCheckBox*>(nome); };
  EXPECT_FALSE(caixa("ckProduto")->isChecked());
  EXPECT_FALSE(caixa("ckCliente")->isChecked());  // a lower-case s reads as no
  EXPECT_TRUE(caixa("ckFornecedor")->isChecked());
  // Select-all stored as N leaves the other boxes as read: PARCPEDC keeps its S.
  EXPECT_FALSE(janela.ckTodas->isChecked());
  EXPECT_TRUE(caixa("ckParcPedC")->isChecked());

  // Ticking select-all ticks the 26 others; clearing it clears them; a single box leaves it.
  janela.ckTodas->setChecked(true);
  for (QCheckBox* c : janela.ckTabelas) EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
  janela.ckTodas->setChecked(false);
  for (QCheckBox* c : janela.ckTabelas) EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
  janela.ckTodas->setChecked(true);
  // Unticking one box neither unticks select-all nor escapes the selection map.
  caixa("ckProduto")->setChecked(false);
  EXPECT_TRUE(janela.ckTodas->isChecked());
  EXPECT_FALSE(janela.FSelecao()["PRODUTO"]);
}

TEST_F(TFrmPrincipalTest, SelectAllStoredAsYesTicksEveryBoxReadBeforeIt) {
  // PRODUTO=N comes before TODAS=S and is overruled; FINANCIAMENTO=N comes after it and holds.
  pasta.escreveIni("[TABELAS]\r\nPRODUTO=N\r\nTODAS=S\r\nFINANCIAMENTO=N\r\n");
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  EXPECT_TRUE(janela.findChild<QCheckBox*>("ckProduto")->isChecked());
  EXPECT_FALSE(janela.findChild<QCheckBox*>("ckFinanciamento")->isChecked());
}

TEST_F(TFrmPrincipalTest, ClearingTheMasterDataSwitchHidesTheMenuItemAndStoresZeroAtOnce) {
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  ASSERT_TRUE(janela.LiberaCad->isVisible());
  // Each switch is written to its own section the moment it changes, and the master-data release
  // item is shown only while its switch is on.
  janela.ckAtualizaCadastro->setChecked(false);
  EXPECT_FALSE(janela.LiberaCad->isVisible());
  EXPECT_NE(pasta.leIni().find("[CADASTRO]\r\nATUALIZA=0"), std::string::npos) << pasta.leIni();
  janela.ckAtualizaVenda->setChecked(false);
  EXPECT_NE(pasta.leIni().find("[VENDAS]\r\nATUALIZA=0"), std::string::npos) << pasta.leIni();
  janela.ckAtualizaCadastro->setChecked(true);
  EXPECT_TRUE(janela.LiberaCad->isVisible());
  EXPECT_NE(pasta.leIni().find("[CADASTRO]\r\nATUALIZA=1"), std::string::npos);
}

TEST_F(TFrmPrincipalTest, TimeFieldsAreHiddenTakeDigitsOnlyAndStoreEveryChange) {
  pasta.escreveIni("[HORA]\r\nSEGUNDA=12:30:00\r\n");
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  // edtHoras[0] is the first time field, stored as PRIMEIRA, and is not shown in the window.
  QLineEdit* hora = janela.edtHoras[0];
  EXPECT_FALSE(hora->isVisibleTo(&janela));
  // Loaded from the file; a time missing from the file reads 00:00:00.
  EXPECT_EQ(janela.edtHoras[1]->text(), "12:30:00");
  ASSERT_EQ(hora->text(), "00:00:00");
  hora->setCursorPosition(0);
  // With the cursor at the start, a letter and a colon leave the text unchanged, and a digit
  // overwrites the first position: 00:00:00 becomes 10:00:00.
  PTecla(hora, Qt::Key_A, "a");
  EXPECT_EQ(hora->text(), "00:00:00");
  PTecla(hora, Qt::Key_Colon, ":");
  EXPECT_EQ(hora->text(), "00:00:00");
  PTecla(hora, Qt::Key_1, "1");
  EXPECT_EQ(hora->text(), "10:00:00");
  // Stored at once, with no further action.
  EXPECT_NE(pasta.leIni().find("PRIMEIRA=10:00:00"), std::string::npos) << pasta.leIni();
}

TEST_F(TFrmPrincipalTest, TheGridShowsEachTillAndDisconnectedForOneUnreachableOrWithoutAMachine) {
  configuraCentral();
  configuraCaixa("001");
  // Section 1 names a file that does not exist.
  pasta.escreveIni(FSecaoConexao("CONEXAOCAIXA1", (pasta.caminho() / "sumiu.fdb").string()));
  // The null slot keeps section and file numbers in step, so the next till is section 2 on
  // caixa2.fdb.
  caixas.push_back(nullptr);
  configuraCaixa("999");
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  ASSERT_EQ(janela.GridConexao->rowCount(), 3);
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 0), "001");
  // An unreachable till still shows its path in the second column.
  EXPECT_EQ(FCelula(janela.GridConexao, 1, 0), "Desconectado.");
  EXPECT_EQ(FCelula(janela.GridConexao, 1, 1).toStdString(), (pasta.caminho() / "sumiu.fdb").string());
  EXPECT_EQ(FCelula(janela.GridConexao, 2, 0), "Desconectado.");
  // Clearing leaves one blank row and keeps the headers.
  janela.PLimpaGrid();
  EXPECT_EQ(janela.GridConexao->rowCount(), 1);
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 0), "");
  EXPECT_EQ(janela.GridConexao->horizontalHeaderItem(0)->text(), "CAIXA");
  EXPECT_EQ(janela.GridConexao->horizontalHeaderItem(1)->text(), "CAMINHO DO BANCO");
}

// A till is configured but no central database, so update and add both refuse: one warns, the
// other informs.
TEST_F(TFrmPrincipalTest, UpdateAndAddWithoutACentralConnectionRefuseAndChangeNoDatabase) {
  TBancoTeste& caixa = configuraCaixa("001");
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  janela.btnAtualizar->click();
  EXPECT_EQ(t.notificador.avisos,
            std::vector<std::string>{
                "Não será possível atualizar a base de dados, pois não há um servidor cadastrado."});
  janela.btnAdicionar->click();
  EXPECT_EQ(t.notificador.informacoes,
            std::vector<std::string>{"Não existe conexão com servidor."});
  caixa.reabre();
  // The till gained no table and no trigger.
  EXPECT_EQ(FRelacoes(caixa), 4);
  EXPECT_EQ(caixa.contagem("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"), 0);
}

TEST_F(TFrmPrincipalTest, ConnectRefusesMissingInputAndAFailedAttemptClearsTheFields) {
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  // Both notifier lists are cleared before each attempt, so each check sees only that attempt's
  // message.
  auto conecta = [&](const QString& caminho, const QString& usuario, const QString& senha) {
    t.notificador.informacoes.clear();
    t.notificador.avisos.clear();
    janela.edtBancoServidor->setText(caminho);
    janela.edtUsuario->setText(usuario);
    janela.edtSenha->setText(senha);
    janela.btnConexao->click();
  };
  // Whitespace counts as blank; a refusal shows as an information, not a warning.
  conecta("  ", "SYSDBA", "x");
  EXPECT_EQ(t.notificador.informacoes, std::vector<std::string>{"Banco de dados não informado."});
  conecta("/x.fdb", " ", "x");
  EXPECT_EQ(t.notificador.informacoes, std::vector<std::string>{"Usuário não informado."});
  conecta("/x.fdb", "SYSDBA", "");
  EXPECT_EQ(t.notificador.informacoes, std::vector<std::string>{"Senha não informada."});
  for (QCheckBox* c : janela.ckTabelas) c->setChecked(false);
  conecta("/x.fdb", "SYSDBA", "x");
  EXPECT_EQ(t.notificador.informacoes,
            std::vector<std::string>{"Nenhuma tabela de cadastro foi selecionada para atualização."});
  // Select-all ticks the boxes again so the next attempt gets past the selection check.
  janela.ckTodas->setChecked(true);

  // A database that cannot be opened: one warning, all three fields cleared, the button left
  // enabled and no CONEXAO section written.
  conecta((pasta.caminho() / "nao-existe.fdb").c_str(), "SYSDBA", "masterkey");
  ASSERT_EQ(t.notificador.avisos.size(), 1u);
  EXPECT_EQ(t.notificador.avisos[0].rfind("Ocorreu um erro ao tentar fazer conexão", 0), 0u)
      << t.notificador.avisos[0];
  EXPECT_TRUE(janela.edtBancoServidor->text().isEmpty());
  EXPECT_TRUE(janela.edtUsuario->text().isEmpty());
  EXPECT_TRUE(janela.edtSenha->text().isEmpty());
  EXPECT_TRUE(janela.btnConexao->isEnabled());
  EXPECT_EQ(pasta.leIni().find("[CONEXAO]"), std::string::npos);
}

TEST_F(TFrmPrincipalTest, ConnectingAfterAStartWithoutTheCentralBuildsTheTillsAndArmsTheTimer) {
  // The central database is configured but not there yet (still coming up after a power cut).
  const fs::path servidor = pasta.caminho() / "servidor.fdb";
  pasta.escreveIni(FSecaoConexao("CONEXAO", servidor.string()));
  configuraCaixa("001");
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  // The failed start-up connection warns once and leaves the release timer unarmed.
  ASSERT_EQ(t.notificador.avisos.size(), 1u);
  EXPECT_FALSE(janela.FTimerLiberacao()->isActive());
  // A master-data release has no central database to work on: it says so, in Portuguese.
  janela.btnLiberar->click();
  ASSERT_TRUE(fbAguardaQue([&] {
    // The master-data worker has run once and suspended again; the missing central database goes
    // to the log, not to a new warning box.
    return pasta.conta("Sincronize da trehad") == 1 && janela.FParaleloCadastros()->fbSuspenso();
  }));
  EXPECT_EQ(pasta.conta("Não existe conexão com servidor."), 1);
  EXPECT_EQ(t.notificador.avisos.size(), 1u);

  central = std::make_unique<TBancoTeste>(servidor);
  central->fecha();
  // No field is typed in before this click; the connection it opens is to the configured central
  // path, now that the file exists.
  janela.btnConexao->click();
  EXPECT_EQ(t.notificador.informacoes,
            std::vector<std::string>{"Conexão estabelecida com sucesso.\rFinalize o sistema para "
                                     "salvar os dados do servidor"});
  // Connected: the button is disabled, the release timer armed and the path written to the file.
  EXPECT_FALSE(janela.btnConexao->isEnabled());
  EXPECT_TRUE(janela.FTimerLiberacao()->isActive());
  EXPECT_NE(pasta.leIni().find("CAMINHO=" + central->caminho()), std::string::npos);
  // Each engine lists the central database at 0 and the till at 1.
  for (TBancoDados* motor : {janela.FMotorCadastro(), janela.FMotorVendas()}) {
    ASSERT_EQ(motor->GetListaConexao().FQuantidade(), 2u);
    EXPECT_EQ(motor->GetListaConexao().FConexao(0).database(), central->caminho());
    EXPECT_EQ(motor->GetListaConexao().FConexao(1).database(), caixas[0]->caminho());
  }
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 0), "001");
  // The till's capture was set up as at start-up.
  caixas[0]->reabre();
  EXPECT_EQ(caixas[0]->contagem("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                "'INTEGECF'"),
            1);
}

TEST_F(TFrmPrincipalTest, WhenOnlyTheSalesEngineCannotOpenTheCentralItsEntryZeroStaysTheCentral) {
  configuraCentral();
  configuraCaixa("001");
  // Single-user shutdown: the first attachment is let in, a second refused.
  ASSERT_EQ(std::system(("gfix -shut single -force 0 -user SYSDBA '" + central->caminho() +
                         "' >/dev/null 2>&1")
                            .c_str()),
            0);
  std::vector<bool> centralAberto;
  // The sales cycle is replaced by a probe that records whether its entry 0 is open.
  t.dependencias.cicloVenda = [&](TBancoDados& motor) {
    centralAberto.push_back(motor.GetListaConexao().FConexao(0).isOpen());
  };
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  // The sales engine is the one refused: one warning, yet the release timer is armed.
  ASSERT_EQ(t.notificador.avisos.size(), 1u);
  EXPECT_EQ(t.notificador.avisos[0].rfind("Ocorreu um erro ao tentar fazer conexão", 0), 0u);
  EXPECT_TRUE(janela.FTimerLiberacao()->isActive());
  // Neither engine's list shifted: entry 0 is still the central database and 1 the till.
  for (TBancoDados* motor : {janela.FMotorCadastro(), janela.FMotorVendas()}) {
    ASSERT_EQ(motor->GetListaConexao().FQuantidade(), 2u);
    EXPECT_EQ(motor->GetListaConexao().FConexao(0).database(), central->caminho());
    EXPECT_EQ(motor->GetListaConexao().FConexao(1).database(), caixas[0]->caminho());
  }
  // The sales cycle tries the central database again; still refused, the cycle learns it.
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] { return centralAberto.size() == 1; }));
  EXPECT_FALSE(centralAberto[0]);
  janela.PSolicitaFechamento();
}

TEST_F(TFrmPrincipalTest, MinimisingHidesTheWindowInTheTrayOrKeepsItInTheTaskBarWithoutOne) {
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  janela.PMostraInicial();
  // Processes events for 100 ms so that the minimise takes effect.
  PProcessaPor(100ms);
  // No tray: the window stays reachable, minimised in the task bar.
  EXPECT_TRUE(janela.isVisible());
  EXPECT_TRUE(janela.isMinimized());

  // A second folder and harness give the tray window its own file and log, which the count of the
  // start message below reads.
  TPastaProgramaTeste outra;
  TJanelaTeste comBandeja(outra);
  comBandeja.dependencias.bandejaDisponivel = [] { return true; };
  TFrmPrincipal_Intg& janela2 = comBandeja.cria();
  ASSERT_TRUE(janela2.FormCreate());
  janela2.PMostraInicial();
  // With a tray the initial show hides the window; the Configurar item brings it back.
  EXPECT_FALSE(janela2.isVisible());
  janela2.Arquivo1->trigger();  // "Configurar"
  EXPECT_TRUE(janela2.isVisible());
  janela2.showMinimized();
  // Minimising with a tray hides the window, which may take a few seconds.
  ASSERT_TRUE(fbAguardaQue([&] { return !janela2.isVisible(); }, 5s));
  // Every release turns the tray hint on.
  EXPECT_EQ(janela2.TrayIcon->toolTip(), "");
  janela2.LiberaCad->trigger();
  // A master-data release sets the tray tooltip and logs its start in that window's folder.
  EXPECT_EQ(janela2.TrayIcon->toolTip().toStdString(), kHintBandeja);
  EXPECT_EQ(outra.conta("Sincronização do cadastro iniciada."), 1);
  janela2.PSolicitaFechamento();
  janela.PSolicitaFechamento();
}

TEST_F(TFrmPrincipalTest, EnterMovesTheFocusOnAsTabDoes) {
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  // Shown and activated so that focus can be set; 50 ms of events let activation settle before the
  // key.
  janela.show();
  janela.activateWindow();
  janela.edtBancoServidor->setFocus();
  PProcessaPor(50ms);
  PTecla(janela.edtBancoServidor, Qt::Key_Return);
  // btnProcurar is the next widget in tab order after the server path field.
  EXPECT_EQ(QApplication::focusWidget(), janela.btnProcurar);
  janela.hide();
}

TEST_F(TFrmPrincipalTest, ClosingDuringARunningCycleWaitsForItsNextRowAndEndsWithinFiveSeconds) {
  configuraCentral();
  // A cycle over an endless queue, as the engine runs one: window events between two rows, and
  // a return at the next row once the stop flag is set.
  bool emCiclo = false;
  int linhas = 0;
  t.dependencias.cicloVenda = [&](TBancoDados& motor) {
    emCiclo = true;
    while (!motor.GetFinalizar()) {
      ++linhas;
      QCoreApplication::processEvents();
      QThread::msleep(2);
    }
    emCiclo = false;
  };
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  std::chrono::steady_clock::time_point pedido;
  bool fechouNoCiclo = false;
  // 300 ms after start, the close is requested from inside the cycle's event processing;
  // fechouNoCiclo records that a cycle was under way.
  QTimer::singleShot(300, [&] {
    pedido = std::chrono::steady_clock::now();
    fechouNoCiclo = emCiclo;
    janela.Sair1->trigger();
  });
  // Releases the sales worker directly instead of waiting for the release timer.
  janela.FParaleloVendas()->PIniciar();
  ASSERT_TRUE(fbAguardaQue([&] { return t.encerrou; }, 10s));
  const auto duracao = std::chrono::steady_clock::now() - pedido;
  EXPECT_TRUE(fechouNoCiclo);
  EXPECT_FALSE(emCiclo);
  // More than ten rows shows the cycle was running when the close came.
  EXPECT_GT(linhas, 10);
  EXPECT_LT(duracao, 5s);
  EXPECT_EQ(pasta.conta("Fim vendas Trhead"), 1);
  EXPECT_EQ(pasta.conta("Fim Cadastro Trhead"), 1);
}

TEST_F(TFrmPrincipalTest, ASignalOrSairWhileAWorkerWaitsForTheMainThreadDoesNotHang) {
  int ciclos = 0;
  // Counts runs of the master-data cycle; none must run.
  t.dependencias.cicloCadastro = [&](TBancoDados&) { ++ciclos; };
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  // Released, the worker queues its routine; the main thread closes before serving it.
  janela.btnLiberar->click();
  // Polls the log for up to five seconds with sleeps that process no events, so the main thread
  // never serves the routine the worker queued.
  for (int i = 0; i < 500 && pasta.conta("Sincronize da trehad") == 0; ++i) QThread::msleep(10);
  ASSERT_EQ(pasta.conta("Sincronize da trehad"), 1);
  // Gives the worker 50 ms more waiting on the main thread before the close.
  QThread::msleep(50);
  janela.PSolicitaFechamento();
  EXPECT_TRUE(t.encerrou);
  EXPECT_EQ(pasta.conta("Fim Cadastro Trhead"), 1);
  EXPECT_EQ(pasta.conta("Sincronização Cadastro iniciada."), 1);
  // The close ended the worker with its cycle never run and the start message logged once.
  EXPECT_EQ(ciclos, 0);
}


TEST_F(TFrmPrincipalTest, ADoubleClickOnTheTrayIconShowsTheWindowAndASingleClickOpensTheMenu) {
  t.dependencias.bandejaDisponivel = [] { return true; };
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  janela.PMostraInicial();
  ASSERT_FALSE(janela.isVisible());
  const auto intervalo = std::chrono::milliseconds(QApplication::doubleClickInterval());
  // A double click arrives as a click, then the double click.
  emit janela.TrayIcon->activated(QSystemTrayIcon::Trigger);
  emit janela.TrayIcon->activated(QSystemTrayIcon::DoubleClick);
  // Waits past the interval, when a pending single-click action would have run.
  PProcessaPor(intervalo + 200ms);
  EXPECT_TRUE(janela.isVisible());
  EXPECT_FALSE(janela.PopupMenu->isVisible());
  emit janela.TrayIcon->activated(QSystemTrayIcon::Trigger);
  ASSERT_TRUE(fbAguardaQue([&] { return janela.PopupMenu->isVisible(); }, intervalo + 2s));
  janela.PopupMenu->hide();
  janela.PSolicitaFechamento();
}

TEST_F(TFrmPrincipalTest, TheFirstColumnFitsItsTextsAndTheHealthColumnFollowsThePath) {
  TFrmPrincipal_Intg& janela = t.cria();
  ASSERT_TRUE(janela.FormCreate());
  QFont negrito = janela.GridConexao->horizontalHeader()->font();
  negrito.setBold(true);
  // Twice the focus-frame margin plus 8 pixels of room beside the text.
  const int margens = 2 * janela.GridConexao->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  // Wide enough for the disconnected text in the grid's font and for the header text in bold.
  EXPECT_GE(janela.GridConexao->columnWidth(0),
            janela.GridConexao->fontMetrics().horizontalAdvance("Desconectado.") + margens);
  EXPECT_GE(janela.GridConexao->columnWidth(0),
            QFontMetrics(negrito).horizontalAdvance("CAIXA") + margens);
  ASSERT_EQ(janela.GridConexao->columnCount(), 3);
  EXPECT_EQ(janela.GridConexao->horizontalHeaderItem(2)->text().toStdString(), "SITUAÇÃO");
}

// The window with the program's own message boxes instead of the recorder.
class TFrmPrincipalCaixaTest : public TFrmPrincipalTest {
 protected:
  // Shows real message boxes; the tests close them through PFechaCaixas.
  TNotificadorJanela notificadorJanela;
  std::unique_ptr<TFrmPrincipal_Intg> janela;
  TFrmPrincipal_Intg& criaComCaixas() {
    // Built directly rather than through the harness, with the harness's dependencies and the
    // box-showing notifier.
    janela = std::make_unique<TFrmPrincipal_Intg>(notificadorJanela, t.dependencias);
    return *janela;
  }
  // However a test ends, no box is left to wait for a person.
  void TearDown() override { TNotificadorJanela::PFechaCaixas(); }
};

TEST_F(TFrmPrincipalCaixaTest, ABoxOpenedBetweenTwoRowsOfACycleLeavesThatCycleAndTheNextOnesRunning) {
  configuraCentral();
  int ciclos = 0, linhas = 0;
  // Each cycle runs 20 rows, processing window events between them as the engine does.
  t.dependencias.cicloVenda = [&](TBancoDados&) {
    ++ciclos;
    for (int i = 0; i < 20; ++i, ++linhas) {
      QCoreApplication::processEvents();
      QThread::msleep(2);
    }
  };
  TFrmPrincipal_Intg& janela = criaComCaixas();
  ASSERT_TRUE(janela.FormCreate());
  // The window's own 5 s timer is stopped; this 20 ms timer releases the worker instead, so cycles
  // follow each other quickly.
  janela.FTimerLiberacao()->stop();
  QTimer liberacao;
  QObject::connect(&liberacao, &QTimer::timeout, [&] { janela.PLiberaAtualizacao(); });
  liberacao.start(20);
  // A person's action lands between two rows of the first cycle and opens a box.
  bool abriu = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    // Acts once, when the first cycle is at least 5 rows in.
    if (linhas < 5 || abriu) return;
    abriu = true;
    // An empty path makes the connect handler open an information box, inside the cycle's event
    // processing.
    janela.edtBancoServidor->clear();
    janela.btnConexaoClick();
  });
  vigia.start(1);
  // Closed by the test if it holds things up, so that a failure does not hang.
  QTimer::singleShot(30000, [] { TNotificadorJanela::PFechaCaixas(); });
  ASSERT_TRUE(fbAguardaQue([&] { return abriu; }, 10s));
  // Four cycles with the box still open show that the box held back neither that cycle nor the
  // next ones.
  EXPECT_TRUE(fbAguardaQue([&] { return ciclos >= 4; }, 15s)) << ciclos << " cycle(s)";
  EXPECT_EQ(TNotificadorJanela::FCaixasAbertas(), 1);
  janela.PSolicitaFechamento();
  EXPECT_TRUE(fbAguardaQue([&] { return t.encerrou; }, 5s));
  // Shutdown closes the box left open.
  EXPECT_EQ(TNotificadorJanela::FCaixasAbertas(), 0);
}

TEST_F(TFrmPrincipalCaixaTest, SigtermEndsTheProgramWhileTheStartUpConnectionWarningIsOpen) {
  // A central database configured but missing, so start-up opens a connection warning box.
  pasta.escreveIni(FSecaoConexao("CONEXAO", (pasta.caminho() / "servidor.fdb").string()));
  t.dependencias.escutaSinais = true;
  // Installs the program's signal handlers; the dependency flag has the window listen for them.
  TSinaisEncerramento::PInstala();
  TFrmPrincipal_Intg& janela = criaComCaixas();
  QTimer::singleShot(30000, [] { TNotificadorJanela::PFechaCaixas(); });
  const auto inicio = std::chrono::steady_clock::now();
  ASSERT_TRUE(janela.FormCreate());
  // Start-up returns with the box still open rather than waiting for it to be closed.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 15s) << "start-up waited on the box";
  EXPECT_EQ(TNotificadorJanela::FCaixasAbertas(), 1);
  ::raise(SIGTERM);
  EXPECT_TRUE(fbAguardaQue([&] { return t.encerrou; }, 10s));
  // SIGTERM ended the program, closing the box and ending the sales worker.
  EXPECT_EQ(TNotificadorJanela::FCaixasAbertas(), 0);
  EXPECT_EQ(pasta.conta("Fim vendas Trhead"), 1);
}


// The real cycles on a central database and a point of sale brought up to date by the window's
// own "Atualizar Bancos".
class TFrmPrincipalCicloTest : public TFrmPrincipalTest {
 protected:
  // Owned by `caixas`; set by criaLojaAtualizada.
  TBancoTeste* caixa = nullptr;

  TFrmPrincipal_Intg& criaLojaAtualizada() {
    configuraCentral();
    caixa = &configuraCaixa("001");
    // The cycles run the engines' own update routines.
    t.dependencias.cicloCadastro = [](TBancoDados& m) { m.FAtualizacoesCadastro(); };
    t.dependencias.cicloVenda = [](TBancoDados& m) { m.FAtualizacoesVenda(); };
    TFrmPrincipal_Intg& janela = t.cria();
    // EXPECT rather than ASSERT: a fatal assertion cannot return from a function that returns a
    // value.
    EXPECT_TRUE(janela.FormCreate());
    // The test releases the sales worker itself.
    janela.FTimerLiberacao()->stop();
    // Brings the central database and the till up to date before the test attaches to both again.
    janela.btnAtualizar->click();
    central->reabre();
    caixa->reabre();
    return janela;
  }
  int sangriasNoServidor() { return central->contagem("SELECT COUNT(*) FROM SANGRIA"); }
  // A till database brought up to date as the others, not yet in the configuration file.
  TBancoTeste& configuraCaixaForaDoArquivo(const std::string& maquina) {
    // Named after the machine code and given no section, so only the dialog adds it to the file.
    auto banco = std::make_unique<TBancoTeste>(pasta.caminho() / ("nova" + maquina + ".fdb"));
    banco->adicionaMaquina({maquina, "SERIE" + maquina});
    banco->fecha();
    caixas.push_back(std::move(banco));
    return *caixas.back();
  }
  // INTEGECF is the till's capture queue: rows still to be carried to the centre.
  int filaNoCaixa() { return caixa->contagem("SELECT COUNT(*) FROM INTEGECF"); }
};

TEST_F(TFrmPrincipalCicloTest, WithTheSalesSwitchOffAReleaseTouchesNoDatabaseAndOnTheNextCarriesIt) {
  TFrmPrincipal_Intg& janela = criaLojaAtualizada();
  caixa->executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
                 "('00001', 'OPER', '001', 10)");
  ASSERT_EQ(filaNoCaixa(), 1);
  // With the sales switch off the release still runs a worker pass, which logs its synchronisation
  // and returns to waiting.
  janela.ckAtualizaVenda->setChecked(false);
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] {
    return pasta.conta("Sincronize da trehad") == 1 && janela.FParaleloVendas()->FEmExecucao();
  }));
  // 300 ms more, so that zero counts mean nothing was carried rather than not yet.
  PProcessaPor(300ms);
  EXPECT_EQ(sangriasNoServidor(), 0);
  EXPECT_EQ(filaNoCaixa(), 1);
  EXPECT_TRUE(janela.fbHintLigado());

  janela.ckAtualizaVenda->setChecked(true);
  janela.PLiberaAtualizacao();
  // Switched on again, the next release carries the row and empties the queue.
  ASSERT_TRUE(fbAguardaQue([&] { return sangriasNoServidor() == 1; }));
  ASSERT_TRUE(fbAguardaQue([&] { return janela.FParaleloVendas()->FEmExecucao(); }));
  EXPECT_EQ(filaNoCaixa(), 0);
  EXPECT_EQ(pasta.conta("Sincronize da trehad"), 2);
}

TEST_F(TFrmPrincipalCicloTest, SairDuringALongSalesCycleEndsItAtARowWithinFiveSecondsLosingNothing) {
  TFrmPrincipal_Intg& janela = criaLojaAtualizada();
  // 10000 withdrawals with codes 00000 to 09999, all queued at the till.
  caixa->executa(
      "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 10000) DO BEGIN "
      "INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
      "(LPAD(:I, 5, '0'), 'OPER', '001', :I); I = I + 1; END END");
  ASSERT_EQ(filaNoCaixa(), 10000);
  // Sair is chosen once the cycle is under way: the first rows have reached the centre.
  std::chrono::steady_clock::time_point pedido;
  QTimer vigia;
  // Sair comes from the first timer tick that sees a row at the centre; the timer then stops.
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (sangriasNoServidor() == 0) return;
    vigia.stop();
    pedido = std::chrono::steady_clock::now();
    janela.Sair1->trigger();
  });
  vigia.start(20);
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] { return t.encerrou; }, 60s));
  EXPECT_LT(std::chrono::steady_clock::now() - pedido, 5s);
  const int aplicadas = sangriasNoServidor(), pendentes = filaNoCaixa();
  EXPECT_GT(aplicadas, 0);
  EXPECT_LT(aplicadas, 10000) << "the cycle was not interrupted";
  // The applied and the still queued add up to every row: none lost, none both applied and left in
  // the queue.
  EXPECT_EQ(aplicadas + pendentes, 10000);
  EXPECT_EQ(pasta.conta("Fim vendas Trhead"), 1);
}

TEST_F(TFrmPrincipalCicloTest, AtualizarBancosBetweenTwoRowsOfASalesCycleRebuildsAKeyTheCycleReads) {
  TFrmPrincipal_Intg& janela = criaLojaAtualizada();
  // The central key lacks a column, so the update drops it and makes it anew, while the cycle
  // reads SANGRIA by that key row after row.
  const std::string colunasChave =
      "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON "
      "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = 'SANGRIA' AND "
      "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'";
  // The key keeps its name but is made anew on two columns, so the update finds it differs from
  // the definition.
  const std::string nomeChave = central->valor(
      "SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
      "RDB$RELATION_NAME = 'SANGRIA' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
  central->executa("ALTER TABLE SANGRIA DROP CONSTRAINT " + nomeChave);
  central->executa("ALTER TABLE SANGRIA ADD CONSTRAINT " + nomeChave +
                   " PRIMARY KEY (CODSANGRIA, USUARIO)");
  ASSERT_EQ(central->contagem(colunasChave), 2);
  // Rows both sides hold, changed at the point of sale: the cycle updates them centrally by key.
  const std::string insere =
      "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
      "INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
      "(LPAD(:I, 5, '0'), 'OPER', '001', :I); I = I + 1; END END";
  // Both sides get the same 3000 rows; clearing the till's queue leaves only the updates that
  // follow.
  central->executa(insere);
  caixa->executa(insere);
  caixa->executa("DELETE FROM INTEGECF");
  caixa->executa("UPDATE SANGRIA SET VALOR = VALOR + 1");
  ASSERT_EQ(filaNoCaixa(), 3000);
  const std::string somaAlterada = "SELECT COUNT(*) FROM SANGRIA WHERE VALOR > 0";
  // Row 00000 has VALOR 0 at the centre, so 2999 rows are above zero; only that row's update, to
  // 1, raises the count to 3000.
  ASSERT_EQ(central->contagem(somaAlterada), 2999);
  // "Atualizar Bancos" is clicked once the cycle is under way, so it runs between two rows.
  int noClique = -1;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    // noClique stays 0 until row 00000's update reaches the centre; the click happens on that
    // tick.
    noClique = central->contagem(somaAlterada) - 2999;
    if (noClique == 0) return;
    vigia.stop();
    janela.btnAtualizar->click();
    // The click runs the update on the spot, so the key has three columns as soon as it returns.
    EXPECT_EQ(central->contagem(colunasChave), 3) << "the key was not made anew";
  });
  vigia.start(20);
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] { return filaNoCaixa() == 0; }, 120s));
  EXPECT_GT(noClique, 0);
  EXPECT_LT(noClique, 3000) << "the cycle had ended before the click";
  // The queue emptied with row 00000 updated centrally and the key still on three columns.
  EXPECT_EQ(central->contagem(somaAlterada), 3000);
  EXPECT_EQ(central->contagem(colunasChave), 3);
}

TEST_F(TFrmPrincipalCicloTest, ATillAddedBetweenTwoRowsOfASalesCycleIsStoredAfterTheOthersAndVisitedNext) {
  TFrmPrincipal_Intg& janela = criaLojaAtualizada();
  caixa->executa(
      "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN "
      "INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
      "(LPAD(:I, 5, '0'), 'OPER', '001', :I); I = I + 1; END END");
  // A till database not yet in the file, added mid-cycle through the dialog.
  TBancoTeste& nova = configuraCaixaForaDoArquivo("002");
  // "&Adicionar Caixa" once the cycle is under way; the dialog is filled in as a person would.
  bool adicionou = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (sangriasNoServidor() == 0 || adicionou) return;
    adicionou = true;
    janela.btnAdicionar->click();
    // The add button opens the dialog; this zero-delay timer runs once events are processed again,
    // finds the visible dialog among the top-level windows and fills it in.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialogo = dynamic_cast<TFrmConexao*>(w); dialogo && dialogo->isVisible()) {
          dialogo->edtBancoCaixa->setText(QString::fromStdString(nova.caminho()));
          dialogo->edtUsuario->setText("SYSDBA");
          dialogo->edtSenha->setText("masterkey");
          dialogo->btnConexao->click();
        }
    });
  });
  vigia.start(10);
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] { return filaNoCaixa() == 0 && adicionou; }, 120s));
  ASSERT_TRUE(fbAguardaQue([&] { return janela.FParaleloVendas()->FEmExecucao(); }));
  // Stored in section 1, after the till already configured.
  EXPECT_EQ(TConfiguracao::Padrao().FLeConexaoCaixa(1).caminho, nova.caminho());
  // Entry 2 of the engine list is the new till: the cycle under way does not open it, the next one
  // does.
  EXPECT_EQ(pasta.conta("Abrindo banco: 2."), 0);
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] { return pasta.conta("Abrindo banco: 2.") == 1; }));
  EXPECT_EQ(sangriasNoServidor(), 300);
}

// Deleting the monitoring rows ends every attachment to the central database except the test's,
// the window's included.
TEST_F(TFrmPrincipalCicloTest, AfterTheCentralDatabaseDroppedItsAttachmentsTheNextCycleReopensIt) {
  TFrmPrincipal_Intg& janela = criaLojaAtualizada();
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] {
    return pasta.conta("Sincronize da trehad") == 1 && janela.FParaleloVendas()->FEmExecucao();
  }));
  // As a database shut down and brought back: every other attachment to it is gone.
  central->executa("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
  caixa->executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
                 "('00001', 'OPER', '001', 10)");
  janela.PLiberaAtualizacao();
  ASSERT_TRUE(fbAguardaQue([&] {
    return pasta.conta("Sincronize da trehad") == 2 && janela.FParaleloVendas()->FEmExecucao();
  }));
  EXPECT_EQ(sangriasNoServidor(), 1);
  EXPECT_EQ(filaNoCaixa(), 0);
  // The next cycle reopened it and carried the row without a warning.
  EXPECT_TRUE(t.notificador.avisos.empty());
}

TEST_F(TFrmPrincipalCicloTest, TheHealthColumnShowsARefusedRowAndItsAgeAndTheTrayWarnsOnceUntilItClears) {
  TFrmPrincipal_Intg& janela = criaLojaAtualizada();
  auto ciclo = [&](int n) {
    janela.PLiberaAtualizacao();
    return fbAguardaQue([&] {
      return pasta.conta("Sincronize da trehad") == n && janela.FParaleloVendas()->FEmExecucao();
    });
  };
  ASSERT_TRUE(ciclo(1));
  // The health column reads em dia after a clean cycle.
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 2), "em dia");
  // The centre refuses the till's withdrawal, captured 40 minutes ago.
  central->executa("ALTER TABLE SANGRIA ADD CONSTRAINT CK_TESTE CHECK (VALOR < 1000)");
  // VALOR 5000 breaks the check, so the centre refuses this row.
  caixa->executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
                 "('00007', 'OPER', '001', 5000)");
  // Dates the queued row 40 minutes back, its time written as hour:minute text.
  caixa->executa("UPDATE INTEGECF SET DATAATUAL = CAST(DATEADD(-40 MINUTE TO CURRENT_TIMESTAMP) "
                 "AS DATE), HORAATUAL = EXTRACT(HOUR FROM DATEADD(-40 MINUTE TO CURRENT_TIMESTAMP)) "
                 "|| ':' || EXTRACT(MINUTE FROM DATEADD(-40 MINUTE TO CURRENT_TIMESTAMP))");
  // Two cycles in a row: the stuck row keeps its status and the tray alert on both.
  for (int n = 2; n <= 3; ++n) {
    ASSERT_TRUE(ciclo(n));
    const std::string situacao = FCelula(janela.GridConexao, 0, 2).toStdString();
    // The status gives the waiting count, the age of the oldest and the stuck row; it also says
    // the row was refused.
    EXPECT_EQ(situacao.rfind("1 aguardando, a mais antiga há 40 min; parada: SANGRIA I "
                             "00007|OPER|001 (ARQUIVO ",
                             0),
              0u)
        << situacao;
    EXPECT_NE(situacao.find("recusada"), std::string::npos) << situacao;
    EXPECT_TRUE(janela.fbBandejaAlerta());
  }
  // One warning for the whole time it is late.
  int avisos = 0;
  // Counts log entries that begin with the lateness warning; two late cycles log it once.
  for (const std::string& m : pasta.mensagens()) avisos += m.rfind("Caixa 001 atrasado: ", 0) == 0;
  EXPECT_EQ(avisos, 1);
  // Once carried, it is well again.
  central->executa("ALTER TABLE SANGRIA DROP CONSTRAINT CK_TESTE");
  ASSERT_TRUE(ciclo(4));
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 2), "em dia");
  EXPECT_FALSE(janela.fbBandejaAlerta());
  // Dropping the check lets the row through: one withdrawal at the centre.
  EXPECT_EQ(sangriasNoServidor(), 1);
  // Capture switched off at the till: its sales never reach the queue, so no age shows them;
  // the column says why and the tray warns at once.
  caixa->executa("UPDATE PARATLM SET INTEGGERALECF = 1");
  ASSERT_TRUE(ciclo(5));
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 2),
            "em dia; captura desligada: PARATLM.INTEGGERALECF = 1");
  // Capture off raises the tray alert on the first cycle, with nothing waiting.
  EXPECT_TRUE(janela.fbBandejaAlerta());
  caixa->executa("UPDATE PARATLM SET INTEGGERALECF = 0");
  ASSERT_TRUE(ciclo(6));
  EXPECT_EQ(FCelula(janela.GridConexao, 0, 2), "em dia");
  // Capture back on clears both the reason and the alert.
  EXPECT_FALSE(janela.fbBandejaAlerta());
}

}  // namespace
