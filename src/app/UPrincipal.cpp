// The main window's handlers: each one wires a control to the operation that does the work.
#include "app/UPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTimer>

#include "app/UConexao.h"
#include "app/UControles.h"
#include "app/ULacoAninhado.h"
#include "app/UParalelo.h"
#include "engine/UBancoDados.h"
#include "engine/UCapturaTabelas.h"
#include "engine/UMontaConexoes.h"
#include "platform/TNotificador.h"
#include "platform/UDataHora.h"
#include "platform/UGenerico.h"
#include "platform/UInstanciaUnica.h"

namespace {

// The hourglass cursor for the length of one action.
class TCursorEspera {
 public:
  // Setting the override cursor here and restoring it in the destructor means every exit from the
  // enclosing block puts the cursor back, including an early return or an exception.
  TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
};

std::string FTexto(const QLineEdit* campo) { return campo->text().toStdString(); }

}  // namespace

// Only exceptions derived from std::exception are caught and shown through the notifier's error
// box; anything else still propagates to the caller.
void TFrmPrincipal_Intg::PProtegido(const std::function<void()>& acao) {
  try {
    acao();
  } catch (const std::exception& e) {
    notificador_.PErro(e.what());
  }
}

void TFrmPrincipal_Intg::PGravaChave(const TChaveConfiguracao& chave,
                                     const std::function<void(TConfiguracao&)>& grava) {
  try {
    // The configuration is opened afresh for each write, and the key is used only to name the
    // failure in the log; a failing write is logged and never shown to the user.
    TConfiguracao configuracao = TConfiguracao::Padrao();
    grava(configuracao);
  } catch (const std::exception& e) {
    // A key that cannot be stored (a read-only file, a full disk) is not a reason to stop.
    TGenerico::PGeraLog("Erro ao gravar " + std::string(chave.secao) + "/" +
                        std::string(chave.chave) + ": " + e.what());
  }
}

TSelecaoTabelas TFrmPrincipal_Intg::FSelecao() const {
  TSelecaoTabelas selecao;
  // Slot i of the selection mirrors box i, so the selection follows the order of ckTabelas.
  for (std::size_t i = 0; i < kQuantidadeTabelas; ++i) selecao[i] = ckTabelas[i]->isChecked();
  return selecao;
}

// Only the leading kTabelasCadastro.size() boxes count here, so at least one of those registration
// tables must be ticked.
bool TFrmPrincipal_Intg::FCkeckBoxHabilitado() const {
  for (std::size_t i = 0; i < kTabelasCadastro.size(); ++i)
    if (ckTabelas[i]->isChecked()) return true;
  return false;
}

// The null checks come first, so this can be asked before the engines are created or after they
// are destroyed. A count above zero means entry 0, the central database, is held.
bool TFrmPrincipal_Intg::fbServidorPronto() const {
  return cadastro_ && vendas_ && cadastro_->GetListaConexao().FQuantidade() > 0 &&
         vendas_->GetListaConexao().FQuantidade() > 0;
}

void TFrmPrincipal_Intg::btnProcurarClick() {
  PProcuraArquivo(this, [this](const QString& arquivo) { edtBancoServidor->setText(arquivo); });
}

