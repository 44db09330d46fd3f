/*
 * Lets the user register a point of sale's database, user and password. On Connect the path is
 * rewritten, checked against both the master-data engine's registry and the stored sections, and
 * checked for blanks. It is then registered with the master-data engine and, only if that
 * succeeds, with the sales engine. The registered path is kept in caminho_, and the dialog is
 * accepted. Storing happens after the dialog closes: FRetornaConexaoCaixa after exec, or PAbre in
 * its finished handler. Both call fbGravaCaixa only on Accepted, and accept is called only from
 * btnConexaoClick. Enter on any child moves focus instead of confirming.
 */
#include "app/UConexao.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <regex>

#include "app/UControles.h"
#include "app/ULacoAninhado.h"
#include "engine/UBancoDados.h"
#include "platform/TNotificador.h"
#include "platform/UConfiguracao.h"

std::string FReescreveCaminhoCaixa(const std::string& caminho) {
  // \\host\X:rest -> host:X:rest. The host is what lies between the two leading backslashes and
  // the next one; the drive letter stays with the path on the host.
  static const std::regex kPipeComUnidade(R"(^\\\\([^\\:]+)\\([A-Za-z]:.*)$)");
  std::smatch m;
  // The find is a cheap pre-check, and regex_match must cover the whole string, so
  // C:\dados\caixa.fdb or \\srv\dados\caixa.fdb (no drive letter after the host) come back
  // unchanged.
  if (caminho.find("\\\\") == std::string::npos ||
      !std::regex_match(caminho, m, kPipeComUnidade))
    return caminho;
  // For \\srv\C:\dados\caixa.fdb, m[1] is srv and m[2] is C:\dados\caixa.fdb, giving
  // srv:C:\dados\caixa.fdb.
  return m[1].str() + ":" + m[2].str();
}

TFrmConexao::TFrmConexao(TBancoDados& cadastro, TBancoDados& vendas, TNotificador& notificador,
                         QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cadastro_(cadastro),
      vendas_(vendas),
      notificador_(notificador) {
  setObjectName("FrmConexao");
  setWindowTitle(QStringLiteral("Conexão com Caixa"));
  setFixedSize(446, 86);
  // After setFixedSize, because PAplicaFundo sizes its edge bands from the window's current width
  // and height.
  PAplicaFundo(*this);

  auto* lb1 = FRotulo(this, "Banco Caixa:", 8, 10, 80);
  edtBancoCaixa = FCampo(this, "edtBancoCaixa", 90, 6, 264);
  btnProcurar = FBotao(this, "btnProcurar", "&Procurar", 360, 5, 78);
  auto* lb2 = FRotulo(this, "Usuário:", 8, 36, 80);
  edtUsuario = FCampo(this, "edtUsuario", 90, 32, 120);
  PMaiusculas(*edtUsuario);
  auto* lb3 = FRotulo(this, "Senha:", 220, 36, 50);
  edtSenha = FCampo(this, "edtSenha", 270, 32, 84);
  PSenha(*edtSenha);
  btnConexao = FBotao(this, "btnConexao", "&Conectar", 360, 31, 78);
  lb1->setBuddy(edtBancoCaixa);
  lb2->setBuddy(edtUsuario);
  lb3->setBuddy(edtSenha);
  // focusNextChild, used for Enter in eventFilter, follows this chain: path, Browse, user,
  // password, Connect.
  setTabOrder(edtBancoCaixa, btnProcurar);
  setTabOrder(btnProcurar, edtUsuario);
  setTabOrder(edtUsuario, edtSenha);
  setTabOrder(edtSenha, btnConexao);

  connect(btnConexao, &QPushButton::clicked, this, [this] { btnConexaoClick(); });
  connect(btnProcurar, &QPushButton::clicked, this, [this] { btnProcurarClick(); });
  // Sees every key before the focused control (Enter as Tab).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool TFrmConexao::FRetornaConexaoCaixa() {
  int resultado;
  {
    TLacoAninhado laco;
    resultado = exec();
  }
  // Short-circuit: on Rejected (Escape, close button) nothing is stored.
  return resultado == QDialog::Accepted && fbGravaCaixa();
}

void TFrmConexao::PAbre(std::function<void(bool)> aoFechar) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  // Storing runs in the finished handler, so it happens once per close whichever way the dialog
  // ends; WA_DeleteOnClose then disposes of the dialog.
  connect(this, &QDialog::finished, this, [this, aoFechar = std::move(aoFechar)](int resultado) {
    const bool adicionou = resultado == QDialog::Accepted && fbGravaCaixa();
    if (aoFechar) aoFechar(adicionou);
  });
  show();
  raise();
  activateWindow();
}

