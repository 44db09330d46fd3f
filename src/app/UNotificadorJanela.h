#pragma once
// The window's notifier: message boxes with a single OK button, error, warning or information,
// always shown on the main thread. The texts are the system's own; a lone carriage return in them
// is a line break.
//
// A box is modal to the person (no other window takes input while it is up) but does not hold the
// caller: the call returns at once and the box stays until OK. A box left open at night must not
// stop replication, and a cycle running beneath the action that opened one must go on; a call
// from a worker returns once the box is up.
//
// While the program is closing, nobody is there to click: messages then go to the activity log.
#include <QString>
#include <atomic>
#include <functional>
#include <string>

#include "platform/TNotificador.h"

class TNotificadorJanela : public TNotificador {
 public:
  void PErro(const std::string& mensagem) override;
  void PAviso(const std::string& mensagem) override;
  void PInformacao(const std::string& mensagem) override;

  void PDefineEncerrando(bool encerrando) { encerrando_ = encerrando; }

  // The text as a box shows it: every line break the message holds ("\r", "\n" or "\r\n") one
  // line break.
  static QString FTextoExibido(const std::string& mensagem);

  // How many of the boxes shown are still open (main thread).
  static int FCaixasAbertas();
  // Main thread, before or after the program's event loop (a start refused): lets events run
  // until every open box has been closed or `interromper` says to stop, then closes those left.
  static void PAguardaCaixas(const std::function<bool()>& interromper);
  // Closes every open box, as OK would.
  static void PFechaCaixas();

 private:
  enum class TTipo { Erro, Aviso, Informacao };
  void PMostra(TTipo tipo, const std::string& mensagem);
  std::atomic<bool> encerrando_{false};
};
