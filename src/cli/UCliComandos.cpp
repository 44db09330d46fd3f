/*
 * Parses the tool's command line and runs one command from a fixed table. FExecutaCli makes two
 * passes over the words. The first splits "--opcao=valor" into two words. The second takes a
 * global --ini, checks each known option against its limits into TArgumentos, picks the first bare
 * word as the command and keeps later bare words as positionals. Only after the whole walk are
 * help, the command's positional count, its allowed options and the simular rules checked. Its
 * executa function then runs, and an exception becomes the failure status. The database commands
 * open a TSessaoCli under a TVigiaParada, so a stop signal is seen between steps.
 */
#include "cli/UCliComandos.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <string_view>

#include "cli/UCliCiclos.h"
#include "cli/UCliComparar.h"
#include "cli/UCliDemo.h"
#include "cli/UCliParada.h"
#include "cli/UCliSessao.h"
#include "cli/UCliSimulador.h"
#include "cli/UCliStatus.h"
#include "cli/UCliVerificacao.h"
#include "engine/UCapturaTabelas.h"
#include "platform/UConfiguracao.h"
#include "platform/UGenerico.h"

namespace {

// An option of a command: a flag, or one taking a whole number within limits.
struct TOpcaoCli {
  // Used as the key that FProcuraOpcao matches exactly, including the leading "--".
  std::string_view nome;
  // When true, the next word must be a whole number within minimo..maximo; when false and texto is
  // false, the option is a flag.
  bool numero;
  long minimo = 0, maximo = 0;
  // Its value is stored as given in valores, with no range check; only an empty value is refused.
  bool texto = false;  // takes a text value
};

// The only options the parser knows; any other word starting with '-' is a usage error. "--ini" is
// listed as a flag, but FExecutaCli tests its name before the option kinds, so it takes a file
// path and never reaches TArgumentos.
constexpr std::array<TOpcaoCli, 10> kOpcoes = {{
    {"--caixas", true, 1, kMaximoCaixasDemo},
    {"--substituir", false},
    {"--json", false},
    {"--atraso-maximo", true, 0, 10'000'000},
    {"--vendas", true, 1, 1'000'000},
    {"--caixa", true, 1, 999},
    {"--cadastros", true, 1, 1'000'000},
    {"--ini", false},  // global, handled apart
    {"--tabela", false, 0, 0, true},
    {"--reparar", false},
}};

// Linear search for an exact match; a word still holding "=value" is not found, which is why the
// first pass splits first.
const TOpcaoCli* FProcuraOpcao(std::string_view nome) {
  for (const TOpcaoCli& o : kOpcoes)
    if (o.nome == nome) return &o;
  return nullptr;
}

// What the parser collected for the chosen command. opcoes keeps only the last number of a
// repeated option, while valores keeps them all. For example, "--caixa 2 --caixa 3" gives
// opcoes["--caixa"] = 3 and valores["--caixa"] = {"2", "3"}. std::less<> lets both maps be
// searched by string_view without building a string.
struct TArgumentos {
  std::vector<std::string> posicionais;
  std::map<std::string, long, std::less<>> opcoes;  // flags hold 1
  // Every value given to an option that takes one, in order (an option may be repeated).
  std::map<std::string, std::vector<std::string>, std::less<>> valores;