void TFrmPrincipal_Intg::btnConexaoClick() {
  PProtegido([this] {
    // The checks run in order (tables, path, user, password); the first one that fails focuses its
    // control and ends the handler without touching either engine.
    if (!FCkeckBoxHabilitado()) {
      ckTabelas[0]->setFocus();
      notificador_.PInformacao("Nenhuma tabela de cadastro foi selecionada para atualização.");
      return;
    }
    if (fbEmBranco(FTexto(edtBancoServidor))) {
      notificador_.PInformacao("Banco de dados não informado.");
      edtBancoServidor->setFocus();
      return;
    }
    if (fbEmBranco(FTexto(edtUsuario))) {
      notificador_.PInformacao("Usuário não informado.");
      edtUsuario->setFocus();
      return;
    }
    if (fbEmBranco(FTexto(edtSenha))) {
      notificador_.PInformacao("Senha não informada.");
      edtSenha->setFocus();
      return;
    }
    const TDadosConexao dados{FTexto(edtBancoServidor), FTexto(edtUsuario), FTexto(edtSenha)};
    // If the registration engine cannot open the central database, the three fields are cleared
    // and btnConexao stays enabled, so the window still counts as having no server.
    if (!cadastro_->FCriaConexao(dados.caminho, dados.usuario, dados.senha, "ConexaoServidor",
                                 true)) {
      edtBancoServidor->setFocus();
      edtBancoServidor->clear();
      edtUsuario->clear();
      edtSenha->clear();
      return;
    }
    // As at start-up: the sales engine's entry 0 is the central database even when it cannot
    // open it now.
    if (!vendas_->FCriaConexao(dados.caminho, dados.usuario, dados.senha, "ConexaoServidorVend",
                               true))
      vendas_->FCriaConexao(dados.caminho, dados.usuario, dados.senha, "ConexaoServidorVend");
    // Other handlers read a disabled btnConexao as "a server is registered", so this must come
    // only after the registration engine has connected.
    btnConexao->setEnabled(false);
    btnAtualizar->setEnabled(true);
    notificador_.PInformacao(
        "Conexão estabelecida com sucesso.\rFinalize o sistema para salvar os dados do servidor");
    PConfiguraBanco();
    // The connection is stored after the tables are configured; a failed write only reaches the
    // log, and the handler goes on.
    PGravaChave(FChaveConfiguracao("CONEXAO", "CAMINHO"),
                [&](TConfiguracao& c) { c.PGravaConexaoServidor(dados); });
    // The points of sale that start-up could not build without a central database.
    PMontaCaixas();
  });
}

void TFrmPrincipal_Intg::PMontaCaixas() {
  // The order matters: connections first, then their capture setup, then the grid, which reads the
  // connections just built. The timer is started only if it is not already running and both
  // engines hold entry 0.
  PMontaConexoes();
  PConfiguraBancoVenda();
  PLimpaGrid();
  PMontaGrid();
  if (timerLiberacao_ && !timerLiberacao_->isActive() && fbServidorPronto())
    timerLiberacao_->start();
}

void TFrmPrincipal_Intg::btnAtualizarClick() {
  // An enabled btnConexao means no central connection has been made yet.
  if (btnConexao->isEnabled()) {
    notificador_.PAviso(
        "Não será possível atualizar a base de dados, pois não há um servidor cadastrado.");
    return;
  }
  // The button stays disabled while the update runs, because events are processed between rows and
  // a second click could otherwise start a nested update. PProtegido swallows errors, so the
  // button is always re-enabled.
  btnAtualizar->setEnabled(false);
  {
    TCursorEspera espera;
    PProtegido([this] {
      // A cycle may be under way beneath this click; the statements it keeps would hold the
      // indexes of keys that the update drops and makes anew.
      vendas_->PLiberaComandosGuardados();
      cadastro_->PLiberaComandosGuardados();
      cadastro_->PAtualizaBancoDeDados();
      PConfiguraBanco();
      PConfiguraBancoVenda();
    });
  }
  btnAtualizar->setEnabled(true);
}

void TFrmPrincipal_Intg::btnAdicionarClick() {
  if (btnConexao->isEnabled() || !fbServidorPronto()) {
    notificador_.PInformacao("Não existe conexão com servidor.");
    return;
  }
  // The dialog does not hold this handler: a cycle beneath it goes on while it is open.
  auto* dialogo = new TFrmConexao(*cadastro_, *vendas_, notificador_, this);
  dialogo->PAbre([this](bool adicionou) {
    if (!adicionou) return;
    PProtegido([this] {
      PMontaConexoes();
      PLimpaGrid();
      PMontaGrid();
    });
  });
}

void TFrmPrincipal_Intg::btnLiberarClick() {
  {
    TCursorEspera espera;
    // The cursor scope ends before showMinimized; with a tray available, changeEvent then hides
    // the window into it.
    if (paraleloCadastros_) paraleloCadastros_->PIniciar();
    PLigaHint();
  }
  showMinimized();
  TGenerico::PGeraLog("Sincronização Cadastro iniciada.");
}

void TFrmPrincipal_Intg::LiberaCadClick() {
  {
    TCursorEspera espera;
    // This does the same as btnLiberarClick, but leaves the window as it is.
    if (paraleloCadastros_) paraleloCadastros_->PIniciar();
    PLigaHint();
  }
  TGenerico::PGeraLog("Sincronização do cadastro iniciada.");
}

void TFrmPrincipal_Intg::PLiberaAtualizacao() {
  // This runs on each tick of the release timer. The sales worker is started only while the server
  // is ready and FEmExecucao reports true, but the hint is set on every tick.
  if (fbServidorPronto() && paraleloVendas_ && paraleloVendas_->FEmExecucao())
    paraleloVendas_->PIniciar();
  PLigaHint();
  QApplication::restoreOverrideCursor();
}

