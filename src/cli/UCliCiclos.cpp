#include "cli/UCliCiclos.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/UCliSessao.h"
#include "engine/UBancoDados.h"
#include "platform/UConfiguracao.h"
#include "platform/UGenerico.h"

namespace {

constexpr std::chrono::seconds kIntervaloVendas{5};
// How long a stop waits for the workers; a service manager allows 10 s before it kills.
constexpr std::chrono::seconds kPrazoParada{7};

// A failure text on one line: the engine's messages separate their parts with carriage returns.
std::string FUmaLinha(std::string texto) {
  for (char& c : texto)
    if (c == '\r' || c == '\n') c = ' ';
  return texto;
}

std::string FMaquina(const TResumoCaixa& r) {
  // The queue's ECF is "0" followed by the machine number.
  return r.ecf.size() > 1 ? r.ecf.substr(1) : std::string();
}

void PImprimeResumo(const TResumoCaixa& r, std::ostream& saida) {
  saida << "[" << r.posicao << "] caixa  " << r.caminho;
  if (!FMaquina(r).empty()) saida << "  máquina " << FMaquina(r);
  if (!r.tentado)
    saida << "  não visitado: o ciclo parou antes";
  else if (!r.alcancado)
    saida << "  inacessível";
  // A cycle that ended before it could count a queue says so rather than print a 0.
  saida << "  aplicadas " << r.aplicadas << "  pendentes "
        << (r.contado ? std::to_string(r.pendentes) : std::string("?"));
  if (r.ignoradas > 0) saida << "  ignoradas " << r.ignoradas;
  if (!r.falha.empty()) saida << "  falha: " << FUmaLinha(r.falha);
  saida << '\n';
}

// True when the point of sale was worked on and nothing failed.
bool fbResumoLimpo(const TResumoCaixa& r) { return r.alcancado && r.falha.empty(); }

void PNomeiaProblema(const TResumoCaixa& r, std::ostream& erro) {
  if (!r.tentado) return;
  if (!r.alcancado)
    erro << "erro: o caixa [" << r.posicao << "] " << r.caminho
         << " está inacessível (veja o log em " << TGenerico::FPastaLog().string() << ")\n";
  else if (!r.falha.empty())
    erro << "erro: o caixa [" << r.posicao << "] " << r.caminho
         << ": uma linha da fila falhou: " << FUmaLinha(r.falha) << '\n';
}

// Runs one cycle of `motor`; an error that leaves the cycle is named and counts as a failure.
bool fbRodaCiclo(TBancoDados& motor, bool cadastros, std::ostream& erro) {
  try {
    if (cadastros)
      motor.FAtualizacoesCadastro();
    else
      motor.FAtualizacoesVenda();
    return true;
  } catch (const std::exception& e) {
    erro << "erro: o ciclo de " << (cadastros ? "cadastros" : "vendas") << " parou: " << e.what()
         << '\n';
    return false;
  }
}

int FUmCiclo(bool cadastros, std::ostream& saida, std::ostream& erro) {
  TSessaoCli sessao(erro);
  if (!sessao.fbConecta(TConfiguracao::Padrao())) return 1;
  TBancoDados& motor = cadastros ? sessao.cadastro : sessao.vendas;
  // A till whose section is passed over has sales that this cycle cannot fetch.
  bool limpo = fbRodaCiclo(motor, cadastros, erro) && sessao.ignoradas.caixas.empty();
  if (!motor.GetFalhaServidor().empty()) {
    erro << "erro: o servidor " << motor.GetListaConexao().FConexao(0).database()
         << " não pôde ser usado: " << FUmaLinha(motor.GetFalhaServidor()) << '\n';
    limpo = false;
  }
  std::size_t aplicadas = 0, pendentes = 0;
  for (const TResumoCaixa& r : motor.GetResumoCiclo()) {
    PImprimeResumo(r, saida);
    PNomeiaProblema(r, erro);
    limpo = limpo && fbResumoLimpo(r);
    aplicadas += r.aplicadas;
    pendentes += r.pendentes;
  }
  // Every configured point of sale must have been accounted for.
  const std::size_t caixas = motor.GetListaConexao().FQuantidade() - 1;
  if (motor.GetResumoCiclo().size() < caixas) {
    erro << "erro: o ciclo não chegou a todos os " << caixas << " caixa(s) configurados\n";
    limpo = false;
  }
  saida << (cadastros ? "cadastros" : "vendas") << ": aplicadas " << aplicadas << ", pendentes "
        << pendentes << '\n';
  return limpo ? 0 : 1;
}

// Waits for SIGINT or SIGTERM on a thread of its own while both are blocked everywhere else, so
// no handler (ours or a library's) runs inside a database call: the signal only sets the stop flag
// of every engine registered and wakes the waits.
class TVigiaSinais {
 public:
  TVigiaSinais() {
    sigemptyset(&sinais_);
    sigaddset(&sinais_, SIGINT);
    sigaddset(&sinais_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais_, &anterior_);
    vigia_ = std::thread([this] { PVigia(); });
  }
  ~TVigiaSinais() {
    {
      std::lock_guard<std::mutex> trava(mutex_);
      fim_ = true;
    }
    vigia_.join();
    // A signal that arrived after the loop ended is not lost to the default action: it was
    // consumed by the watcher or is still pending, and the process is ending anyway.
    pthread_sigmask(SIG_SETMASK, &anterior_, nullptr);
  }

