// The point-of-sale dialog: path rewriting, the duplicate check, registration in both engines and
// the new section, and the refusals.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "SuporteApp.h"
#include "app/UConexao.h"
#include "engine/UBancoDados.h"
#include "platform/UConfiguracao.h"

namespace {

// A path of the form \\host\X:\rest, with a drive letter and colon right after the host, becomes
// host:X:\rest; the host may be a name or a numeric address and the letter either case, as the two
// calls here show.
TEST(FReescreveCaminhoCaixaTest, ANamedPipePathWithADriveLetterBecomesTheTcpForm) {
  EXPECT_EQ(FReescreveCaminhoCaixa(R"(\\servidor\C:\dados\pdv.fdb)"), R"(servidor:C:\dados\pdv.fdb)");
  EXPECT_EQ(FReescreveCaminhoCaixa(R"(\\127.0.0.5\d:\pdv.fdb)"), R"(127.0.0.5:d:\pdv.fdb)");
  // Anything else is kept as typed.
  for (const char* caminho : {R"(servidor:C:\dados\pdv.fdb)", "/dados/pdv.fdb",
                              "caixa1:/dados/pdv.fdb", R"(\\servidor\share\pdv.fdb)",
                              R"(C:\\dados\pdv.fdb)", R"(\\servidor)", ""})
    EXPECT_EQ(FReescreveCaminhoCaixa(caminho), caminho);
}

// Two engines share one recording notifier; SetUp gives each a connection to the central database,
// so a point of sale added later lands at entry 1 or beyond in each engine's list.
class TFrmConexaoTest : public ::testing::Test {
 protected:
  TPastaProgramaTeste pasta;
  TNotificadorGravador notificador;
  TBancoDados cadastro{notificador};
  TBancoDados vendas{notificador};

