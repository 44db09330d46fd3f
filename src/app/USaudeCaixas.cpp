/*
 * Turns each sales cycle's per-till summary into the SITUAÇÃO text and late flag kept by
 * TSaudeCaixas. PAtualiza reads the summary of the TBancoDados cycle, queries each reached till's
 * queue through FLeFilaCaixa and its capture state, and formats ages with fsIdade. Situations live
 * in a map keyed by database path, so a till left out of a cycle keeps its last text. foraDesde_
 * holds the first moment a till was seen out of reach until it is reached again, and novos_ is
 * rebuilt on every call.
 */
#include "app/USaudeCaixas.h"

#include <charconv>
#include <cmath>

#include "engine/UBancoDados.h"
#include "engine/UCapturaTabelas.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"
#include "platform/UGenerico.h"

namespace {

// A failure names the row by its key values, which CHAR columns pad with spaces: shown without.
std::string FSemPreenchimento(const std::string& texto) {
  // Spaces before each '|' are dropped, and runs of spaces or spaces right after a '|' shrink to
  // one or none, so "12   |X  " becomes "12|X ".
  std::string saida;
  for (char c : texto) {
    if (c == '|') {
      while (!saida.empty() && saida.back() == ' ') saida.pop_back();
    } else if (c == ' ' && !saida.empty() && (saida.back() == ' ' || saida.back() == '|')) {
      continue;
    }
    saida += c;
  }
  return saida;
}

std::string fsHoraMinuto(TDateTime momento) {
  const TDataHoraPartes p = FDecodeDataHora(momento);
  char texto[8];
  std::snprintf(texto, sizeof texto, "%02d:%02d", p.hora, p.minuto);
  return texto;
}

}  // namespace

TFilaCaixa FLeFilaCaixa(fb::Connection& conexao, const std::string& ecf,
                        const std::set<std::string>& tabelas) {
  // Grouped down to the recorded minute: HORAATUAL does not sort as text.
  fb::Statement fila(conexao,
                     "select integecf.tabela, integecf.dataatual, integecf.horaatual, count(*) "
                     "from integecf where integecf.atualizou = \"N\" and integecf.ecf = :PECF "
                     "group by integecf.tabela, integecf.dataatual, integecf.horaatual");
  fila.setString("PECF", ecf);
  TFilaCaixa resultado;
  std::optional<TDateTime> maisAntiga;
  auto linhas = fila.executeQuery();
  while (linhas.next()) {
    // Rows of tables outside the selection are neither counted nor aged.
    if (!tabelas.count(FAparaEspacos(linhas.getString(0u)))) continue;
    resultado.linhas += static_cast<std::size_t>(linhas.getInt64(3u));
    // A group with no capture day still counts its rows but gives no age.
    if (linhas.isNull(1u)) continue;
    const TDateTime momento = std::floor(linhas.getDateTime(1u)) + FFracaoHora(linhas.getString(2u));
    if (!maisAntiga || momento < *maisAntiga) maisAntiga = momento;
  }
  if (maisAntiga) {
    fb::Statement relogio(conexao, "select current_timestamp from rdb$database");
    auto agora = relogio.executeQuery();
    agora.expectOneRow();
    // TDateTime counts days, so the gap times 86400 is seconds, and a database clock behind the
    // capture time gives 0 rather than a negative age; with the oldest at day 0.5 and now at
    // 0.5104166, the age is 900 s.
    resultado.idade = std::chrono::seconds(
        std::max<long long>(0, std::llround((agora.getDateTime(0u) - *maisAntiga) * 86400.0)));
  }
  return resultado;
}

std::string fsIdade(std::chrono::seconds idade) {
  // Seconds below a whole minute are dropped: 119 s gives "1 min", and 7500 s gives "2 h 05 min".
  const long long minutos = idade.count() / 60;
  if (minutos < 60) return std::to_string(minutos) + " min";
  char texto[32];
  std::snprintf(texto, sizeof texto, "%lld h %02lld min", minutos / 60, minutos % 60);
  return texto;
}