  bool fbTem(std::string_view nome) const { return opcoes.find(nome) != opcoes.end(); }
  // Returns padrao when the option was not given; a flag reads 1.
  long FNumero(std::string_view nome, long padrao) const {
    const auto it = opcoes.find(nome);
    return it == opcoes.end() ? padrao : it->second;
  }
};

// One row of the command table. The command runs only when exactly posicionais positional words
// were given and every option used is in opcoes.
struct TComando {
  std::string_view nome;
  std::string_view uso;
  std::string_view ajuda;
  std::size_t posicionais;  // how many positional arguments it takes
  std::vector<std::string_view> opcoes;
  std::function<int(const TArgumentos&, std::ostream&, std::ostream&)> executa;
};

const char* FLado(bool servidor) { return servidor ? "no servidor" : "nos caixas"; }

// The capture rule on one side, then a look at what it left: a set-up that stopped, or queue objects
// that its statements failed to create (those failures are only logged), is a failure; a captured
// table left without its triggers is named as a warning. Each database that was left as it was is
// named with the step it had reached.
bool fbCaptura(TSessaoCli& sessao, const TSelecaoTabelas& selecao, bool servidor,
               std::ostream& erro) {
  // Databases in the list are addressed by position k, which is also the number printed in
  // brackets.
  TListaConexao& lista = sessao.cadastro.GetListaConexao();
  // A stop already requested skips this side entirely, so no database of it is touched.
  if (sessao.cadastro.GetFinalizar()) {
    erro << "não feito: captura " << FLado(servidor) << " (interrompido a pedido)\n";
    return false;
  }
  const TResultadoCaptura resultado = FAplicaCapturaDetalhada(sessao.cadastro, selecao, servidor);
  if (!resultado.iniciada) {
    erro << "erro: a captura " << FLado(servidor)
         << " não foi configurada: um caixa está inacessível ou houve um aviso acima (veja o log "
            "em "
         << TGenerico::FPastaLog().string() << ")\n";
    return false;
  }
  // Each database the capture left as it was is named. Missing objects are looked up only when the
  // run was not stopped and the connection is still open, since a stopped step is expected to
  // leave them missing.
  for (const auto& [k, passo] : resultado.pendentes) {
    fb::Connection& conexao = lista.FConexao(k);
    erro << "não feito: captura do banco [" << k << "] " << conexao.database() << ": " << passo
         << "; o banco ficou como estava\n";
    if (resultado.parada || !conexao.isOpen()) continue;
    for (const std::string& falta : FObjetosCapturaFaltantes(conexao))
      erro << "erro: falta " << falta << " no banco [" << k << "] " << conexao.database()
           << " (veja o log em " << TGenerico::FPastaLog().string() << ")\n";
  }
  // Starts from the result's own verdict; each missing object in a finished database turns it
  // false. Tables without triggers are only warned about and do not change it.
  bool completa = resultado.fbCompleta();
  for (const std::size_t k : resultado.feitos) {
    fb::Connection& conexao = lista.FConexao(k);
    if (!conexao.isOpen()) continue;
    for (const std::string& falta : FObjetosCapturaFaltantes(conexao)) {
      erro << "erro: falta " << falta << " no banco [" << k << "] " << conexao.database()
           << " (veja o log em " << TGenerico::FPastaLog().string() << ")\n";
      completa = false;
    }
    for (const std::string& tabela : FTabelasSemGatilhos(conexao, selecao, servidor))
      erro << "aviso: a tabela " << tabela << " do banco [" << k << "] " << conexao.database()
           << " está selecionada mas não tem os gatilhos de captura (sem chave primária?)\n";
  }
  return completa;
}

// The last word of a command that a stop request ended.
void PInformaParada(const TVigiaParada& vigia, std::ostream& erro) {
  erro << "interrompido por " << vigia.FNomeSinal()
       << ": cada banco ficou válido; rode o comando de novo para completar o que não foi feito\n";
}

// Order matters: central connection, then the points of sale, then structure, then capture on the
// server and then on the points of sale. Capture is tried even after a structure error; a stop
// request makes fbCaptura return at once.
int FAtualizarBancos(const TArgumentos&, std::ostream& saida, std::ostream& erro) {
  TSessaoCli sessao(erro);
  TVigiaParada vigia(sessao.cadastro);
  if (!sessao.fbConecta(TConfiguracao::Padrao())) return kSaidaFalha;
  if (!sessao.fbAbreCaixas()) return kSaidaFalha;
  const bool estrutura = sessao.cadastro.FAtualizaBancoDeDados();
  TListaConexao& lista = sessao.cadastro.GetListaConexao();
  // Holds the position where the stop hit; that database and every later one are reported. For
  // example, a stop at 1 among 3 databases names [1] as interrupted between two tables, and [2] as
  // not done.
  if (const auto parada = sessao.cadastro.GetParadaEstrutura()) {
    for (std::size_t k = *parada; k < lista.FQuantidade(); ++k)
      erro << "não feito: estrutura do banco [" << k << "] " << lista.FConexao(k).database()
           << (k == *parada ? " (interrompida entre duas tabelas)" : "") << '\n';
  } else if (!estrutura) {
    erro << "erro: a estrutura de um dos bancos não pôde ser atualizada (veja o log em "
         << TGenerico::FPastaLog().string() << ")\n";
  }
  const TSelecaoTabelas selecao = TConfiguracao::Padrao().FLeSelecaoTabelas();
  const bool central = fbCaptura(sessao, selecao, true, erro);
  const bool caixas = fbCaptura(sessao, selecao, false, erro);
  // Read after both capture steps, so a signal during either one makes the exit status a failure
  // even if both report configured.
  const bool parado = vigia.FSinal() != 0;
  saida << "estrutura: "
        << (sessao.cadastro.GetParadaEstrutura() ? "interrompida"
                                                 : estrutura ? "atualizada" : "com erro")
        << "; captura no servidor: " << (central ? "configurada" : "não configurada")
        << "; captura nos caixas: " << (caixas ? "configurada" : "não configurada") << '\n';
  if (parado) PInformaParada(vigia, erro);
  return estrutura && central && caixas && !parado ? kSaidaSucesso : kSaidaFalha;
}

// The capture half of FAtualizarBancos, without the structure step.
int FConfigurarCaptura(const TArgumentos&, std::ostream& saida, std::ostream& erro) {
  TSessaoCli sessao(erro);
  TVigiaParada vigia(sessao.cadastro);
  if (!sessao.fbConecta(TConfiguracao::Padrao())) return kSaidaFalha;
  const TSelecaoTabelas selecao = TConfiguracao::Padrao().FLeSelecaoTabelas();
  const bool central = fbCaptura(sessao, selecao, true, erro);
  const bool caixas = fbCaptura(sessao, selecao, false, erro);
  const bool parado = vigia.FSinal() != 0;
  saida << "captura no servidor: " << (central ? "configurada" : "não configurada")
        << "; captura nos caixas: " << (caixas ? "configurada" : "não configurada") << '\n';
  if (parado) PInformaParada(vigia, erro);
  return central && caixas && !parado ? kSaidaSucesso : kSaidaFalha;
}

int FStatus(const TArgumentos& a, std::ostream& saida, std::ostream& erro) {
  TSessaoCli sessao(erro);
  if (!sessao.fbConecta(TConfiguracao::Padrao(), true)) return kSaidaFalha;
  TOpcoesStatus opcoes;
  opcoes.json = a.fbTem("--json");
  // Left at the TOpcoesStatus default unless the option was given; the parser's limit of
  // 10,000,000 keeps the cast within int.
  if (a.fbTem("--atraso-maximo"))
    opcoes.atrasoMaximoMinutos = static_cast<int>(a.FNumero("--atraso-maximo", 0));
  return FExecutaStatus(sessao, opcoes, saida, erro);
}

int FCompararCmd(const TArgumentos& a, std::ostream& saida, std::ostream& erro) {
  TOpcoesComparar opcoes;
  // Read from valores so every repeated --caixa counts. Each value already passed the parser's
  // number check (1 to 999), so std::stol cannot fail here; range and duplicates are handled by
  // FComparar.
  if (const auto it = a.valores.find("--caixa"); it != a.valores.end())
    for (const std::string& n : it->second) opcoes.caixas.push_back(std::stol(n));
  if (const auto it = a.valores.find("--tabela"); it != a.valores.end()) opcoes.tabelas = it->second;
  opcoes.reparar = a.fbTem("--reparar");
  opcoes.json = a.fbTem("--json");
  return FComparar(opcoes, saida, erro);
}

int FCriarDemo(const TArgumentos& a, std::ostream& saida, std::ostream& erro) {
  // at(0) always exists, because FExecutaCli refuses criar-demo unless exactly one positional was
  // given. Without --caixas, 2 points of sale are created.
  return FCriaDemo({a.posicionais.at(0), static_cast<int>(a.FNumero("--caixas", 2)),
                    a.fbTem("--substituir")},
                   saida, erro);
}

int FSimular(const TArgumentos& a, std::ostream& saida, std::ostream& erro) {
  TOpcoesSimulacao opcoes;
  // An absent option reads 0. FExecutaCli has already required --vendas or --cadastros, and
  // --caixa only together with --vendas.
  opcoes.vendas = static_cast<int>(a.FNumero("--vendas", 0));
  opcoes.cadastros = static_cast<int>(a.FNumero("--cadastros", 0));
  opcoes.caixa = static_cast<int>(a.FNumero("--caixa", 0));
  return FSimula(opcoes, saida, erro);
}

const std::vector<TComando>& FComandos() {
  // Built once, on the first call; the order here is the order shown by PAjuda. The lambdas adapt
  // cycle functions that take no TArgumentos.
  static const std::vector<TComando> comandos = {
      {"criar-demo", "criar-demo PASTA [--caixas N] [--substituir]",
       "cria uma loja de demonstração (servidor e N caixas, padrão 2) na PASTA e o arquivo de "
       "configuração",
       1, {"--caixas", "--substituir"}, FCriarDemo},
      {"atualizar-bancos", "atualizar-bancos",
       "atualiza a estrutura de todos os bancos configurados e configura a captura; SIGINT ou "
       "SIGTERM param entre dois comandos, cada banco válido, e a saída (1) diz o que não foi feito",
       0, {},
       FAtualizarBancos},
      {"configurar-captura", "configurar-captura",
       "configura a fila e os gatilhos de captura conforme as tabelas selecionadas", 0, {},
       FConfigurarCaptura},
      {"status", "status [--json] [--atraso-maximo MINUTOS]",
       "mostra cada banco configurado: acesso, máquina, tabelas, captura, fila pendente e a idade "
       "da linha mais antiga que um ciclo transporta; --json: um documento JSON para monitores; "
       "--atraso-maximo: sai com 3 se uma fila tem linha mais antiga que MINUTOS, um caixa está "
       "inacessível ou fora da configuração lida, um banco tem transação em limbo ou não captura "
       "todas as tabelas selecionadas (gatilhos, tabelas do catálogo, PARATLM.INTEGGERALECF)",
       0, {"--json", "--atraso-maximo"}, FStatus},
      {"sincronizar-cadastros", "sincronizar-cadastros",
       "um ciclo de cadastros: a fila do servidor aplicada aos caixas; uma linha por caixa "
       "(aplicadas, pendentes, a linha que falhou)",
       0, {}, [](const TArgumentos&, std::ostream& s, std::ostream& e) {
         return FSincronizaCadastros(s, e);
       }},
      {"sincronizar-vendas", "sincronizar-vendas",
       "um ciclo de vendas: a fila de cada caixa aplicada ao servidor; uma linha por caixa "
       "(aplicadas, pendentes, a linha que falhou)",
       0, {}, [](const TArgumentos&, std::ostream& s, std::ostream& e) {
         return FSincronizaVendas(s, e);
       }},
      {"executar", "executar [--cadastros MINUTOS]",
       "um ciclo de vendas a cada 5 s para cada caixa, cada um num trabalhador próprio com suas "
       "conexões, até SIGINT ou SIGTERM, que param na próxima linha sem deixar transação aberta; "
       "--cadastros: também um ciclo de cadastros a cada MINUTOS",
       0, {"--cadastros"}, [](const TArgumentos& a, std::ostream& s, std::ostream& e) {
         // Without --cadastros this passes 0, which per FExecutaContinuo's contract means no
         // master-data worker.
         return FExecutaContinuo(s, e, static_cast<int>(a.FNumero("--cadastros", 0)));
       }},
      {"simular", "simular [--vendas N [--caixa K]] [--cadastros N]",
       "simula a loja: registra N vendas completas nos caixas (pedido, itens, encerramento, "
       "movimento de estoque), em rodízio ou só no caixa K da configuração; altera N produtos no "
       "servidor",
       0, {"--vendas", "--caixa", "--cadastros"}, FSimular},
      {"comparar", "comparar [--caixa N]... [--tabela T]... [--reparar] [--json]",
       "compara cada caixa (ou os caixas N da configuração) com o servidor: os cadastros do "
       "servidor nos caixas e as vendas de cada caixa no servidor, linha a linha e sem travar "
       "nada; uma linha por caixa e tabela com diferenças; --reparar: enfileira cada linha "
       "faltante ou diferente na origem para o próximo ciclo; sai com 4 se há diferenças",
       0, {"--caixa", "--tabela", "--reparar", "--json"}, FCompararCmd},
  };
  return comandos;
}

// "ajuda" is printed by hand because it is not a table entry; the parser recognizes it only before
// a command is chosen.
void PAjuda(std::ostream& saida) {
  saida << "uso: sincrovia-cli [--ini ARQUIVO] COMANDO [ARGUMENTOS]\n\n"
           "Sem --ini, usa VeltrixIntegracao.ini na pasta do programa ou, quando o programa está "
           "numa pasta do sistema (/usr/bin), em $XDG_CONFIG_HOME/sincrovia; status mostra qual.\n\n"
           "comandos:\n";
  for (const TComando& c : FComandos())
    saida << "  " << c.uso << "\n      " << c.ajuda << '\n';
  saida << "  ajuda\n      mostra esta ajuda\n\n"
           "saída: 0 sucesso; 1 falha (um banco inacessível, uma linha que falhou); 2 uso "
           "incorreto; 3 atraso encontrado por status --atraso-maximo; 4 diferenças encontradas por "
           "comparar\n";
}

// Each usage error names the mistake on erro and yields kSaidaUso.
int FErroUso(std::ostream& erro, const std::string& mensagem) {
  erro << "erro: " << mensagem << "\n(sincrovia-cli ajuda mostra os comandos)\n";
  return kSaidaUso;
}

}  // namespace

