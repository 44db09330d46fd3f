/*
 * Keeps the log folder override, the entry clock and the warning callback in file-level state
 * behind one mutex. PGeraLog copies the clock under the lock, writes the entry through a new
 * TLogAtividade with the lock released, then locks again to decide whether a failure is reported.
 */
#include "platform/UGenerico.h"

#include <iostream>
#include <mutex>
#include <optional>

#include "platform/UConfiguracao.h"
#include "platform/UPastaPrograma.h"

namespace {
std::mutex guarda;
std::optional<std::filesystem::path> pastaLog;
TLogAtividade::TRelogio relogio = FAgora;
std::function<void(const std::string&)> avisoLog;
// A failed write was told and no entry has been written since.
bool falhaAvisada = false;
}  // namespace

void TGenerico::PGeraLog(std::string_view mensagem) noexcept {
  try {
    TLogAtividade::TRelogio relogioAtual;
    {
      std::lock_guard trava(guarda);
      relogioAtual = relogio;
    }
    const std::filesystem::path pasta = FPastaLog();
    // The write runs without the mutex held, so a slow or stuck log file never blocks the setters.
    const bool gravado = TLogAtividade(pasta, std::move(relogioAtual)).fbGrava(mensagem);
    std::function<void(const std::string&)> aviso;
    {
      std::lock_guard trava(guarda);
      // A written entry clears the flag; a failure already reported keeps it set, so a run of
      // failures yields one warning.
      if (gravado || falhaAvisada) {
        falhaAvisada = !gravado && falhaAvisada;
        return;
      }
      falhaAvisada = true;
      aviso = avisoLog;
    }
    const std::string texto = "aviso: o log de atividades em " + pasta.string() +
                              " não pôde ser gravado (disco cheio ou sem permissão); as entradas "
                              "se perdem até que volte a ser gravado, e a replicação continua";
    // The warning runs after the lock is released, so a callback that calls PDefineAvisoLog or
    // PGeraLog does not deadlock on the non-recursive mutex.
    if (aviso)
      aviso(texto);
    else
      std::cerr << texto << std::endl;
  } catch (...) {
    // Never reaches the caller (see the header).
  }
}

bool TGenerico::GetAtualizaCadastro() { return TConfiguracao::Padrao().GetAtualizaCadastro(); }

bool TGenerico::GetAtualizaVendas() { return TConfiguracao::Padrao().GetAtualizaVendas(); }

std::filesystem::path TGenerico::FPastaLog() {
  {
    std::lock_guard trava(guarda);
    if (pastaLog) return *pastaLog;
  }
  // The default is rebuilt on each call, so it follows whatever FPastaEstado returns at that
  // moment.
  return FPastaEstado() / kPastaLog;
}

void TGenerico::PDefinePastaLog(std::filesystem::path pasta) {
  std::lock_guard trava(guarda);
  if (pasta.empty())
    pastaLog.reset();
  else
    pastaLog = std::move(pasta);
}

void TGenerico::PDefineRelogio(TLogAtividade::TRelogio novo) {
  std::lock_guard trava(guarda);
  relogio = novo ? std::move(novo) : TLogAtividade::TRelogio(FAgora);
}

void TGenerico::PDefineAvisoLog(std::function<void(const std::string&)> aviso) {
  std::lock_guard trava(guarda);
  avisoLog = std::move(aviso);
}