// Sections 0 and 1 with paths and 2 without give 2; an empty file gives 0.
int FPrimeiraSecaoLivre(const TConfiguracao& configuracao) {
  // The sections are read from CONEXAOCAIXA0 up to the first without a path: that one is free,
  // whatever the registry holds (it skips duplicates and sections without a user or password).
  int numero = 0;
  while (!fbEmBranco(configuracao.FLeConexaoCaixa(numero).caminho)) ++numero;
  return numero;
}

bool fbCaminhoNoArquivo(const TConfiguracao& configuracao, const std::string& caminho) {
  // An exact, case-sensitive string comparison; an empty list gives false.
  for (const TConexaoCaixa& caixa : configuracao.FLeConexoesCaixa())
    if (caixa.dados.caminho == caminho) return true;
  return false;
}

bool TFrmConexao::fbGravaCaixa() {
  // Empty only while nothing was registered, so nothing is written.
  if (caminho_.empty()) return false;
  // The configuration is read fresh, so the free section reflects what is stored now.
  TConfiguracao configuracao = TConfiguracao::Padrao();
  configuracao.PGravaConexaoCaixa(
      FPrimeiraSecaoLivre(configuracao),
      {caminho_, edtUsuario->text().toStdString(), edtSenha->text().toStdString()});
  return true;
}

void TFrmConexao::btnConexaoClick() {
  // Rewritten first, so the duplicate checks, the registration and the stored value all use the
  // same form.
  const std::string caminho = FReescreveCaminhoCaixa(edtBancoCaixa->text().toStdString());
  const std::string usuario = edtUsuario->text().toStdString();
  const std::string senha = edtSenha->text().toStdString();
  if (cadastro_.FExisteConexao(caminho) || fbCaminhoNoArquivo(TConfiguracao::Padrao(), caminho)) {
    notificador_.PAviso("Conexao já existente.");
    edtBancoCaixa->clear();
    edtBancoCaixa->setFocus();
    return;
  }
  // A section stored with a blank path, user or password would end the list of points of sale
  // at the next start, silently dropping this one and every one added after it.
  if (fbEmBranco(caminho)) {
    notificador_.PInformacao("Banco de dados não informado.");
    edtBancoCaixa->setFocus();
    return;
  }
  if (fbEmBranco(usuario)) {
    notificador_.PInformacao("Usuário não informado.");
    edtUsuario->setFocus();
    return;
  }
  if (fbEmBranco(senha)) {
    notificador_.PInformacao("Senha não informada.");
    edtSenha->setFocus();
    return;
  }
  bool registrou = false;
  try {
    // The sales engine is tried only after the master-data engine returned true.
    registrou = cadastro_.FCriaConexao(caminho, usuario, senha, "") &&
                vendas_.FCriaConexao(caminho, usuario, senha, "");
  } catch (const std::exception& e) {
    // A thrown error is shown and, with registrou still false, handled as a failure.
    notificador_.PErro(e.what());
  }
  // Every field is cleared and caminho_ is left as it was, so a later store does nothing.
  if (!registrou) {
    edtBancoCaixa->clear();
    edtUsuario->clear();
    edtSenha->clear();
    edtBancoCaixa->setFocus();
    return;
  }
  // Set before accept, because the storing code reads it once the dialog has finished.
  caminho_ = caminho;
  accept();
}

void TFrmConexao::btnProcurarClick() {
  // Does not wait: the chosen file replaces the field's text, and a cancel leaves the field as it
  // was.
  PProcuraArquivo(this, [this](const QString& arquivo) { edtBancoCaixa->setText(arquivo); });
}

bool TFrmConexao::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter is consumed even on the Connect button, which the keyboard then presses only with
    // Space; every other event goes to the base filter.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}
