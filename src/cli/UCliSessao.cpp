/*
 * Fills both engines from the configuration file: the central connection is entry 0, followed by
 * the point-of-sale entries. fbConecta must run first, because fbAbreCaixas walks the list it
 * built. The file is checked before any connection is attempted, so a bad file gives one message
 * and false.
 */
#include "cli/UCliSessao.h"

#include <filesystem>
#include <system_error>

#include "engine/UMontaConexoes.h"
#include "engine/UTravaFirebird.h"
#include "engine/raw_ping.h"
#include "platform/UArquivoIni.h"
#include "platform/UConfiguracao.h"

TSessaoCli::TSessaoCli(std::ostream& erro)
    : notificador(erro), cadastro(notificador), vendas(notificador), erro_(erro) {}

bool TSessaoCli::fbConecta(const TConfiguracao& configuracao, bool aindaQueFechado) {
  const std::filesystem::path arquivo = TConfiguracao::FArquivoPadrao();
  // Before the first connection: the private databases of a demo store share one lock directory
  // with every other process that opens this configuration.
  PAplicaTravaDaConfiguracao(arquivo);
  // With ec, status and exists report failures instead of throwing. A failed status reads as type
  // none, which falls through to the later checks.
  std::error_code ec;
  // A folder, a FIFO or a device would read as an empty configuration: say what it is instead.
  const auto tipo = std::filesystem::status(arquivo, ec).type();
  if (tipo != std::filesystem::file_type::regular && tipo != std::filesystem::file_type::not_found &&
      tipo != std::filesystem::file_type::none) {
    erro_ << "erro: o arquivo de configuração " << arquivo.string() << " não é um arquivo comum\n";
    return false;
  }
  if (const std::string problema = FProblemaArquivoIni(arquivo); !problema.empty()) {
    erro_ << "erro: o arquivo de configuração " << arquivo.string() << " " << problema << '\n';
    return false;
  }
  const TDadosConexao central = configuracao.FLeConexaoServidor();
  // A blank central path is reported as a missing file only when the file is absent. A file that
  // exists but lacks the path gets the "incomplete" message below.
  if (fbEmBranco(central.caminho) && !std::filesystem::exists(arquivo, ec)) {
    erro_ << "erro: o arquivo de configuração " << arquivo.string() << " não existe\n";
    return false;
  }
  if (fbEmBranco(central.caminho) || fbEmBranco(central.usuario) || fbEmBranco(central.senha)) {
    erro_ << "erro: o arquivo de configuração " << TConfiguracao::FArquivoPadrao().string()
          << " não tem a conexão central completa (seção CONEXAO: CAMINHO, USUARIO e SENHA)\n";
    return false;
  }
  // Vendas is tried only after cadastro's central connection succeeds. When cadastro fails and
  // aindaQueFechado is set, both engines register the central through the call without the final
  // true, so entry 0 exists and the points of sale can still be added and reported.
  if (!cadastro.FCriaConexao(central.caminho, central.usuario, central.senha, "ConexaoServidor",
                             true)) {
    if (!aindaQueFechado) return false;
    cadastro.FCriaConexao(central.caminho, central.usuario, central.senha, "ConexaoServidor");
    vendas.FCriaConexao(central.caminho, central.usuario, central.senha, "ConexaoServidorVend");
  } else if (!vendas.FCriaConexao(central.caminho, central.usuario, central.senha,
                                  "ConexaoServidorVend", true)) {
    return false;
  }
  // Skipped sections are only warned about here. Each is shown as the section prefix with its
  // number, then its path.
  ignoradas = PMontaConexoes(cadastro, vendas, configuracao);
  if (!ignoradas.motivo.empty()) {
    erro_ << "aviso: " << ignoradas.motivo << " (";
    for (std::size_t i = 0; i < ignoradas.caixas.size(); ++i)
      erro_ << (i ? ", " : "") << kSecaoCaixa << ignoradas.caixas[i].numero << " "
            << ignoradas.caixas[i].dados.caminho;
    erro_ << ")\n";
  }
  return true;
}

bool TSessaoCli::fbAbreCaixas() {
  const TListaConexao& lista = cadastro.GetListaConexao();
  // Entry 0 is the central database, already opened in fbConecta.
  for (std::size_t k = 1; k < lista.FQuantidade(); ++k) {
    fb::Connection& conexao = lista.FConexao(k);
    const std::string host = FRetornaHost(conexao.database());
    // An empty host skips the probe. Otherwise an unanswered probe stops the walk before open()
    // would wait long.
    if (!host.empty() && !FHostResponde(host)) {
      erro_ << "erro: o caixa [" << k << "] " << conexao.database()
            << " está inacessível (o computador " << host
            << " não responde); nenhum banco foi alterado\n";
      return false;
    }
    try {
      // Connections already open are kept. On the first failure, the ones opened before it stay
      // open.
      if (!conexao.isOpen()) conexao.open();
    } catch (const std::exception& e) {
      erro_ << "erro: o caixa [" << k << "] " << conexao.database()
            << " não pôde ser aberto; nenhum banco foi alterado\nMotivo: " << e.what() << '\n';
      return false;
    }
  }
  return true;
}
