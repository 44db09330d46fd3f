#include "cli/UCliStatus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli/UCliComparar.h"
#include "cli/UCliJson.h"
#include "cli/UCliSessao.h"
#include "engine/UCapturaTabelas.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"
#include "platform/UDataHora.h"
#include "platform/UGenerico.h"
#include "schema/UCatalogo.h"

namespace {

// Pending rows of one queue with the same point of sale, table and action.
struct TGrupoFila {
  std::string ecf, tabela, acao;
  std::size_t quantidade = 0;
  // The recorded capture moment (day and hour:minute, the queue database's own clock) of the
  // oldest row; empty when no row of the group has a capture day.
  std::optional<TDateTime> maisAntiga;
  // Whether a replication cycle reads and applies these rows from this queue; rows it never
  // carries (deletions in the central queue, another machine's rows at a point of sale, tables it
  // does not know) stay for good and say nothing about a stall.
  bool lida = false;
  std::optional<std::int64_t> idadeSegundos;
};

enum class TFormatoFila { Ausente, Antigo, Atual };

struct TBancoStatus {
  std::size_t posicao = 0;
  std::string caminho;
  bool acessivel = false;
  bool consultado = false;  // reachable and every query answered
  std::string maquina;      // points of sale only, trimmed; "" when none
  std::string erro;         // why it could not be consulted
  TFormatoFila formato = TFormatoFila::Ausente;
  std::size_t linhasFormatoAntigo = 0;
  std::vector<TGrupoFila> grupos;
  TDateTime agora = 0;  // the database's clock when it was read
  // Transactions in limbo, from the database's own limbo information (as gfix lists them): an
  // earlier build's two-phase commit cut short. Every statement that meets one of their records
  // fails until an operator resolves them.
  std::vector<std::int64_t> limbo;
  TSituacaoCaptura captura;  // what it captures of what it should

  std::size_t FPendentes() const {
    std::size_t n = linhasFormatoAntigo;
    for (const TGrupoFila& g : grupos) n += g.quantidade;
    return n;
  }
  std::size_t FLidas() const {
    std::size_t n = 0;
    for (const TGrupoFila& g : grupos) n += g.lida ? g.quantidade : 0;
    return n;
  }
  // The age of the oldest row a cycle carries from this queue.
  std::optional<std::int64_t> FIdade() const {
    std::optional<std::int64_t> idade;
    for (const TGrupoFila& g : grupos)
      if (g.lida && g.idadeSegundos && (!idade || *g.idadeSegundos > *idade)) idade = g.idadeSegundos;
    return idade;
  }
};


// Everything status reads from one database runs in one read-only transaction, ended whatever
// happens.
class TLeituraSomente {
 public:
  explicit TLeituraSomente(fb::Connection& conexao) : conexao_(conexao) {
    conexao_.startReadOnlyTransaction();
  }
  ~TLeituraSomente() {
    try {
      conexao_.rollback();
    } catch (const std::exception&) {
      // A connection that went away ends its transaction with it.
    }
  }
  TLeituraSomente(const TLeituraSomente&) = delete;
  TLeituraSomente& operator=(const TLeituraSomente&) = delete;