int FExecutaCli(const std::vector<std::string>& argumentos, std::ostream& saida,
                std::ostream& erro) {
  const TComando* comando = nullptr;
  bool pediuAjuda = false;
  TArgumentos args;
  // "--opcao valor" and "--opcao=valor" are the same.
  std::vector<std::string> lista;
  // First pass: only options that take a value (number, text or --ini) are split, at the first
  // '='. "--caixas=3" becomes "--caixas" and "3", and "--tabela=A=B" gives the value "A=B". A flag
  // written as "--json=1" stays whole and is later refused as unknown.
  for (const std::string& a : argumentos) {
    const auto igual = a.find('=');
    const TOpcaoCli* opcao =
        a.starts_with("--") && igual != std::string::npos ? FProcuraOpcao(a.substr(0, igual)) : nullptr;
    if (opcao && (opcao->numero || opcao->texto || opcao->nome == "--ini")) {
      lista.push_back(a.substr(0, igual));
      lista.push_back(a.substr(igual + 1));
    } else {
      lista.push_back(a);
    }
  }
  // Second pass: the order of tests matters. --ini comes before the option kinds, help words come
  // before the unknown-option test, and "ajuda" counts as help only while no command is chosen;
  // afterwards it is a positional.
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const std::string& a = lista[i];
    const TOpcaoCli* opcao = FProcuraOpcao(a);
    if (a == "--ini") {
      // "--ini=" leaves an empty word, which is refused like a missing file.
      if (i + 1 >= lista.size() || lista[i + 1].empty())
        return FErroUso(erro, "--ini precisa de um arquivo");
      TConfiguracao::PDefineArquivoPadrao(lista[++i]);
    } else if (opcao && opcao->numero) {
      if (i + 1 >= lista.size()) return FErroUso(erro, a + " precisa de um número");
      const std::string& n = lista[++i];
      long valor = 0;
      // The number must fill the whole word. "3x", an empty word and anything beyond the range of
      // long are refused.
      const auto r = std::from_chars(n.data(), n.data() + n.size(), valor);
      if (r.ec != std::errc() || r.ptr != n.data() + n.size() || n.empty())
        return FErroUso(erro, a + " precisa de um número, não \"" + n + "\"");
      // Checked against this option's own limits; for example, "--caixas 0" is refused because its
      // minimum is 1.
      if (valor < opcao->minimo || valor > opcao->maximo)
        return FErroUso(erro, a + " deve ser de " + std::to_string(opcao->minimo) + " a " +
                                  std::to_string(opcao->maximo));
      args.opcoes[a] = valor;
      args.valores[a].push_back(n);
    } else if (opcao && opcao->texto) {
      if (i + 1 >= lista.size() || lista[i + 1].empty()) return FErroUso(erro, a + " precisa de um valor");
      args.opcoes[a] = 1;
      args.valores[a].push_back(lista[++i]);
    } else if (opcao) {
      args.opcoes[a] = 1;
    } else if (a == "--ajuda" || a == "--help" || a == "-h" || (!comando && a == "ajuda")) {
      pediuAjuda = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return FErroUso(erro, "opção desconhecida: " + a);
    } else if (!comando) {
      for (const TComando& c : FComandos())
        if (c.nome == a) comando = &c;
      if (!comando) return FErroUso(erro, "comando desconhecido: " + a);
    } else {
      args.posicionais.push_back(a);
    }
  }
  // Help is answered after the walk, so it wins over a missing command, a wrong positional count
  // or an option the command does not take; errors found during the walk have already returned.
  if (pediuAjuda) {
    PAjuda(saida);
    return kSaidaSucesso;
  }
  if (!comando) return FErroUso(erro, "falta o comando");
  if (args.posicionais.size() != comando->posicionais)
    return FErroUso(erro, std::string("uso: sincrovia-cli ") + std::string(comando->uso));
  // Options are matched to the command only now, so they may come before or after the command
  // word.
  for (const auto& [nome, valor] : args.opcoes)
    if (std::find(comando->opcoes.begin(), comando->opcoes.end(), nome) == comando->opcoes.end())
      return FErroUso(erro, "a opção " + nome + " não serve para o comando " +
                                std::string(comando->nome));
  // simular's option rules span several options, so they cannot be expressed in kOpcoes.
  if (comando->nome == "simular") {
    if (!args.fbTem("--vendas") && !args.fbTem("--cadastros"))
      return FErroUso(erro, "simular precisa de --vendas N, --cadastros N ou os dois");
    if (args.fbTem("--caixa") && !args.fbTem("--vendas"))
      return FErroUso(erro, "--caixa serve só com --vendas");
  }
  // Any exception a command lets escape becomes the failure status, with its message on erro.
  try {
    return comando->executa(args, saida, erro);
  } catch (const std::exception& e) {
    erro << "erro: " << e.what() << '\n';
    return kSaidaFalha;
  }
}