void TFrmPrincipal_Intg::ckTodasClick() {
  const bool marcada = ckTodas->isChecked();
  // ckTodas is skipped in case it is itself one of the ckTabelas boxes.
  for (QCheckBox* caixa : ckTabelas)
    if (caixa != ckTodas) caixa->setChecked(marcada);
}

void TFrmPrincipal_Intg::ckAtualizaCadastroClick() {
  const bool ligado = ckAtualizaCadastro->isChecked();
  PGravaChave(FChaveConfiguracao("CADASTRO", "ATUALIZA"),
              [&](TConfiguracao& c) { c.SetAtualizaCadastro(ligado); });
  // The tray action that starts the registration sync is shown only while the registration switch
  // is on.
  LiberaCad->setVisible(ligado);
}

void TFrmPrincipal_Intg::ckAtualizaVendaClick() {
  const bool ligado = ckAtualizaVenda->isChecked();
  PGravaChave(FChaveConfiguracao("VENDAS", "ATUALIZA"),
              [&](TConfiguracao& c) { c.SetAtualizaVendas(ligado); });
}

void TFrmPrincipal_Intg::Arquivo1Click() { PMostraJanela(); }

void TFrmPrincipal_Intg::Sair1Click() { PSolicitaFechamento(); }

void TFrmPrincipal_Intg::PConfiguraBanco() { ::PConfiguraBanco(*cadastro_, FSelecao()); }

void TFrmPrincipal_Intg::PConfiguraBancoVenda() { ::PConfiguraBancoVenda(*cadastro_, FSelecao()); }

void TFrmPrincipal_Intg::PLimpaGrid() {
  // The cells are emptied row by row and the grid is left with one blank row; PMontaGrid grows it
  // again as it needs.
  for (int r = GridConexao->rowCount() - 1; r >= 0; --r)
    for (int c = 0; c < GridConexao->columnCount(); ++c) GridConexao->setItem(r, c, nullptr);
  GridConexao->setRowCount(1);
}

void TFrmPrincipal_Intg::PMontaGrid() {
  GridConexao->setHorizontalHeaderLabels(
      {"CAIXA", "CAMINHO DO BANCO", QString::fromUtf8("SITUAÇÃO")});
  // The point-of-sale list is read from the configuration on every rebuild, one grid row per
  // entry, in file order.
  const std::vector<TConexaoCaixa> caixas = TConfiguracao::Padrao().FLeConexoesCaixa();
  int linha = 0;
  for (const TConexaoCaixa& caixa : caixas) {
    std::string numero;
    // No open connection for the path, a failed lookup, or an empty number all leave numero empty,
    // so the row reads "Desconectado.".
    if (fb::Connection* conexao = cadastro_->FRetornaConexao(caixa.dados.caminho)) {
      try {
        numero = cadastro_->FBuscaNumeroCaixa(conexao);
      } catch (const std::exception& e) {
        // A database without a readable machine list is shown as not connected.
        TGenerico::PGeraLog("ERRO_VERIFICAÇÃO_BANCO: " + std::string(e.what()));
      }
    }
    if (GridConexao->rowCount() < linha + 1) GridConexao->setRowCount(linha + 1);
    GridConexao->setItem(linha, 0,
                         new QTableWidgetItem(numero.empty() ? QStringLiteral("Desconectado.")
                                                             : QString::fromStdString(numero)));
    auto* caminho = new QTableWidgetItem(QString::fromStdString(caixa.dados.caminho));
    caminho->setToolTip(caminho->text());
    GridConexao->setItem(linha, 1, caminho);
    ++linha;
  }
  // The SITUAÇÃO column is filled last, once column 1 holds the paths it is keyed on.
  PMostraSaude();
}

void TFrmPrincipal_Intg::PMostraSaude() {
  for (int r = 0; r < GridConexao->rowCount(); ++r) {
    const QTableWidgetItem* caminho = GridConexao->item(r, 1);
    // Rows without a path cell are skipped, such as the blank row PLimpaGrid leaves when there are
    // no points of sale.
    if (!caminho) continue;
    const TSituacaoCaixa* s = saude_.FSituacao(caminho->text().toStdString());
    auto* celula = new QTableWidgetItem(s ? QString::fromStdString(s->texto) : QString());
    celula->setToolTip(celula->text());
    // A late point of sale is drawn in dark red. Cells are recreated on each call, so a point of
    // sale that is no longer late loses the colour.
    if (s && s->atrasado) celula->setForeground(QColor(0xb0, 0x00, 0x20));
    GridConexao->setItem(r, 2, celula);
  }
}

