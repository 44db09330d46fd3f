/*
 * Message boxes are created without a nested loop and tracked in a static list of guarded
 * pointers. The list is pruned before every count or append, so closed or deleted boxes drop out.
 * Calls from other threads are forwarded to the application's thread and block until the box is
 * shown.
 */
#include "app/UNotificadorJanela.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <vector>

#include "platform/UGenerico.h"
#include "platform/UInstanciaUnica.h"

namespace {
// The boxes now open, in the order they were shown (main thread only).
std::vector<QPointer<QMessageBox>>& FAbertas() {
  static std::vector<QPointer<QMessageBox>> abertas;
  return abertas;
}
void PPoda() {
  auto& abertas = FAbertas();
  // A box closed by OK is hidden before its deletion is processed, so it counts as closed at once.
  std::erase_if(abertas, [](const QPointer<QMessageBox>& c) { return c.isNull() || !c->isVisible(); });
}
}  // namespace

QString TNotificadorJanela::FTextoExibido(const std::string& mensagem) {
  QString texto = QString::fromStdString(mensagem);
  // "\r\n" is replaced before lone "\r"; the other order would turn "a\r\nb" into "a\n\nb".
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return texto;
}

void TNotificadorJanela::PErro(const std::string& mensagem) { PMostra(TTipo::Erro, mensagem); }

void TNotificadorJanela::PAviso(const std::string& mensagem) { PMostra(TTipo::Aviso, mensagem); }

void TNotificadorJanela::PInformacao(const std::string& mensagem) {
  PMostra(TTipo::Informacao, mensagem);
}

void TNotificadorJanela::PMostra(TTipo tipo, const std::string& mensagem) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || encerrando_) {
    TGenerico::PGeraLog(mensagem);
    return;
  }
  if (QThread::currentThread() != app->thread()) {
    // The by-reference capture holds because the calling thread blocks until the lambda has run.
    QMetaObject::invokeMethod(app, [&] { PMostra(tipo, mensagem); },
                              Qt::BlockingQueuedConnection);
    return;
  }
  const QMessageBox::Icon icone = tipo == TTipo::Erro    ? QMessageBox::Critical
                                  : tipo == TTipo::Aviso ? QMessageBox::Warning
                                                         : QMessageBox::Information;
  auto* caixa = new QMessageBox(icone,
                                QString::fromUtf8(kTituloAplicacao.data(), kTituloAplicacao.size()),
                                FTextoExibido(mensagem), QMessageBox::Ok);
  caixa->setObjectName(QStringLiteral("CaixaMensagem"));
  // Plain text, so tags or entities in a message are shown literally.
  caixa->setTextFormat(Qt::PlainText);
  caixa->setAttribute(Qt::WA_DeleteOnClose);
  caixa->setWindowModality(Qt::ApplicationModal);
  // No nested event loop: what called is free to go on, and so is whatever runs beneath it.
  caixa->show();
  caixa->raise();
  caixa->activateWindow();
  PPoda();
  FAbertas().emplace_back(caixa);
}

int TNotificadorJanela::FCaixasAbertas() {
  PPoda();
  return static_cast<int>(FAbertas().size());
}

void TNotificadorJanela::PAguardaCaixas(const std::function<bool()>& interromper) {
  while (FCaixasAbertas() > 0 && !(interromper && interromper())) {
    // Each pass handles events for up to 50 ms, then sleeps 20 ms, until the boxes are closed or
    // interromper returns true.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  PFechaCaixas();
}

void TNotificadorJanela::PFechaCaixas() {
  PPoda();
  // Closes each still-existing box from a copy of the list, then empties it.
  for (const QPointer<QMessageBox>& caixa : std::vector(FAbertas()))
    if (caixa) caixa->close();
  FAbertas().clear();
  // The boxes are deleted by the event loop; let it do so while it can.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