  // Entry 0 of each engine is the central database, under the connection name that engine uses.
  void SetUp() override {
    for (TBancoDados* motor : {&cadastro, &vendas})
      motor->FCriaConexao("/loja/servidor.fdb", "SYSDBA", "x",
                          motor == &cadastro ? "ConexaoServidor" : "ConexaoServidorVend");
  }
  // Adds a point of sale through the dialog as a person would; returns the dialog's result.
  bool adiciona(const QString& caminho, const QString& usuario = "SYSDBA",
                const QString& senha = "masterkey") {
    // The zero-delay timer fires only once events are processed, which happens while
    // FRetornaConexaoCaixa holds the dialog open; the fields are filled and the button clicked
    // inside that wait.
    TFrmConexao dialogo(cadastro, vendas, notificador);
    QTimer::singleShot(0, &dialogo, [&] {
      dialogo.edtBancoCaixa->setText(caminho);
      dialogo.edtUsuario->setText(usuario);
      dialogo.edtSenha->setText(senha);
      dialogo.btnConexao->click();
      // A refused entry leaves the dialog open; rejecting it ends the wait, so the call answers
      // false instead of hanging.
      if (dialogo.isVisible()) dialogo.reject();
    });
    return dialogo.FRetornaConexaoCaixa();
  }
};

// The duplicate check also reads the file: b.fdb is refused though no engine holds it. The new
// entry goes to section 2, the first free one, and sections 0 and 1 keep what they held.
TEST_F(TFrmConexaoTest, ANewPointOfSaleTakesTheFirstFreeSectionAndAPathOnlyInTheFileIsRefused) {
  // Start-up registered nothing from these: section 0 has no password.
  pasta.escreveIni(
      "[CONEXAOCAIXA0]\r\nCAMINHO=/loja/a.fdb\r\nUSUARIO=SYSDBA\r\nSENHA=\r\n"
      "[CONEXAOCAIXA1]\r\nCAMINHO=/loja/b.fdb\r\nUSUARIO=SYSDBA\r\nSENHA=x\r\n");
  EXPECT_FALSE(adiciona("/loja/b.fdb"));
  EXPECT_EQ(notificador.avisos, std::vector<std::string>{"Conexao já existente."});
  ASSERT_TRUE(adiciona("/loja/c.fdb"));
  const TConfiguracao configuracao = TConfiguracao::Padrao();
  EXPECT_EQ(configuracao.FLeConexaoCaixa(0), (TDadosConexao{"/loja/a.fdb", "SYSDBA", ""}));
  EXPECT_EQ(configuracao.FLeConexaoCaixa(1), (TDadosConexao{"/loja/b.fdb", "SYSDBA", "x"}));
  EXPECT_EQ(configuracao.FLeConexaoCaixa(2), (TDadosConexao{"/loja/c.fdb", "SYSDBA", "masterkey"}));
  // The central entry plus c.fdb: neither section already in the file was registered by this
  // addition.
  EXPECT_EQ(cadastro.GetListaConexao().FQuantidade(), 2u);
}

TEST_F(TFrmConexaoTest, APointOfSaleIsRegisteredUnopenedInBothEnginesAndStoredInTheNextSection) {
  ASSERT_TRUE(adiciona("/loja/caixa0.fdb"));
  ASSERT_TRUE(adiciona("/loja/caixa1.fdb"));
  // Stored and registered in the rewritten TCP form.
  ASSERT_TRUE(adiciona(R"(\\servidor\C:\dados\pdv.fdb)"));
  const TConfiguracao configuracao = TConfiguracao::Padrao();
  EXPECT_EQ(configuracao.FLeConexaoCaixa(2),
            (TDadosConexao{R"(servidor:C:\dados\pdv.fdb)", "SYSDBA", "masterkey"}));
  EXPECT_EQ(configuracao.FLeConexaoCaixa(0).caminho, "/loja/caixa0.fdb");
  for (TBancoDados* motor : {&cadastro, &vendas}) {
    ASSERT_EQ(motor->GetListaConexao().FQuantidade(), 4u);
    // Index 3 comes after the central entry and the two earlier additions; the name follows the
    // file section, 2.
    const fb::Connection& nova = motor->GetListaConexao().FConexao(3);
    EXPECT_EQ(nova.database(), R"(servidor:C:\dados\pdv.fdb)");
    EXPECT_EQ(nova.name(), "ConexaoCaixa2");
    EXPECT_FALSE(nova.isOpen());
  }
  EXPECT_TRUE(notificador.avisos.empty());

  // The same database in the TCP form is refused; nothing more is registered or stored.
  EXPECT_FALSE(adiciona(R"(servidor:C:\dados\pdv.fdb)"));
  // The check compares rewritten forms, so the TCP spelling of a stored path counts as a
  // duplicate.
  EXPECT_EQ(notificador.avisos, std::vector<std::string>{"Conexao já existente."});
  EXPECT_EQ(cadastro.GetListaConexao().FQuantidade(), 4u);
  EXPECT_TRUE(fbEmBranco(configuracao.FLeConexaoCaixa(3).caminho));
}

// btnConexaoClick is called directly, with no event loop; the duplicate exists only in the engine,
// registered under an empty name, and only the path field is cleared.
TEST_F(TFrmConexaoTest, TheDuplicateWarningClearsThePathAndKeepsTheDialogOpen) {
  cadastro.FCriaConexao("/loja/caixa0.fdb", "SYSDBA", "x", "");
  TFrmConexao dialogo(cadastro, vendas, notificador);
  dialogo.edtBancoCaixa->setText("/loja/caixa0.fdb");
  dialogo.edtUsuario->setText("SYSDBA");
  dialogo.edtSenha->setText("x");
  dialogo.btnConexaoClick();
  EXPECT_EQ(notificador.avisos, std::vector<std::string>{"Conexao já existente."});
  EXPECT_TRUE(dialogo.edtBancoCaixa->text().isEmpty());
  EXPECT_EQ(dialogo.edtUsuario->text(), "SYSDBA");
  EXPECT_NE(dialogo.result(), QDialog::Accepted);
}

// Each call leaves a different field blank; whitespace counts as blank, and every refusal is an
// information, not a warning.
TEST_F(TFrmConexaoTest, ABlankPathUserOrPasswordIsRefusedAndNothingIsRegisteredOrStored) {
  EXPECT_FALSE(adiciona("/loja/caixa0.fdb", "  ", "masterkey"));
  EXPECT_FALSE(adiciona("/loja/caixa0.fdb", "SYSDBA", ""));
  EXPECT_FALSE(adiciona(" ", "SYSDBA", "masterkey"));
  EXPECT_EQ(notificador.informacoes,
            (std::vector<std::string>{"Usuário não informado.", "Senha não informada.",
                                      "Banco de dados não informado."}));
  EXPECT_EQ(cadastro.GetListaConexao().FQuantidade(), 1u);
  EXPECT_EQ(vendas.GetListaConexao().FQuantidade(), 1u);
  // A refused entry creates no configuration file.
  EXPECT_FALSE(std::filesystem::exists(pasta.ini()));
}

TEST_F(TFrmConexaoTest, EscapeCancelsWithoutRegisteringAnything) {
  TFrmConexao dialogo(cadastro, vendas, notificador);
  QTimer::singleShot(0, &dialogo, [&] {
    dialogo.edtBancoCaixa->setText("/loja/caixa0.fdb");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape goes to the path field, not to the dialog itself; the dialog still closes and the
    // call answers false.
    QCoreApplication::sendEvent(dialogo.edtBancoCaixa, &esc);
  });
  EXPECT_FALSE(dialogo.FRetornaConexaoCaixa());
  EXPECT_EQ(cadastro.GetListaConexao().FQuantidade(), 1u);
  EXPECT_FALSE(std::filesystem::exists(pasta.ini()));
}

TEST_F(TFrmConexaoTest, TheWindowHasItsCaptionSizeAndMaskedPassword) {
  TFrmConexao dialogo(cadastro, vendas, notificador);
  EXPECT_EQ(dialogo.windowTitle(), "Conexão com Caixa");
  EXPECT_EQ(dialogo.size(), QSize(446, 86));
  EXPECT_EQ(dialogo.edtSenha->echoMode(), QLineEdit::Password);
  // The & marks the mnemonic letter of each button.
  EXPECT_EQ(dialogo.btnConexao->text(), "&Conectar");
  EXPECT_EQ(dialogo.btnProcurar->text(), "&Procurar");
}

}  // namespace