 private:
  fb::Connection& conexao_;
};

void PLeFila(fb::Connection& conexao, TBancoStatus& banco, const std::set<std::string>& relacoes) {
  if (!relacoes.count("INTEGECF")) return;
  // A queue table of an older layout has no action, table or capture-time columns yet.
  fb::Statement colunas(conexao,
                        "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                        "\"INTEGECF\" AND RDB$FIELD_NAME IN (\"ECF\", \"ATUALIZOU\", \"DATAATUAL\", "
                        "\"HORAATUAL\", \"TABELA\", \"ACAO\")");
  auto rc = colunas.executeQuery();
  if (!rc.next() || rc.getInt(0u) < 6) {
    fb::Statement total(conexao, "SELECT COUNT(*) FROM INTEGECF");
    auto rt = total.executeQuery();
    rt.expectOneRow();
    banco.formato = TFormatoFila::Antigo;
    banco.linhasFormatoAntigo = static_cast<std::size_t>(rt.getInt64(0u));
    return;
  }
  banco.formato = TFormatoFila::Atual;
  // One pass over the pending rows, grouped down to the recorded minute; the oldest moment of
  // each group is found here, as HORAATUAL does not sort as text.
  fb::Statement fila(conexao,
                     "SELECT INTEGECF.ECF, INTEGECF.TABELA, INTEGECF.ACAO, INTEGECF.DATAATUAL, "
                     "INTEGECF.HORAATUAL, COUNT(*) AS QTD FROM INTEGECF "
                     "WHERE INTEGECF.ATUALIZOU = \"N\" GROUP BY INTEGECF.ECF, INTEGECF.TABELA, "
                     "INTEGECF.ACAO, INTEGECF.DATAATUAL, INTEGECF.HORAATUAL");
  std::map<std::tuple<std::string, std::string, std::string>, TGrupoFila> grupos;
  auto rs = fila.executeQuery();
  while (rs.next()) {
    const std::string ecf = FAparaEspacos(rs.getString("ECF"));
    const std::string tabela = FAparaEspacos(rs.getString("TABELA"));
    const std::string acao = FAparaEspacos(rs.getString("ACAO"));
    TGrupoFila& g = grupos[{ecf, tabela, acao}];
    g.ecf = ecf;
    g.tabela = tabela;
    g.acao = acao;
    g.quantidade += static_cast<std::size_t>(rs.getInt64("QTD"));
    if (rs.isNull("DATAATUAL")) continue;
    const TDateTime momento =
        std::floor(rs.getDateTime("DATAATUAL")) + FFracaoHora(rs.getString("HORAATUAL"));
    if (!g.maisAntiga || momento < *g.maisAntiga) g.maisAntiga = momento;
  }
  fb::Statement relogio(conexao, "SELECT CURRENT_TIMESTAMP AS AGORA FROM RDB$DATABASE");
  auto ra = relogio.executeQuery();
  ra.expectOneRow();
  banco.agora = ra.getDateTime("AGORA");
  for (auto& [chave, g] : grupos) {
    if (g.maisAntiga)
      g.idadeSegundos = std::max<std::int64_t>(
          0, std::llround((banco.agora - *g.maisAntiga) * 86400.0));
    banco.grupos.push_back(std::move(g));
  }
}

// Why a database that could be read does not capture all it should.
std::vector<std::string> FCapturaIncompleta(const TBancoStatus& b) {
  return b.consultado ? b.captura.FMotivosIncompleta() : std::vector<std::string>();
}

// Sections of the configuration that no command reaches: tills whose sales wait unseen.
void PIgnoradasTexto(const TSecoesIgnoradas& ignoradas, std::ostream& saida) {
  for (const TConexaoCaixa& c : ignoradas.caixas)
    saida << "[-] caixa  " << c.dados.caminho << "  não usado (" << kSecaoCaixa << c.numero
          << "): " << ignoradas.motivo << '\n';
}

void PIgnoradasJson(const TSecoesIgnoradas& ignoradas, std::ostream& saida) {
  saida << ",\n  \"secoesIgnoradas\": [";
  for (std::size_t i = 0; i < ignoradas.caixas.size(); ++i) {
    const TConexaoCaixa& c = ignoradas.caixas[i];
    saida << (i ? ", " : "") << "{\"secao\": " << fsJson(std::string(kSecaoCaixa) + std::to_string(c.numero))
          << ", \"caminho\": " << fsJson(c.dados.caminho) << ", \"motivo\": " << fsJson(ignoradas.motivo)
          << "}";
  }
  saida << "]";
}

void PConsultaBanco(TSessaoCli& sessao, const TSelecaoTabelas& selecao, TBancoStatus& banco) {
  fb::Connection& conexao = sessao.cadastro.GetListaConexao().FConexao(banco.posicao);
  TLeituraSomente leitura(conexao);
  if (banco.posicao == 0 && !FVerificaBancoOnline(conexao)) {
    banco.acessivel = false;
    return;
  }
  if (banco.posicao > 0) banco.maquina = FAparaEspacos(sessao.cadastro.FBuscaNumeroCaixa(&conexao));

  std::set<std::string> relacoes;
  banco.captura = FLeSituacaoCaptura(conexao, selecao, banco.posicao == 0, &relacoes);
  PLeFila(conexao, banco, relacoes);
  banco.consultado = true;
}

// Which pending rows a cycle carries. The sales cycle reads a point of sale's rows of its own
// machine and applies those of the sales tables. The master-data cycle reads the central rows
// other than deletions and applies those of the master-data tables to the point of sale of their
// machine, so only the machines of the points of sale reached count.
void PMarcaLidas(std::vector<TBancoStatus>& bancos, const TSelecaoTabelas& selecao) {
  std::set<std::string> tabelasVenda, tabelasCadastro;
  for (const TTabelaCaptura& t : FTabelasCaptura(selecao, false)) tabelasVenda.emplace(t.tabela);
  for (const TTabelaCaptura& t : FTabelasCaptura(selecao, true)) tabelasCadastro.emplace(t.tabela);
  std::set<std::string> ecfsAlcancados;
  for (const TBancoStatus& b : bancos)
    if (b.posicao > 0 && b.consultado && !b.maquina.empty()) ecfsAlcancados.insert("0" + b.maquina);
  for (TBancoStatus& b : bancos) {
    for (TGrupoFila& g : b.grupos) {
      if (b.posicao == 0)
        g.lida = g.acao != "E" && tabelasCadastro.count(g.tabela) && ecfsAlcancados.count(g.ecf);
      else
        g.lida = !b.maquina.empty() && g.ecf == "0" + b.maquina && tabelasVenda.count(g.tabela);
    }
  }
}

std::string FPapel(std::size_t posicao) { return posicao == 0 ? "servidor" : "caixa"; }

std::string FListaLimbo(const std::vector<std::int64_t>& limbo) {
  std::string lista;
  for (std::int64_t id : limbo) lista += (lista.empty() ? "" : ", ") + std::to_string(id);
  return lista;
}

std::string FNomeBanco(const TBancoStatus& b) {
  return "[" + std::to_string(b.posicao) + "] " + FPapel(b.posicao) + " " + b.caminho;
}

// When each point of sale was last compared with the centre and what was found (comparar keeps
// it beside the log); nothing for one never compared.
void PImprimeComparacoes(const std::vector<TBancoStatus>& bancos, std::ostream& saida) {
  const std::map<std::string, TUltimaComparacao> ultimas = FLeUltimasComparacoes();
  for (const TBancoStatus& b : bancos) {
    const auto it = b.posicao > 0 ? ultimas.find(b.caminho) : ultimas.end();
    if (it == ultimas.end()) continue;
    saida << "[" << b.posicao << "] caixa  comparado em " << it->second.momento << ": "
          << it->second.diferencas << " diferença(s)"
          << (it->second.completa ? "" : ", comparação incompleta") << '\n';
  }
}

std::string FJsonComparacao(const TBancoStatus& b,
                            const std::map<std::string, TUltimaComparacao>& ultimas) {
  const auto it = b.posicao > 0 ? ultimas.find(b.caminho) : ultimas.end();
  if (it == ultimas.end()) return "null";
  return "{\"momento\": " + fsJson(it->second.momento) +
         ", \"diferencas\": " + std::to_string(it->second.diferencas) +
         ", \"completa\": " + (it->second.completa ? "true" : "false") + "}";
}

void PImprimeTexto(const std::vector<TBancoStatus>& bancos, std::ostream& saida) {
  for (const TBancoStatus& b : bancos) {
    saida << "[" << b.posicao << "] " << FPapel(b.posicao) << "  " << b.caminho << "  "
          << (b.acessivel ? "acessível" : "inacessível");
    if (!b.acessivel) {
      if (!b.erro.empty()) saida << ": " << b.erro;
      saida << '\n';
      continue;
    }
    if (!b.consultado) {
      saida << "  erro ao consultar: " << b.erro << '\n';
      continue;
    }
    if (b.posicao > 0) saida << "  máquina " << (b.maquina.empty() ? "(nenhuma)" : b.maquina);
    saida << "  tabelas do catálogo " << b.captura.tabelasCatalogo << "/" << std::size(Catalogo)
          << "  tabelas capturadas " << b.captura.capturadas << "/" << b.captura.selecionadas;
    if (!b.limbo.empty()) saida << "  transações em limbo: " << FListaLimbo(b.limbo);
    if (b.captura.semMarcas) saida << "  sem tabela de marcas " << TBancoDados::FTabelaMarcas();
    for (const std::string& motivo : FCapturaIncompleta(b)) saida << "  " << motivo;
    switch (b.formato) {
      case TFormatoFila::Ausente:
        saida << "  fila: sem tabela INTEGECF\n";
        continue;
      case TFormatoFila::Antigo:
        saida << "  fila: INTEGECF no formato antigo, " << b.linhasFormatoAntigo << " linha(s)\n";
        continue;
      case TFormatoFila::Atual:
        break;
    }
    std::map<std::pair<std::string, std::string>, std::size_t> porTabela;
    for (const TGrupoFila& g : b.grupos) porTabela[{g.tabela, g.acao}] += g.quantidade;
    std::string itens;
    for (const auto& [chave, quantidade] : porTabela)
      itens += (itens.empty() ? " " : ", ") + chave.first + " " + chave.second + "=" +
               std::to_string(quantidade);
    saida << "  fila:" << (itens.empty() ? std::string(" vazia") : itens);
    if (const auto idade = b.FIdade()) saida << "  linha mais antiga há " << *idade << " s";
    saida << '\n';
  }
  PImprimeComparacoes(bancos, saida);
  saida << "configuração: " << TConfiguracao::FArquivoPadrao().string()
        << "  log: " << TGenerico::FPastaLog().string() << '\n';
}

std::string FJsonIdade(const std::optional<std::int64_t>& idade) {
  return idade ? std::to_string(*idade) : std::string("null");
}

void PImprimeJson(const std::vector<TBancoStatus>& bancos, const TOpcoesStatus& opcoes,
                  const std::vector<std::string>& atrasos, const TSecoesIgnoradas& ignoradas,
                  std::ostream& saida) {
  const TDataHoraPartes p = FDecodeDataHora(FAgora());
  char momento[32];
  std::snprintf(momento, sizeof momento, "%04d-%02d-%02dT%02d:%02d:%02d", p.ano, p.mes, p.dia,
                p.hora, p.minuto, p.segundo);
  saida << "{\n  \"momento\": " << fsJson(momento) << ",\n  \"atrasoMaximoSegundos\": "
        << (opcoes.atrasoMaximoMinutos ? std::to_string(*opcoes.atrasoMaximoMinutos * 60LL)
                                       : std::string("null"))
        << ",\n  \"bancos\": [";
  const std::map<std::string, TUltimaComparacao> ultimas = FLeUltimasComparacoes();
  for (std::size_t i = 0; i < bancos.size(); ++i) {
    const TBancoStatus& b = bancos[i];
    saida << (i ? "," : "") << "\n    {\"posicao\": " << b.posicao
          << ", \"papel\": " << fsJson(FPapel(b.posicao)) << ", \"caminho\": " << fsJson(b.caminho)
          << ", \"acessivel\": " << (b.acessivel ? "true" : "false") << ", \"maquina\": "
          << (b.posicao > 0 && b.consultado && !b.maquina.empty() ? fsJson(b.maquina) : "null")
          << ", \"erro\": " << (b.erro.empty() ? std::string("null") : fsJson(b.erro));
    if (b.consultado) {
      saida << ", \"tabelasCatalogo\": " << b.captura.tabelasCatalogo
            << ", \"tabelasSelecionadas\": " << b.captura.selecionadas
            << ", \"tabelasCapturadas\": " << b.captura.capturadas
            << ", \"tabelaMarcas\": " << (b.captura.semMarcas ? "false" : "true")
            << ", \"capturaIncompleta\": [";
      const auto motivos = FCapturaIncompleta(b);
      for (std::size_t m = 0; m < motivos.size(); ++m) saida << (m ? ", " : "") << fsJson(motivos[m]);
      saida << "]";
    }
    saida << ", \"comparacao\": " << FJsonComparacao(b, ultimas);
    saida << ", \"limbo\": "
          << (b.acessivel ? "[" + FListaLimbo(b.limbo) + "]" : std::string("null"));
    saida << ",\n     \"fila\": ";
    if (!b.consultado || b.formato == TFormatoFila::Ausente) {
      saida << "null}";
      continue;
    }
    saida << "{\"formato\": " << (b.formato == TFormatoFila::Atual ? "\"atual\"" : "\"antigo\"")
          << ", \"pendentes\": " << b.FPendentes() << ", \"transportadas\": " << b.FLidas()
          << ", \"idadeSegundos\": " << FJsonIdade(b.FIdade()) << ", \"linhas\": [";
    for (std::size_t j = 0; j < b.grupos.size(); ++j) {
      const TGrupoFila& g = b.grupos[j];
      saida << (j ? "," : "") << "\n       {\"ecf\": " << fsJson(g.ecf)
            << ", \"tabela\": " << fsJson(g.tabela) << ", \"acao\": " << fsJson(g.acao)
            << ", \"quantidade\": " << g.quantidade << ", \"transportada\": "
            << (g.lida ? "true" : "false") << ", \"idadeSegundos\": " << FJsonIdade(g.idadeSegundos)
            << "}";
    }
    saida << "]}}";
  }
  saida << "\n  ]";
  PIgnoradasJson(ignoradas, saida);
  saida << ",\n  \"atrasos\": [";
  for (std::size_t i = 0; i < atrasos.size(); ++i)
    saida << (i ? ", " : "") << fsJson(atrasos[i]);
  saida << "]\n}\n";
}

}  // namespace

