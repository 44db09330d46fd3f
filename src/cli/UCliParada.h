#pragma once
// A stop request for the commands that change the databases' structure and capture set-up.
// SIGINT and SIGTERM are blocked in every thread from the moment the object exists (so before the
// client library starts a thread of its own, none of which may then take them) and waited for on
// a thread of its own; a signal only sets the engine's stop flag, which the work reads between
// two statements. Without this, the client library's own handler would close the attachments
// under the work, whose failures would then be logged and passed over.
#include <signal.h>

#include <atomic>
#include <thread>

class TBancoDados;

class TVigiaParada {
 public:
  explicit TVigiaParada(TBancoDados& motor);
  ~TVigiaParada();
  TVigiaParada(const TVigiaParada&) = delete;
  TVigiaParada& operator=(const TVigiaParada&) = delete;

  // The signal that asked for the stop, or 0.
  int FSinal() const { return sinal_; }
  // "SIGINT" or "SIGTERM".
  const char* FNomeSinal() const;

 private:
  void PVigia();

  TBancoDados& motor_;
  sigset_t sinais_{}, anterior_{};
  std::atomic<int> sinal_{0};
  std::atomic<bool> fim_{false};
  std::thread vigia_;
};
