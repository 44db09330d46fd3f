#include "engine/UMontaConexoes.h"

#include "engine/UBancoDados.h"
#include "platform/UConfiguracao.h"
#include "platform/UGenerico.h"

TSecoesIgnoradas PMontaConexoes(TBancoDados& cadastro, TBancoDados& vendas,
                                const TConfiguracao& configuracao) {
  if (cadastro.GetListaConexao().FQuantidade() == 0 ||
      vendas.GetListaConexao().FQuantidade() == 0)
    return {};
  for (int n = 0;; ++n) {
    const TDadosConexao dados = configuracao.FLeConexaoCaixa(n);
    const bool semCaminho = fbEmBranco(dados.caminho);
    // A section whose path is already registered (an earlier section, or a rerun after a point of
    // sale was added) adds nothing.
    if (!semCaminho && cadastro.FExisteConexao(dados.caminho)) continue;
    if (semCaminho || fbEmBranco(dados.usuario) || fbEmBranco(dados.senha)) {
      // The walk stops here, as the dialog and the start-up rely on; what it passes over is
      // said, so that a till left out is never left out in silence.
      TSecoesIgnoradas ignoradas = configuracao.FSecoesIgnoradas(n, dados);
      if (!ignoradas.motivo.empty()) TGenerico::PGeraLog(ignoradas.motivo);
      return ignoradas;
    }
    TGenerico::PGeraLog("Montando conexao cadastro.");
    cadastro.FCriaConexao(dados.caminho, dados.usuario, dados.senha, "");
    TGenerico::PGeraLog("Montando conexao venda.");
    vendas.FCriaConexao(dados.caminho, dados.usuario, dados.senha, "");
  }
}