int FExecutaStatus(TSessaoCli& sessao, const TOpcoesStatus& opcoes, std::ostream& saida,
                   std::ostream& erro) {
  const TSelecaoTabelas selecao = TConfiguracao::Padrao().FLeSelecaoTabelas();
  TListaConexao& lista = sessao.cadastro.GetListaConexao();
  std::vector<TBancoStatus> bancos(lista.FQuantidade());
  bool todos = true;
  for (std::size_t k = 0; k < lista.FQuantidade(); ++k) {
    TBancoStatus& b = bancos[k];
    fb::Connection& conexao = lista.FConexao(k);
    b.posicao = k;
    b.caminho = conexao.database();
    // The central database was opened on connecting (a failure has been shown then); the points
    // of sale are checked as the agent checks them.
    b.acessivel = k == 0 ? conexao.isOpen() : sessao.cadastro.FVerificaConexao(k);
    if (b.acessivel) {
      try {
        // Read first: a table scan that meets a record of a limbo transaction fails.
        b.limbo = conexao.limboTransactions();
        PConsultaBanco(sessao, selecao, b);
      } catch (const std::exception& e) {
        b.consultado = false;
        b.erro = e.what();
        b.grupos.clear();
      }
    }
    if (!b.acessivel) {
      b.erro = sessao.cadastro.FMotivoInacessivel(k);
      erro << "erro: o banco [" << k << "] " << b.caminho << " está inacessível"
           << (b.erro.empty() ? "" : ": " + b.erro) << " (veja o log em "
           << TGenerico::FPastaLog().string() << ")\n";
      todos = false;
    } else if (!b.consultado) {
      erro << "erro: o banco [" << k << "] " << b.caminho << " não pôde ser consultado: " << b.erro
           << '\n';
      todos = false;
    }
    if (!b.limbo.empty()) {
      erro << "erro: o banco [" << k << "] " << b.caminho << " tem transações em limbo ("
           << FListaLimbo(b.limbo) << "); resolva-as com gfix (veja o README)\n";
      todos = false;
    }
  }
  PMarcaLidas(bancos, selecao);
  for (const TConexaoCaixa& c : sessao.ignoradas.caixas) {
    erro << "erro: o caixa " << c.dados.caminho << " (" << kSecaoCaixa << c.numero
         << ") não é usado: " << sessao.ignoradas.motivo << '\n';
    todos = false;
  }

  std::vector<std::string> atrasos;
  if (opcoes.atrasoMaximoMinutos) {
    const std::int64_t limite = *opcoes.atrasoMaximoMinutos * 60LL;
    for (const TBancoStatus& b : bancos) {
      if (b.posicao > 0 && !b.acessivel) {
        atrasos.push_back(FNomeBanco(b) + ": inacessível" + (b.erro.empty() ? "" : ": " + b.erro));
        continue;
      }
      if (!b.limbo.empty())
        atrasos.push_back(FNomeBanco(b) + ": transações em limbo (" + FListaLimbo(b.limbo) + ")");
      std::optional<std::int64_t> idade;
      const TGrupoFila* pior = nullptr;
      for (const TGrupoFila& g : b.grupos)
        if (g.lida && g.idadeSegundos && *g.idadeSegundos > limite &&
            (!idade || *g.idadeSegundos > *idade)) {
          idade = g.idadeSegundos;
          pior = &g;
        }
      for (const std::string& motivo : FCapturaIncompleta(b))
        atrasos.push_back(FNomeBanco(b) + ": " + motivo);
      if (pior)
        atrasos.push_back(FNomeBanco(b) + ": a linha mais antiga da fila (" + pior->tabela + " " +
                          pior->acao + ", ECF " + pior->ecf + ") tem " + std::to_string(*idade) +
                          " s, acima do limite de " + std::to_string(limite) + " s");
    }
    for (const TConexaoCaixa& c : sessao.ignoradas.caixas)
      atrasos.push_back("[-] caixa " + c.dados.caminho + ": não usado: " + sessao.ignoradas.motivo);
    for (const std::string& a : atrasos) erro << "atraso: " << a << '\n';
  }

  if (opcoes.json)
    PImprimeJson(bancos, opcoes, atrasos, sessao.ignoradas, saida);
  else {
    PImprimeTexto(bancos, saida);
    PIgnoradasTexto(sessao.ignoradas, saida);
  }
  if (!atrasos.empty()) return kSaidaAtraso;
  return todos ? 0 : 1;
}