std::chrono::minutes FLimiteAtraso() {
  const std::string texto = FAparaEspacos(
      TConfiguracao::Padrao().fsLeTexto(FChaveConfiguracao("VENDAS", "ATRASOMAXIMO")));
  int minutos = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), minutos);
  // "20" gives 20, while "20x", "0", "-5" or an empty text give 15.
  if (erro != std::errc() || fim != texto.data() + texto.size() || minutos <= 0) minutos = 15;
  return std::chrono::minutes(minutos);
}

void TSaudeCaixas::PAtualiza(TBancoDados& vendas, const TSelecaoTabelas& selecao,
                             std::chrono::minutes limite, TDateTime agora) {
  novos_.clear();
  std::set<std::string> tabelas;
  for (const TTabelaCaptura& t : FTabelasCaptura(selecao, false)) tabelas.emplace(t.tabela);
  const std::string& falhaServidor = vendas.GetFalhaServidor();
  for (const TResumoCaixa& resumo : vendas.GetResumoCiclo()) {
    TSituacaoCaixa& s = situacoes_[resumo.caminho];
    const bool estavaAtrasado = s.atrasado;
    s.caminho = resumo.caminho;
    // The first character of the ECF is dropped to leave the machine number.
    if (!resumo.ecf.empty()) s.numero = FAparaEspacos(resumo.ecf.substr(1));
    if (!falhaServidor.empty() && !resumo.tentado) {
      // The central database failed: no point of sale was visited.
      s.texto = "parada: servidor: " + falhaServidor.substr(0, falhaServidor.find('\r'));
      s.atrasado = false;
    } else if (!resumo.tentado) {
      continue;  // the cycle was stopped before it; what was shown stands
    } else if (!resumo.alcancado) {
      // try_emplace keeps the first time a till was out of reach across cycles; with a limit of 15
      // min and out of reach since 10:00, at 10:16 the 960 s exceed 900 and it is late.
      const TDateTime desde = foraDesde_.try_emplace(resumo.caminho, agora).first->second;
      s.texto = "fora de alcance desde " + fsHoraMinuto(desde);
      s.atrasado = (agora - desde) * 86400.0 > static_cast<double>(limite.count() * 60);
    } else {
      foraDesde_.erase(resumo.caminho);
      TFilaCaixa fila;
      std::vector<std::string> capturaIncompleta;
      // Without an ECF the queue is not queried, and the summary's pending count stands with no
      // age.
      if (resumo.ecf.empty()) {
        fila.linhas = resumo.pendentes;
      } else {
        try {
          fb::Connection& conexao = vendas.GetListaConexao().FConexao(resumo.posicao);
          fila = FLeFilaCaixa(conexao, resumo.ecf, tabelas);
          // A sale at a till that captures less than it should never reaches its queue: no age
          // would show it, so it is a stop of its own.
          capturaIncompleta = FLeSituacaoCaptura(conexao, selecao, false).FMotivosIncompleta();
        } catch (const std::exception& e) {
          // A failed query falls back to the summary's count and leaves the till not late on age.
          fila.linhas = resumo.pendentes;
          TGenerico::PGeraLog("ERRO_VERIFICAÇÃO_BANCO: " + std::string(e.what()));
        }
      }
      std::string texto;
      if (fila.linhas == 0)
        texto = "em dia";
      else
        texto = std::to_string(fila.linhas) + " aguardando" +
                (fila.idade ? ", a mais antiga há " + fsIdade(*fila.idade) : std::string());
      if (!resumo.falha.empty()) texto += "; parada: " + FSemPreenchimento(resumo.falha);
      for (const std::string& motivo : capturaIncompleta) texto += "; " + motivo;
      s.texto = texto;
      s.atrasado = (fila.idade && *fila.idade > limite) || !capturaIncompleta.empty();
    }
    // Only a change from not late to late is reported, so a till that stays late is warned about
    // once.
    if (s.atrasado && !estavaAtrasado) novos_.push_back(s);
  }
}

const TSituacaoCaixa* TSaudeCaixas::FSituacao(const std::string& caminho) const {
  const auto it = situacoes_.find(caminho);
  return it == situacoes_.end() ? nullptr : &it->second;
}

bool TSaudeCaixas::fbAlgumAtrasado() const {
  for (const auto& [caminho, s] : situacoes_)
    if (s.atrasado) return true;
  return false;
}
