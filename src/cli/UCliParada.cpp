/*
 * Blocks SIGINT and SIGTERM while the object lives and turns the first one received into a stop
 * request to the engine. A watcher thread waits for them in 100 ms steps, so the destructor can
 * end it by setting fim_ and joining.
 */
#include "cli/UCliParada.h"

#include <ctime>

#include "engine/UBancoDados.h"

TVigiaParada::TVigiaParada(TBancoDados& motor) : motor_(motor) {
  sigemptyset(&sinais_);
  sigaddset(&sinais_, SIGINT);
  sigaddset(&sinais_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &sinais_, &anterior_);
  vigia_ = std::thread([this] { PVigia(); });
}

TVigiaParada::~TVigiaParada() {
  fim_ = true;
  vigia_.join();
  // A second signal still pending keeps its default action once the work is over.
  pthread_sigmask(SIG_SETMASK, &anterior_, nullptr);
}

const char* TVigiaParada::FNomeSinal() const { return sinal_ == SIGINT ? "SIGINT" : "SIGTERM"; }

void TVigiaParada::PVigia() {
  while (!fim_) {
    timespec passo{0, 100'000'000};
    const int s = sigtimedwait(&sinais_, nullptr, &passo);
    // Only the first signal is recorded and passed on. Later ones are still taken from the pending
    // set but ignored.
    if (s > 0 && sinal_ == 0) {
      sinal_ = s;
      motor_.PFinalizar(true);
    }
  }
}