  // `motor` is stopped with the others; at once if the stop was already asked for.
  void PRegistra(TBancoDados& motor) {
    std::lock_guard<std::mutex> trava(mutex_);
    motores_.push_back(&motor);
    motor.PFinalizar(sinal_ != 0);
  }
  // Waits up to `tempo`; true when a stop was asked for.
  bool fbEspera(std::chrono::milliseconds tempo) {
    std::unique_lock<std::mutex> trava(mutex_);
    cv_.wait_for(trava, tempo, [this] { return sinal_ != 0; });
    return sinal_ != 0;
  }
  int FSinal() {
    std::lock_guard<std::mutex> trava(mutex_);
    return sinal_;
  }

 private:
  void PVigia() {
    for (;;) {
      timespec passo{0, 200'000'000};
      const int s = sigtimedwait(&sinais_, nullptr, &passo);
      std::lock_guard<std::mutex> trava(mutex_);
      if (s > 0 && sinal_ == 0) {
        sinal_ = s;
        for (TBancoDados* m : motores_) m->PFinalizar(true);
        cv_.notify_all();
      }
      if (fim_) return;
    }
  }

  sigset_t sinais_{}, anterior_{};
  std::mutex mutex_;
  std::condition_variable cv_;
  int sinal_ = 0;
  bool fim_ = false;
  std::vector<TBancoDados*> motores_;
  std::thread vigia_;
};

// The output of executar, shared by its workers: each cycle's lines are written whole.
struct TSaidaComum {
  TSaidaComum(std::ostream& s, std::ostream& e) : saida(s), erro(e) {}
  std::ostream& saida;
  std::ostream& erro;
  std::mutex mutex;
  std::atomic<std::size_t> total{0};
};

// One loop of executar: a cycle of `motor` every `intervalo`, counted from the start of the last
// one, until the stop. `posicoes` gives the configuration's position of each of the engine's
// points of sale (its entry k at posicoes[k - 1]), so that each is named as the cycle commands
// name it. What is said about the central database and each point of sale is said again only
// when it changes, so that a till that stays unreachable or keeps failing on the same row is
// reported once, not every cycle.
void PLacoExecutar(TBancoDados& motor, bool cadastros, std::chrono::milliseconds intervalo,
                   const std::vector<std::size_t>& posicoes, TVigiaSinais& vigia,
                   TSaidaComum& comum) {
  std::map<std::size_t, std::string> ultimoEstado;
  while (vigia.FSinal() == 0) {
    const auto inicio = std::chrono::steady_clock::now();
    std::ostringstream saida, erro;
    fb::Connection& central = motor.GetListaConexao().FConexao(0);
    bool rodou = false;
    if (!central.isOpen() || !FVerificaBancoOnline(central)) {
      try {
        central.close();
        central.open();
      } catch (const std::exception& e) {
        const std::string estado = std::string("central: ") + e.what();
        if (ultimoEstado[0] != estado)
          erro << "erro: o servidor " << central.database() << " está inacessível: " << e.what()
               << '\n';
        ultimoEstado[0] = estado;
      }
    }
    if (central.isOpen()) {
      fbRodaCiclo(motor, cadastros, erro);
      rodou = true;
    }
    if (rodou && motor.GetFalhaServidor() != ultimoEstado[0]) {
      if (!motor.GetFalhaServidor().empty())
        erro << "erro: o servidor " << central.database()
             << " não pôde ser usado: " << FUmaLinha(motor.GetFalhaServidor()) << '\n';
      ultimoEstado[0] = motor.GetFalhaServidor();
    }
    for (TResumoCaixa r : rodou ? motor.GetResumoCiclo() : std::vector<TResumoCaixa>{}) {
      // A stop ends the cycle under way; the points of sale it had not got to have nothing new.
      if (!r.tentado) continue;
      if (r.posicao >= 1 && r.posicao <= posicoes.size()) r.posicao = posicoes[r.posicao - 1];
      comum.total += r.aplicadas;
      const std::string estado = !r.alcancado ? "inacessível" : r.falha;
      const bool mudou = ultimoEstado[r.posicao] != estado;
      ultimoEstado[r.posicao] = estado;
      if (r.aplicadas > 0 || mudou) {
        if (cadastros) saida << "cadastros ";
        PImprimeResumo(r, saida);
      }
      if (mudou) PNomeiaProblema(r, erro);
    }
    {
      std::lock_guard<std::mutex> trava(comum.mutex);
      comum.saida << saida.str() << std::flush;
      comum.erro << erro.str() << std::flush;
    }
    // A sale waits for at most one interval plus its own cycle; a cycle that took longer is
    // followed at once.
    const auto decorrido = std::chrono::steady_clock::now() - inicio;
    if (decorrido < intervalo)
      vigia.fbEspera(std::chrono::ceil<std::chrono::milliseconds>(intervalo - decorrido));
  }
}

// A worker of executar: an engine of its own, with its own connections, run on a thread of its own.
struct TTrabalhador {
  std::unique_ptr<TBancoDados> motor;  // null for the master-data worker, which uses the session's
  std::vector<std::size_t> posicoes;
  std::thread linha;
  std::atomic<bool> terminou{false};
};

}  // namespace

