#include "app/UParalelo.h"

#include <QDeadlineTimer>
#include <exception>

#include "app/UEntregaPrincipal.h"
#include "engine/UBancoDados.h"
#include "platform/TNotificador.h"
#include "platform/UGenerico.h"

TParalelo::TParalelo(TEntregaPrincipal& entrega, TNotificador& notificador,
                     std::string textoInicio, std::string textoFim)
    : entrega_(entrega),
      notificador_(notificador),
      textoInicio_(std::move(textoInicio)),
      textoFim_(std::move(textoFim)) {}

TParalelo::~TParalelo() { PLibera(); }

void TParalelo::PIniciar() {
  {
    std::lock_guard trava(guarda_);
    suspensoes_ = 0;
  }
  liberacao_.notify_all();
}

void TParalelo::PParalisar() {
  std::lock_guard trava(guarda_);
  if (suspensoes_ == 0) ++suspensoes_;
}

bool TParalelo::fbSuspenso() const {
  std::lock_guard trava(guarda_);
  return suspensoes_ > 0 && !isFinished();
}

void TParalelo::PSolicitaTermino() { termino_ = true; }

void TParalelo::PLibera() {
  PSolicitaTermino();
  {
    std::lock_guard trava(guarda_);
    liberando_ = true;
  }
  liberacao_.notify_all();
  while (!wait(QDeadlineTimer(20))) entrega_.PAtendePendentes();
}

void TParalelo::PAguardaLiberacao() {
  std::unique_lock trava(guarda_);
  liberacao_.wait(trava, [this] { return suspensoes_ == 0 || liberando_; });
}

void TParalelo::PAvisaErro(const std::string& motivo) {
  const std::string mensagem =
      "Ocorreu um erro no processo de verificação de atualizações.\rMotivo: " + motivo;
  TGenerico::PGeraLog(mensagem);
  // Shown once for a run of failures: the next box comes only after a cycle that went through.
  if (avisado_) return;
  avisado_ = true;
  // The box does not hold the worker; when the program is already closing, the log has it.
  entrega_.fbExecuta([&] { notificador_.PAviso(mensagem); });
}

void TParalelo::run() {
  PAguardaLiberacao();
  TGenerico::PGeraLog(textoInicio_);
  while (!termino_) {
    TGenerico::PGeraLog("Sincronize da trehad");
    // One fault (a point of sale restored at that moment, a network blip) must not stop every
    // later cycle of this kind: it is reported, and the next release runs a new cycle.
    bool falhou = false;
    try {
      entrega_.fbExecuta([this] { PRotina(); });
    } catch (const std::exception& e) {
      falhou = true;
      PParalisar();
      PAvisaErro(e.what());
    } catch (...) {
      falhou = true;
      PParalisar();
      PAvisaErro("erro desconhecido");
    }
    if (!falhou) avisado_ = false;
    PAguardaLiberacao();
  }
  TGenerico::PGeraLog(textoFim_);
}

TParaleloCadastros::TParaleloCadastros(TEntregaPrincipal& entrega, TNotificador& notificador,
                                       TBancoDados& motor, TCiclo ciclo)
    : TParalelo(entrega, notificador, "Execute da Cadastro trhead", "Fim Cadastro Trhead"),
      motor_(motor),
      ciclo_(std::move(ciclo)) {
  // The thread starts at once and waits at its first suspension point until released.
  start();
}

void TParaleloCadastros::PFinalizar() {
  motor_.PFinalizar(true);
  PSolicitaTermino();
}

void TParaleloCadastros::PVerificaAtualizacaoCad() {
  if (TGenerico::GetAtualizaCadastro()) ciclo_();
  PParalisar();
}

TParaleloVendas::TParaleloVendas(TEntregaPrincipal& entrega, TNotificador& notificador,
                                 TBancoDados& motor, TCiclo ciclo)
    : TParalelo(entrega, notificador, "Execute da vendas trhead", "Fim vendas Trhead"),
      motor_(motor),
      ciclo_(std::move(ciclo)) {
  // The thread starts at once and waits at its first suspension point until released.
  start();
}

void TParaleloVendas::PFinalizar() {
  motor_.PFinalizar(true);
  PSolicitaTermino();
}

void TParaleloVendas::PVerificaAtualizacaoVend() {
  if (TGenerico::GetAtualizaVendas()) ciclo_();
  PParalisar();
}
