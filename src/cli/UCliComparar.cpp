/*
 * Compares chosen points of sale with the central database, table by table, and reports and
 * records what differs. FComparar checks the --tabela names and --caixa positions and connects the
 * session. Position 0 of the connection list is the central database and 1 onward are points of
 * sale. For each chosen point it opens the connection, runs TComparacaoCaixa on each table, prints
 * a line per table with differences and a summary line (or collects everything for one JSON
 * document), then closes the connection. Finally, each point's totals are stored in
 * comparacoes.txt in the log folder, which FLeUltimasComparacoes reads back.
 */
#include "cli/UCliComparar.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string_view>

#include "cli/UCliComandos.h"
#include "cli/UCliJson.h"
#include "cli/UCliSessao.h"
#include "comparacao/UComparacao.h"
#include "engine/raw_ping.h"
#include "platform/UConfiguracao.h"
#include "platform/UDataHora.h"
#include "platform/UGenerico.h"

namespace {

// One point of sale's outcome. tabelas stays empty when it could not be opened; erro set while
// acessivel is true means the comparison itself stopped.
struct TResultadoCaixa {
  std::size_t posicao = 0;
  std::string caminho;
  std::string maquina;
  bool acessivel = false;
  std::string erro;  // "" or why it could not be reached or compared
  std::vector<TResultadoTabela> tabelas;
};

// A database's error text on one line.
std::string FUmaLinha(std::string texto) {
  // Carriage returns and line feeds become spaces, so a multi-line database message keeps the
  // one-line-per-item output.
  for (char& c : texto)
    if (c == '\r' || c == '\n') c = ' ';
  return texto;
}

std::string_view FSentido(TSentidoComparacao sentido) {
  return sentido == TSentidoComparacao::Cadastro ? "servidor-caixa" : "caixa-servidor";
}

// Lists the sample keys and adds ", ..." when there are more than shown. For example, keys {"7",
// "9"} with total 5 give " (7, 9, ...)", and with total 2 give " (7, 9)".
std::string FExemplos(const std::vector<std::string>& chaves, std::size_t total) {
  if (chaves.empty()) return {};
  std::string texto = " (";
  for (std::size_t i = 0; i < chaves.size(); ++i) texto += (i ? ", " : "") + chaves[i];
  return texto + (total > chaves.size() ? ", ...)" : ")");
}

void PImprimeTabela(const TResultadoCaixa& c, const TResultadoTabela& t, bool reparar,
                    std::ostream& saida) {
  // A table with no difference and no error prints nothing; soNoCaixa is shown only in the
  // server-to-point direction.
  if (t.FDiferencas() == 0 && t.erro.empty()) return;
  saida << "[" << c.posicao << "] " << t.tabela << "  comparadas " << t.comparadas << "  faltam "
        << t.faltantes << FExemplos(t.exemplosFaltantes, t.faltantes) << "  diferentes "
        << t.diferentes << FExemplos(t.exemplosDiferentes, t.diferentes);
  if (t.sentido == TSentidoComparacao::Cadastro && t.soNoCaixa > 0)
    saida << "  só no caixa " << t.soNoCaixa << FExemplos(t.exemplosSoNoCaixa, t.soNoCaixa);
  if (reparar) saida << "  enfileiradas " << t.enfileiradas;
  if (!t.erro.empty()) saida << "  erro: " << FUmaLinha(t.erro);
  saida << '\n';
}

void PImprimeResumo(const TResultadoCaixa& c, bool reparar, std::ostream& saida) {
  saida << "[" << c.posicao << "] caixa  " << c.caminho;
  if (!c.maquina.empty()) saida << "  máquina " << c.maquina;
  // An unreachable point prints only the reason, with no totals.
  if (!c.acessivel) {
    saida << "  inacessível: " << FUmaLinha(c.erro) << '\n';
    return;
  }
  // Totals over every table compared for this point.
  std::size_t comparadas = 0, diferencas = 0, naFila = 0, enfileiradas = 0;
  for (const TResultadoTabela& t : c.tabelas) {
    comparadas += t.comparadas;
    diferencas += t.FDiferencas();
    naFila += t.naFila;
    enfileiradas += t.enfileiradas;
  }
  saida << "  tabelas " << c.tabelas.size() << "  comparadas " << comparadas << "  diferenças "
        << diferencas << "  na fila " << naFila;
  if (reparar) saida << "  enfileiradas " << enfileiradas;
  if (!c.erro.empty()) saida << "  erro: " << FUmaLinha(c.erro);
  saida << '\n';
}

std::string FJsonTexto(const std::string& texto) {
  // Empty text becomes JSON null rather than "".
  return texto.empty() ? "null" : fsJson(FUmaLinha(texto));
}

std::string FJsonLista(const std::vector<std::string>& textos) {
  std::string json = "[";
  for (std::size_t i = 0; i < textos.size(); ++i) json += (i ? ", " : "") + fsJson(textos[i]);
  return json + "]";
}

std::string FMomento() {
  // Formatted as YYYY-MM-DDTHH:MM:SS; 32 bytes is more than that needs.
  const TDataHoraPartes p = FDecodeDataHora(FAgora());
  char momento[32];
  std::snprintf(momento, sizeof momento, "%04d-%02d-%02dT%02d:%02d:%02d", p.ano, p.mes, p.dia,
                p.hora, p.minuto, p.segundo);
  return momento;
}

std::filesystem::path FArquivoComparacoes() { return TGenerico::FPastaLog() / "comparacoes.txt"; }

// Records what this run found for each point of sale it tried, keeping the others' records:
// written whole to a file of its own and renamed over the old one, so a reader never sees half.
void PGravaComparacoes(const std::vector<TResultadoCaixa>& caixas, std::ostream& erro) {
  // The previous records are loaded first, so points not compared in this run keep theirs; each
  // compared point is overwritten. completa is false when the point was unreachable, its
  // comparison stopped, or any table failed.
  std::map<std::string, TUltimaComparacao> registro = FLeUltimasComparacoes();
  const std::string momento = FMomento();
  for (const TResultadoCaixa& c : caixas) {
    TUltimaComparacao& u = registro[c.caminho];
    u.momento = momento;
    u.diferencas = 0;
    u.completa = c.acessivel && c.erro.empty();
    for (const TResultadoTabela& t : c.tabelas) {
      u.diferencas += t.FDiferencas();
      u.completa = u.completa && t.erro.empty();
    }
  }
  const std::filesystem::path arquivo = FArquivoComparacoes();
  // The process id in the name keeps two concurrent runs from writing the same temporary file.
  const std::filesystem::path temporario =
      arquivo.string() + "." + std::to_string(::getpid()) + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(arquivo.parent_path(), ec);
  {
    std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
    for (const auto& [caminho, u] : registro)
      saida << u.momento << '\t' << u.diferencas << '\t' << (u.completa ? 'S' : 'N') << '\t'
            << caminho << '\n';
    // A failed flush counts as an error, so a partial file is never renamed over the good one.
    if (!saida.flush()) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(temporario, arquivo, ec);
  // On any failure the temporary file is removed and the old file stays; this is only a warning
  // and does not change the exit status.
  if (ec) {
    std::filesystem::remove(temporario, ec);
    erro << "aviso: o resultado da comparação não pôde ser guardado em " << arquivo.string()
         << '\n';
  }
}

// One JSON document for the whole run. The top-level "diferencas" is the sum over every table of
// every point, and empty arrays are written as "[]".
void PImprimeJson(const std::vector<TResultadoCaixa>& caixas, bool reparar, std::ostream& saida) {
  const std::string momento = FMomento();
  std::size_t diferencas = 0;
  saida << "{\n  \"momento\": \"" << momento << "\",\n  \"reparar\": "
        << (reparar ? "true" : "false") << ",\n  \"caixas\": [";
  for (std::size_t k = 0; k < caixas.size(); ++k) {
    const TResultadoCaixa& c = caixas[k];
    saida << (k ? "," : "") << "\n    {\"posicao\": " << c.posicao
          << ", \"caminho\": " << fsJson(c.caminho)
          << ", \"maquina\": " << FJsonTexto(c.maquina)
          << ", \"acessivel\": " << (c.acessivel ? "true" : "false")
          << ", \"erro\": " << FJsonTexto(c.erro) << ",\n     \"tabelas\": [";
    for (std::size_t i = 0; i < c.tabelas.size(); ++i) {
      const TResultadoTabela& t = c.tabelas[i];
      diferencas += t.FDiferencas();
      saida << (i ? "," : "") << "\n      {\"tabela\": " << fsJson(t.tabela)
            << ", \"sentido\": \"" << FSentido(t.sentido) << "\", \"comparadas\": " << t.comparadas
            << ", \"faltantes\": " << t.faltantes << ", \"diferentes\": " << t.diferentes
            << ", \"soNoCaixa\": " << t.soNoCaixa << ", \"naFila\": " << t.naFila
            << ", \"enfileiradas\": " << t.enfileiradas
            << ", \"primeirasFaltantes\": " << FJsonLista(t.exemplosFaltantes)
            << ", \"primeirasDiferentes\": " << FJsonLista(t.exemplosDiferentes)
            << ", \"primeirasSoNoCaixa\": " << FJsonLista(t.exemplosSoNoCaixa)
            << ", \"erro\": " << FJsonTexto(t.erro) << "}";
    }
    saida << (c.tabelas.empty() ? "]}" : "\n     ]}");
  }
  saida << (caixas.empty() ? "]" : "\n  ]") << ",\n  \"diferencas\": " << diferencas << "\n}\n";
}

// Opens point of sale `k` as the session does, but one that cannot be had is only recorded: the
// others are still compared.
bool fbAbreCaixa(fb::Connection& conexao, TResultadoCaixa& c) {
  // When the path names a host that does not answer the check, opening is not attempted. An
  // exception from opening is recorded rather than propagated.
  const std::string host = FRetornaHost(conexao.database());
  if (!host.empty() && !FHostResponde(host)) {
    c.erro = "o computador " + host + " não responde";
    return false;
  }
  try {
    if (!conexao.isOpen()) conexao.open();
    return true;
  } catch (const std::exception& e) {
    c.erro = e.what();
    return false;
  }
}

}  // namespace

int FComparar(const TOpcoesComparar& opcoes, std::ostream& saida, std::ostream& erro) {
  std::vector<TTabelaComparada> tabelas;
  // An unknown table name is a usage error that lists the compared tables. A name given twice is
  // dropped by comparing the table pointer.
  for (const std::string& nome : opcoes.tabelas) {
    const TTabelaComparada* t = FProcuraTabelaComparada(nome);
    if (!t) {
      erro << "erro: --tabela " << nome << ": tabela que não é comparada; as comparadas são";
      for (const TTabelaComparada& c : FTabelasComparadas()) erro << ' ' << c.tabela->nome;
      erro << "\n(sincrovia-cli ajuda mostra os comandos)\n";
      return kSaidaUso;
    }
    if (std::none_of(tabelas.begin(), tabelas.end(),
                     [&](const TTabelaComparada& x) { return x.tabela == t->tabela; }))
      tabelas.push_back(*t);
  }
  // Without --tabela, every compared table is used.
  if (tabelas.empty()) tabelas.assign(FTabelasComparadas().begin(), FTabelasComparadas().end());

  TSessaoCli sessao(erro);
  if (!sessao.fbConecta(TConfiguracao::Padrao())) return kSaidaFalha;
  TListaConexao& lista = sessao.cadastro.GetListaConexao();
  // Position 0 is the central database, so the points of sale are 1..count-1.
  const std::size_t configurados = lista.FQuantidade() - 1;
  std::vector<std::size_t> posicoes;
  // Out-of-range positions are usage errors; duplicates are dropped in first-seen order. For
  // example, "--caixa 2 --caixa 2 --caixa 1" compares 2 and then 1.
  for (long n : opcoes.caixas) {
    if (n < 1 || static_cast<std::size_t>(n) > configurados) {
      erro << "erro: --caixa " << n << ": a configuração tem " << configurados
           << " caixa(s)\n(sincrovia-cli ajuda mostra os comandos)\n";
      return kSaidaUso;
    }
    const std::size_t k = static_cast<std::size_t>(n);
    if (std::find(posicoes.begin(), posicoes.end(), k) == posicoes.end()) posicoes.push_back(k);
  }
  if (opcoes.caixas.empty())
    for (std::size_t k = 1; k <= configurados; ++k) posicoes.push_back(k);
  // Reached only when no --caixa was given and the configuration has no points of sale.
  if (posicoes.empty()) {
    erro << "erro: a configuração não tem caixas para comparar\n";
    return kSaidaFalha;
  }

  fb::Connection& central = lista.FConexao(0);
  std::vector<TResultadoCaixa> caixas;
  bool falhou = false, diferente = false;
  for (std::size_t k : posicoes) {
    TResultadoCaixa c;
    c.posicao = k;
    fb::Connection& conexao = lista.FConexao(k);
    c.caminho = conexao.database();
    if (fbAbreCaixa(conexao, c)) {
      c.acessivel = true;
      TOpcoesComparacao op;
      op.reparar = opcoes.reparar;
      // Progress goes to erro and is flushed each time, keeping saida for results and JSON.
      op.progresso = [&](const TProgressoComparacao& p) {
        erro << "comparar: [" << k << "] " << p.tabela << "  " << p.linhas << " linhas  "
             << static_cast<long long>(p.linhasPorSegundo) << " linhas/s\n"
             << std::flush;
      };
      // An exception from the constructor or from one table stops this point's remaining tables
      // and goes into c.erro; tables already compared keep their results.
      try {
        TComparacaoCaixa comparacao(central, conexao, std::move(op));
        c.maquina = comparacao.FMaquina();
        for (const TTabelaComparada& t : tabelas) {
          c.tabelas.push_back(comparacao.FCompara(t));
          if (!opcoes.json) PImprimeTabela(c, c.tabelas.back(), opcoes.reparar, saida);
          if (!c.tabelas.back().erro.empty())
            erro << "erro: o caixa [" << k << "] " << c.caminho << ": a tabela " << t.tabela->nome
                 << " não pôde ser comparada: " << FUmaLinha(c.tabelas.back().erro) << '\n';
        }
      } catch (const std::exception& e) {
        c.erro = e.what();
      }
      // Closed before the next point, so at most one point's connection is open at a time.
      conexao.close();
    }
    if (!c.erro.empty() && !c.acessivel)
      erro << "erro: o caixa [" << k << "] " << c.caminho << " está inacessível: "
           << FUmaLinha(c.erro) << '\n';
    else if (!c.erro.empty())
      erro << "erro: o caixa [" << k << "] " << c.caminho << " não pôde ser comparado: "
           << FUmaLinha(c.erro) << '\n';
    // Any error makes the status a failure, which wins over differences (kSaidaDiferencas).
    falhou = falhou || !c.erro.empty();
    for (const TResultadoTabela& t : c.tabelas) {
      falhou = falhou || !t.erro.empty();
      diferente = diferente || t.FDiferencas() > 0;
    }
    if (!opcoes.json) PImprimeResumo(c, opcoes.reparar, saida);
    saida << std::flush;
    caixas.push_back(std::move(c));
  }
  // JSON is printed only after every point is done; the record file is written in both modes.
  if (opcoes.json) PImprimeJson(caixas, opcoes.reparar, saida);
  PGravaComparacoes(caixas, erro);
  return falhou ? kSaidaFalha : diferente ? kSaidaDiferencas : kSaidaSucesso;
}

// A missing file gives an empty map. A line without four fields, with an empty path or with a
// count that std::stoul cannot read is skipped. A later line for the same path overwrites an
// earlier one.
std::map<std::string, TUltimaComparacao> FLeUltimasComparacoes() {
  std::map<std::string, TUltimaComparacao> registro;
  std::ifstream entrada(FArquivoComparacoes(), std::ios::binary);
  for (std::string linha; std::getline(entrada, linha);) {
    std::istringstream campos(linha);
    TUltimaComparacao u;
    std::string diferencas, completa, caminho;
    if (!std::getline(campos, u.momento, '\t') || !std::getline(campos, diferencas, '\t') ||
        !std::getline(campos, completa, '\t') || !std::getline(campos, caminho) || caminho.empty())
      continue;
    try {
      u.diferencas = std::stoul(diferencas);
    } catch (const std::exception&) {
      continue;
    }
    u.completa = completa == "S";
    registro[caminho] = u;
  }
  return registro;
}