int FSincronizaCadastros(std::ostream& saida, std::ostream& erro) {
  return FUmCiclo(true, saida, erro);
}

int FSincronizaVendas(std::ostream& saida, std::ostream& erro) {
  return FUmCiclo(false, saida, erro);
}

int FExecutaContinuo(std::ostream& saida, std::ostream& erro, int minutosCadastros) {
  TSessaoCli sessao(erro);
  // Signals are taken over before the first connection, so that no thread of the client library
  // is ever left to receive one.
  TVigiaSinais vigia;
  if (!sessao.fbConecta(TConfiguracao::Padrao())) return 1;
  const TListaConexao& lista = sessao.vendas.GetListaConexao();
  const std::size_t caixas = lista.FQuantidade() - 1;

  // One worker per point of sale, each with its own connection to the central database and to its
  // till, so that a slow, silent or blocked till, or the wait before each stock movement, never
  // holds back another's rows.
  std::vector<std::unique_ptr<TTrabalhador>> trabalhadores;
  for (std::size_t k = 1; k <= caixas; ++k) {
    auto t = std::make_unique<TTrabalhador>();
    t->motor = std::make_unique<TBancoDados>(sessao.notificador);
    for (std::size_t entrada : {std::size_t{0}, k}) {
      const fb::Connection& original = lista.FConexao(entrada);
      t->motor->GetListaConexao().PAdiciona(
          std::make_unique<fb::Connection>(original.settings(), original.name()));
    }
    t->posicoes = {k};
    trabalhadores.push_back(std::move(t));
  }
  // The session's sales engine is not used by the loop: its central connection goes.
  lista.FConexao(0).close();
  if (minutosCadastros > 0) {
    auto t = std::make_unique<TTrabalhador>();
    for (std::size_t k = 1; k <= caixas; ++k) t->posicoes.push_back(k);
    trabalhadores.push_back(std::move(t));
  }

  TSaidaComum comum(saida, erro);
  {
    std::lock_guard<std::mutex> trava(comum.mutex);
    saida << "executar: um ciclo de vendas a cada " << kIntervaloVendas.count() << " s, "
          << caixas << " caixa(s) em paralelo";
    if (minutosCadastros > 0)
      saida << "; um ciclo de cadastros a cada " << minutosCadastros << " min";
    saida << "; SIGINT ou SIGTERM para parar\n" << std::flush;
  }
  std::mutex mutexFim;
  std::condition_variable cvFim;
  for (auto& t : trabalhadores) {
    TBancoDados& motor = t->motor ? *t->motor : sessao.cadastro;
    const bool cadastros = !t->motor;
    vigia.PRegistra(motor);
    TTrabalhador* eu = t.get();
    eu->linha = std::thread([&, eu, cadastros] {
      const std::chrono::milliseconds intervalo =
          cadastros ? std::chrono::milliseconds(std::chrono::minutes(minutosCadastros))
                    : std::chrono::milliseconds(kIntervaloVendas);
      try {
        PLacoExecutar(cadastros ? sessao.cadastro : *eu->motor, cadastros, intervalo, eu->posicoes,
                      vigia, comum);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> trava(comum.mutex);
        comum.erro << "erro: um trabalhador parou: " << e.what() << '\n' << std::flush;
      }
      TBancoDados& m = cadastros ? sessao.cadastro : *eu->motor;
      for (std::size_t k = 0; k < m.GetListaConexao().FQuantidade(); ++k)
        m.GetListaConexao().FConexao(k).close();
      {
        std::lock_guard<std::mutex> trava(mutexFim);
        eu->terminou = true;
      }
      cvFim.notify_all();
    });
  }

  while (!vigia.fbEspera(std::chrono::hours(1))) {
  }
  // Every worker ends its cycle before its next row; one held by a till that does not answer is
  // not waited for beyond what a service manager allows for a stop: its transactions, never
  // committed, go with the process, and their rows stay queued.
  const auto todos = [&] {
    for (const auto& t : trabalhadores)
      if (!t->terminou) return false;
    return true;
  };
  bool terminaram;
  {
    std::unique_lock<std::mutex> trava(mutexFim);
    terminaram = cvFim.wait_for(trava, kPrazoParada, todos);
  }
  const char* nomeSinal = vigia.FSinal() == SIGINT ? "SIGINT" : "SIGTERM";
  if (!terminaram) {
    std::size_t ocupados = 0;
    for (const auto& t : trabalhadores) ocupados += t->terminou ? 0 : 1;
    std::lock_guard<std::mutex> trava(comum.mutex);
    saida << "executar: parado por " << nomeSinal << "; " << comum.total
          << " linha(s) aplicada(s); " << ocupados
          << " trabalhador(es) preso(s) num banco que não responde: suas linhas continuam na fila\n"
          << std::flush;
    erro << std::flush;
    std::_Exit(0);
  }
  for (auto& t : trabalhadores) t->linha.join();
  saida << "executar: parado por " << nomeSinal << "; " << comum.total
        << " linha(s) aplicada(s)\n";
  return 0;
}