void TFrmPrincipal_Intg::PAtualizaSaude() {
  if (!vendas_) return;
  try {
    saude_.PAtualiza(*vendas_, FSelecao(), FLimiteAtraso(), FAgora());
  } catch (const std::exception& e) {
    TGenerico::PGeraLog("ERRO_VERIFICAÇÃO_BANCO: " + std::string(e.what()));
    // If the refresh fails, the previous cells, messages and icon all stay as they were.
    return;
  }
  PMostraSaude();
  // Only points of sale that newly became late are reported. Each one is logged, and shown as a
  // 15-second tray warning when the icon is visible.
  for (const TSituacaoCaixa& s : saude_.FNovosAtrasos()) {
    const std::string texto = "Caixa " + (s.numero.empty() ? s.caminho : s.numero) +
                              " atrasado: " + s.texto;
    TGenerico::PGeraLog(texto);
    if (TrayIcon->isVisible())
      TrayIcon->showMessage(QString::fromUtf8(kTituloAplicacao.data(), kTituloAplicacao.size()),
                            QString::fromStdString(texto), QSystemTrayIcon::Warning, 15000);
  }
  const bool alerta = saude_.fbAlgumAtrasado();
  // The icon is replaced only when the overall late state flips, not on every cycle.
  if (alerta != alerta_) {
    alerta_ = alerta;
    TrayIcon->setIcon(FIconeAplicacao(alerta));
  }
}

void TFrmPrincipal_Intg::PAtulizaTabelas() {
  PGravaChave(FChaveConfiguracao("TABELAS", "TODAS"),
              [this](TConfiguracao& c) { c.PGravaSelecaoTabelas(FSelecao()); });
}

bool TFrmPrincipal_Intg::fbHintLigado() const { return hintLigado_; }

void TFrmPrincipal_Intg::PLigaHint() {
  // Nothing here turns the hint off again.
  hintLigado_ = true;
  TrayIcon->setToolTip(QString::fromUtf8(kHintBandeja));
}

void TFrmPrincipal_Intg::PMostraJanela() {
  // Only the minimised bit is cleared; any other state bits, such as maximised, are kept.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void TFrmPrincipal_Intg::TrayIconActivated(QSystemTrayIcon::ActivationReason razao) {
  if (razao == QSystemTrayIcon::Trigger) {
    // The menu waits for the double-click time: opened at once, it would take the second click
    // of a double click and close again.
    cliqueBandeja_->start(QApplication::doubleClickInterval());
  } else if (razao == QSystemTrayIcon::DoubleClick) {
    cliqueBandeja_->stop();
    PopupMenu->hide();
    PMostraJanela();
  }
}

bool TFrmPrincipal_Intg::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // FormKeyDown: Enter moves on as Tab does; Escape closes the window, ending the program.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
      // Enter and Return are consumed for every filtered object, so they never reach the control
      // itself.
      focusNextChild();
      return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
      PSolicitaFechamento();
      return true;
    }
    // edtHoraKeyPress and its siblings: digits and backspace only.
    for (QLineEdit* hora : edtHoras)
      if (objeto == hora && !tecla->text().isEmpty() && tecla->key() != Qt::Key_Backspace &&
          !(tecla->text().size() == 1 && tecla->text()[0].isDigit() &&
            tecla->text()[0] <= QLatin1Char('9')))
        return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

void TFrmPrincipal_Intg::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  // Minimising sends the window to the tray; without a tray it stays in the task bar, or it could
  // never be reached again.
  if (evento->type() == QEvent::WindowStateChange && isMinimized() && fbBandeja())
    QTimer::singleShot(0, this, [this] {
      if (isMinimized()) hide();
    });
}

void TFrmPrincipal_Intg::closeEvent(QCloseEvent* evento) {
  // However the window is asked to close (the desktop, a session ending), it closes as "Sair".
  PSolicitaFechamento();
  // The close is accepted only if PSolicitaFechamento finished the shutdown. When it only marked
  // the close as pending, the event is ignored and the window closes later.
  if (encerrado_)
    evento->accept();
  else
    evento->ignore();
}
