#include "comparacao/UComparacao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <variant>

#include "engine/UBancoDados.h"
#include "engine/UPassosVenda.h"
#include "firebird/Connection.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"
#include "platform/UDataHora.h"
#include "records/UClassRegistro.h"
#include "schema/UClassAtualizaBd.h"

namespace {

using TValores = std::vector<TValorCampo>;

// Differing keys held before they are checked against the queue, reported and repaired.
constexpr std::size_t kLoteCandidatos = 1000;
// Half of the database's smallest step of time (a ten-thousandth of a second), in days: two
// date-times closer than that are the same stored value read twice.
constexpr double kToleranciaDataHora = 0.5 / (86400.0 * 10000.0);

constexpr std::array<std::string_view, 7> kTabelasCadastro = {
    "PRODUTO", "FORNECE", "VENDEND", "CADUSUA", "CADOPER", "CLIENTE", "CDOPERC"};

std::vector<TTabelaComparada> FMontaTabelas() {
  std::vector<TTabelaComparada> tabelas;
  const auto adiciona = [&](std::string_view nome, TSentidoComparacao sentido) {
    const TTabelaCatalogo* t = FProcuraTabela(nome);
    if (!t) throw std::logic_error("tabela fora do catálogo: " + std::string(nome));
    tabelas.push_back({t, sentido});
  };
  for (std::string_view nome : kTabelasCadastro) adiciona(nome, TSentidoComparacao::Cadastro);
  for (const TPassoVenda& passo : FPassosVenda()) adiciona(passo.tabela, TSentidoComparacao::Venda);
  return tabelas;
}

// Text as the database compares it: the shorter side padded with blanks. The bytes are UTF-8 of
// Latin-1 text, whose byte order is the characters' order, as the databases' binary collation.
int FComparaTexto(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

int FComparaValor(const TValorCampo& a, const TValorCampo& b) {
  if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
  if (const auto* texto = std::get_if<std::string>(&a))
    return FComparaTexto(*texto, std::get<std::string>(b));
  if (const auto* numero = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    return *numero < y ? -1 : *numero > y ? 1 : 0;
  }
  const std::int32_t x = std::get<std::int32_t>(a), y = std::get<std::int32_t>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// Keys held as their values in primary-key definition order (the queue's and ORDER BY's order).
struct TMenorChave {
  bool operator()(const TValores& a, const TValores& b) const {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (const int c = FComparaValor(a[i], b[i]); c != 0) return c < 0;
    return a.size() < b.size();
  }
};

std::string FTextoValor(const TValorCampo& valor, const TColunaCatalogo& coluna) {
  if (const auto* texto = std::get_if<std::string>(&valor)) {
    std::string t = *texto;
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  if (const auto* inteiro = std::get_if<std::int32_t>(&valor)) return std::to_string(*inteiro);
  const double numero = std::get<double>(valor);
  if (coluna.tipo == TTipoValor::DataHora && fbDataHoraValida(numero)) {
    const TDataHoraPartes p = FDecodeDataHora(numero);
    char texto[40];
    if (p.hora == 0 && p.minuto == 0 && p.segundo == 0 && p.milissegundo == 0)
      std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", p.dia, p.mes, p.ano);
    else
      std::snprintf(texto, sizeof texto, "%02d/%02d/%04d %02d:%02d:%02d", p.dia, p.mes, p.ano,
                    p.hora, p.minuto, p.segundo);
    return texto;
  }
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.15g", numero);
  return texto;
}

// One side of a table read in key order, one row at a time; only the current and the previous
// key are kept.
class TLeitorTabela {
 public:
  TLeitorTabela(fb::Connection& conexao, const TTabelaCatalogo& tabela, const TChaveTabela& pk)
      : conexao_(conexao),
        tabela_(tabela),
        pk_(pk),
        consulta_(conexao, FSql(tabela, pk), false),
        linhas_(consulta_.executeQuery()),
        atual_(tabela.colunas.size()) {}

  bool fbProxima() {
    if (!linhas_.next()) return false;
    if (lida_) {
      for (std::size_t i = 0; i < pk_.quantidade; ++i) anterior_[i] = std::move(atual_[pk_.posicoes[i]]);
    }
    for (std::size_t i = 0; i < tabela_.colunas.size(); ++i) {
      const unsigned indice = static_cast<unsigned>(i);
      if (tabela_.colunas[i].blob) {
        atual_[i] = linhas_.getDouble(indice);
        continue;
      }
      switch (tabela_.colunas[i].tipo) {
        case TTipoValor::Texto: atual_[i] = linhas_.getString(indice); break;
        case TTipoValor::DataHora: atual_[i] = linhas_.getDateTime(indice); break;
        case TTipoValor::Flutuante: atual_[i] = linhas_.getDouble(indice); break;
        case TTipoValor::Inteiro: atual_[i] = linhas_.getInt(indice); break;
      }
    }
    // The merge is only sound when both sides come in the order this program compares keys in:
    // a database whose collation orders text otherwise is named rather than misread.
    if (lida_ && FComparaAnterior() >= 0)
      throw std::runtime_error("as linhas de " + std::string(tabela_.nome) + " em " +
                               conexao_.database() +
                               " não vêm na ordem binária da chave (colação da coluna?)");
    lida_ = true;
    return true;
  }

  // The values in column order; a blob column holds its hash.
  const TValores& FValores() const { return atual_; }
  TValores FChave() const {
    TValores chave;
    chave.reserve(pk_.quantidade);
    for (std::size_t i = 0; i < pk_.quantidade; ++i) chave.push_back(atual_[pk_.posicoes[i]]);
    return chave;
  }

 private:
  // A text blob comes as the server's hash of its text: its content is read only for a row whose
  // hashes differ (a blob read costs a round trip of its own per row).
  static std::string FSql(const TTabelaCatalogo& tabela, const TChaveTabela& pk) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < tabela.colunas.size(); ++i) {
      const std::string nome(tabela.colunas[i].nome);
      sql += (i ? ", " : "") + (tabela.colunas[i].blob ? "HASH(COALESCE(" + nome + ", ''))" : nome);
    }
    sql += " FROM " + std::string(tabela.nome) + " ORDER BY ";
    for (std::size_t i = 0; i < pk.quantidade; ++i)
      sql += (i ? ", " : "") + std::string(tabela.colunas[pk.posicoes[i]].nome);
    return sql;
  }
  int FComparaAnterior() const {
    for (std::size_t i = 0; i < pk_.quantidade; ++i)
      if (const int c = FComparaValor(anterior_[i], atual_[pk_.posicoes[i]]); c != 0) return c;
    return 0;
  }

  fb::Connection& conexao_;
  const TTabelaCatalogo& tabela_;
  TChaveTabela pk_;
  fb::Statement consulta_;
  fb::ResultSet linhas_;
  TValores atual_;
  std::array<TValorCampo, MaximoColunasChave> anterior_{};
  bool lida_ = false;
};

// The machine a queue row's ECF names: its second to fourth characters, blanks trimmed.
std::string FMaquinaDaFila(const std::string& ecf) {
  return ecf.size() > 1 ? FAparaEspacos(ecf.substr(1, 3)) : std::string();
}

long long FLeInteiro(const std::string& texto) {
  const std::string t = FAparaEspacos(texto);
  std::size_t fim = 0;
  const long long valor = std::stoll(t, &fim);
  if (fim != t.size()) throw std::invalid_argument(t);
  return valor;
}

std::string FLeCampo(fb::Connection& conexao, const std::string& sql, const std::string& maquina) {
  fb::Statement consulta(conexao, sql);
  if (consulta.hasParameter("PMAQUINA")) consulta.setString("PMAQUINA", maquina);
  fb::ResultSet linhas = consulta.executeQuery();
  return linhas.next() ? FAparaEspacos(linhas.getString(0u)) : std::string();
}

}  // namespace

std::span<const TTabelaComparada> FTabelasComparadas() {
  static const std::vector<TTabelaComparada> tabelas = FMontaTabelas();
  return tabelas;
}

const TTabelaComparada* FProcuraTabelaComparada(std::string_view nome) {
  const std::string maiusculo = FMaiusculas(FAparaEspacos(nome));
  for (const TTabelaComparada& t : FTabelasComparadas())
    if (t.tabela->nome == maiusculo) return &t;
  return nullptr;
}

// The work on one table: the merge, the batch of differing keys, the queue check and the repair.
class TComparacaoCaixa::TExecucao {
 public:
  TExecucao(TComparacaoCaixa& dono, const TTabelaComparada& comparada, TResultadoTabela& r)
      : dono_(dono),
        tabela_(*comparada.tabela),
        cadastro_(comparada.sentido == TSentidoComparacao::Cadastro),
        fonte_(cadastro_ ? dono.central_ : dono.caixa_),
        destino_(cadastro_ ? dono.caixa_ : dono.central_),
        pk_(FChavePk(tabela_)),
        r_(r) {
    if (!cadastro_ && (tabela_.nome == "PEDIDOC" || tabela_.nome == "PEDIDOI")) {
      for (std::size_t i = 0; i < pk_.quantidade; ++i)
        if (tabela_.colunas[pk_.posicoes[i]].nome == "TIPOPEDIDO") posTipoPedido_ = pk_.posicoes[i];
    }
    if (!cadastro_ && tabela_.nome == "MVGERAL") posIgnorada_ = FPosicaoColuna(tabela_, "SEQUENCIA");
  }

  void PExecuta() {
    inicio_ = ultimoAviso_ = std::chrono::steady_clock::now();
    TLeitorTabela fonte(fonte_, tabela_, pk_);
    TLeitorTabela destino(destino_, tabela_, pk_);
    bool temFonte = fonte.fbProxima(), temDestino = destino.fbProxima();
    lidas_ = (temFonte ? 1 : 0) + (temDestino ? 1 : 0);
    while (temFonte || (cadastro_ && temDestino)) {
      const int c = !temFonte ? 1 : !temDestino ? -1 : FComparaChaves(fonte.FValores(), destino.FValores());
      if (c < 0) {
        ++r_.comparadas;
        if (!fbPedidoMantido(fonte.FValores())) PCandidato(fonte.FChave(), TTipo::Faltante);
        temFonte = fonte.fbProxima();
        lidas_ += temFonte;
      } else if (c == 0) {
        ++r_.comparadas;
        if (!fbPedido55(fonte.FValores()) && !fbIguais(fonte.FValores(), destino.FValores()))
          PCandidato(fonte.FChave(), TTipo::Diferente);
        temFonte = fonte.fbProxima();
        temDestino = destino.fbProxima();
        lidas_ += temFonte + temDestino;
      } else {
        // A centre row of a sales table that this point of sale does not have belongs to
        // another point of sale, or was deleted here: nothing to say of it.
        if (cadastro_) PCandidato(destino.FChave(), TTipo::SoNoCaixa);
        temDestino = destino.fbProxima();
        lidas_ += temDestino;
      }
      PAvisaProgresso();
    }
    PDescarregaLote();
  }

 private:
  enum class TTipo { Faltante, Diferente, SoNoCaixa };
  struct TCandidato {
    TValores chave;
    TTipo tipo;
  };

  int FComparaChaves(const TValores& a, const TValores& b) const {
    for (std::size_t i = 0; i < pk_.quantidade; ++i)
      if (const int c = FComparaValor(a[pk_.posicoes[i]], b[pk_.posicoes[i]]); c != 0) return c;
    return 0;
  }

  // Values as a cycle writes them: blanks at the end of a text and the difference of a
  // date-time read back from its binary form do not count.
  bool fbIguais(const TValores& a, const TValores& b) const {
    bool blobsIguais = true;
    for (std::size_t i = 0; i < tabela_.colunas.size(); ++i) {
      if (i == posIgnorada_) continue;
      if (tabela_.colunas[i].blob) {
        blobsIguais = blobsIguais && std::get<double>(a[i]) == std::get<double>(b[i]);
      } else if (tabela_.colunas[i].tipo == TTipoValor::DataHora) {
        if (std::fabs(std::get<double>(a[i]) - std::get<double>(b[i])) > kToleranciaDataHora) return false;
      } else if (FComparaValor(a[i], b[i]) != 0) {
        return false;
      }
    }
    return blobsIguais || fbBlobsIguais(a);
  }

  // The blobs of the row of `valores`'s key read whole on both sides: equal when their texts are,
  // blanks at the end aside.
  bool fbBlobsIguais(const TValores& valores) const {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < tabela_.colunas.size(); ++i)
      if (tabela_.colunas[i].blob)
        sql += std::string(sql.size() > 7 ? ", " : "") + std::string(tabela_.colunas[i].nome);
    sql += " FROM " + std::string(tabela_.nome) + FCondicaoChave("");
    std::vector<std::string> lados[2];
    fb::Connection* conexoes[2] = {&fonte_, &destino_};
    for (int lado = 0; lado < 2; ++lado) {
      fb::Statement consulta(*conexoes[lado], sql);
      TValores chave;
      for (std::size_t i = 0; i < pk_.quantidade; ++i) chave.push_back(valores[pk_.posicoes[i]]);
      PVinculaChave(consulta, chave);
      fb::ResultSet linha = consulta.executeQuery();
      if (!linha.next()) return false;  // gone meanwhile: the queue check sees to it
      for (unsigned i = 0; i < linha.columnCount(); ++i) lados[lado].push_back(linha.getString(i));
    }
    for (std::size_t i = 0; i < lados[0].size(); ++i)
      if (FComparaTexto(lados[0][i], lados[1][i]) != 0) return false;
    return true;
  }

  // " WHERE T.K = :K0 AND ..." over the key (with `alias`, "T." before each column).
  std::string FCondicaoChave(const std::string& alias) const {
    std::string condicao;
    for (std::size_t i = 0; i < pk_.quantidade; ++i)
      condicao += std::string(i ? " AND " : " WHERE ") + alias +
                  std::string(tabela_.colunas[pk_.posicoes[i]].nome) + " = :K" + std::to_string(i);
    return condicao;
  }

  // Binds a key (values in primary-key order) to :K0, :K1...
  void PVinculaChave(fb::Statement& comando, const TValores& chave) const {
    for (std::size_t i = 0; i < pk_.quantidade; ++i) {
      const std::string parametro = "K" + std::to_string(i);
      const TValorCampo& valor = chave[i];
      switch (tabela_.colunas[pk_.posicoes[i]].tipo) {
        case TTipoValor::Texto: comando.setString(parametro, std::get<std::string>(valor)); break;
        case TTipoValor::DataHora: comando.setDateTime(parametro, std::get<double>(valor)); break;
        case TTipoValor::Flutuante: comando.setDouble(parametro, std::get<double>(valor)); break;
        case TTipoValor::Inteiro: comando.setInt(parametro, std::get<std::int32_t>(valor)); break;
      }
    }
  }

  bool fbPedido55(const TValores& valores) const {
    return posTipoPedido_ != NaoEncontrado &&
           FAparaEspacos(std::get<std::string>(valores[posTipoPedido_])) == "55";
  }

  // An order of type "55" the centre already holds under its number (whatever its customer) is
  // kept there as it first arrived: its row of this point of sale is not missing.
  bool fbPedidoMantido(const TValores& valores) const {
    if (!fbPedido55(valores)) return false;
    fb::Statement consulta(destino_, tabela_.nome == "PEDIDOC" ? TBancoDados::FSqlPedidoC55()
                                                               : TBancoDados::FSqlPedidoI55());
    for (std::size_t i = 0; i < pk_.quantidade; ++i) {
      const TColunaCatalogo& coluna = tabela_.colunas[pk_.posicoes[i]];
      const std::string parametro = "P" + std::string(coluna.nome);
      if (consulta.hasParameter(parametro))
        consulta.setString(parametro, std::get<std::string>(valores[pk_.posicoes[i]]));
    }
    return consulta.executeQuery().next();
  }

  void PCandidato(TValores chave, TTipo tipo) {
    lote_.push_back({std::move(chave), tipo});
    if (lote_.size() >= kLoteCandidatos) PDescarregaLote();
  }

  void PAvisaProgresso() {
    if (!dono_.opcoes_.progresso || (++passos_ & 1023) != 0) return;
    const auto agora = std::chrono::steady_clock::now();
    if (agora - ultimoAviso_ < dono_.opcoes_.intervaloProgresso) return;
    ultimoAviso_ = agora;
    const double segundos = std::chrono::duration<double>(agora - inicio_).count();
    dono_.opcoes_.progresso({tabela_.nome, lidas_, segundos > 0 ? lidas_ / segundos : 0.0});
  }

  // The keys of this table queued at the source for this point of sale, read now: a row changed
  // while the tables were read is queued by then.
  std::set<TValores, TMenorChave> FChavesNaFila() {
    std::set<TValores, TMenorChave> chaves;
    fb::Statement consulta(fonte_,
                           "select integecf.ecf, integecf.acao, integecf.chave0, integecf.chave1, "
                           "integecf.chave2, integecf.chave3, integecf.chave4, integecf.chave5, "
                           "integecf.chave6, integecf.chave7, integecf.chave8, integecf.chave9 "
                           "from integecf where integecf.atualizou = 'N' and "
                           "integecf.tabela = :PTABELA");
    consulta.setString("PTABELA", std::string(tabela_.nome));
    fb::ResultSet linhas = consulta.executeQuery();
    while (linhas.next()) {
      if (FMaquinaDaFila(linhas.getString(0u)) != dono_.maquina_) continue;
      // The master-data cycle carries no deletion.
      if (cadastro_ && FAparaEspacos(linhas.getString(1u)) == "E") continue;
      TValores chave;
      try {
        for (std::size_t i = 0; i < pk_.quantidade; ++i) {
          const std::string texto = linhas.getString(2u + static_cast<unsigned>(i));
          switch (tabela_.colunas[pk_.posicoes[i]].tipo) {
            case TTipoValor::Texto: chave.emplace_back(texto); break;
            case TTipoValor::DataHora:
              chave.emplace_back(TBancoDados::FLeDataChave(TBancoDados::FRetornaData(texto)));
              break;
            case TTipoValor::Inteiro:
              chave.emplace_back(static_cast<std::int32_t>(FLeInteiro(texto)));
              break;
            case TTipoValor::Flutuante: chave.emplace_back(std::stod(texto)); break;
          }
        }
      } catch (const std::exception&) {
        continue;  // a key no cycle can read either: it names no row
      }
      chaves.insert(std::move(chave));
    }
    return chaves;
  }

  std::string FTextoChave(const TValores& chave) const {
    std::string texto;
    // The key object is kept for the loop: its positions live in it.
    const auto chaveEmOrdem = FChaveEmOrdemDeColuna(tabela_);
    for (std::uint16_t posicao : chaveEmOrdem.FPosicoes()) {
      for (std::size_t i = 0; i < pk_.quantidade; ++i) {
        if (pk_.posicoes[i] != posicao) continue;
        if (!texto.empty()) texto += '/';
        texto += FTextoValor(chave[i], tabela_.colunas[posicao]);
      }
    }
    return texto;
  }

  void PExemplo(std::vector<std::string>& exemplos, const TValores& chave) const {
    if (exemplos.size() < dono_.opcoes_.exemplos) exemplos.push_back(FTextoChave(chave));
  }

  void PDescarregaLote() {
    if (lote_.empty()) return;
    // The queue is read again only when a key of the batch is not among those read before: a
    // large queue is then read once per table, and a row queued since the last read is seen.
    const auto fora = [&](const TCandidato& c) {
      return c.tipo != TTipo::SoNoCaixa && !naFila_.count(c.chave);
    };
    if (!filaLida_ || std::any_of(lote_.begin(), lote_.end(), fora)) {
      naFila_ = FChavesNaFila();
      filaLida_ = true;
    }
    const std::set<TValores, TMenorChave>& naFila = naFila_;
    std::vector<const TValores*> reparos;
    for (const TCandidato& c : lote_) {
      if (c.tipo != TTipo::SoNoCaixa && naFila.count(c.chave)) {
        ++r_.naFila;
        continue;
      }
      switch (c.tipo) {
        case TTipo::Faltante: ++r_.faltantes; PExemplo(r_.exemplosFaltantes, c.chave); break;
        case TTipo::Diferente: ++r_.diferentes; PExemplo(r_.exemplosDiferentes, c.chave); break;
        case TTipo::SoNoCaixa: ++r_.soNoCaixa; PExemplo(r_.exemplosSoNoCaixa, c.chave); break;
      }
      if (c.tipo != TTipo::SoNoCaixa) reparos.push_back(&c.chave);
    }
    if (dono_.opcoes_.reparar && !reparos.empty()) PEnfileira(reparos);
    lote_.clear();
  }

  // One queue row per key at the source, in one transaction of the repair's own connection: the
  // key values are taken from the source row itself, converted to text by the database as the
  // capture triggers' procedure receives them.
  void PEnfileira(const std::vector<const TValores*>& chaves) {
    fb::Connection& escrita = dono_.FEscrita(fonte_);
    std::string sql =
        "INSERT INTO INTEGECF (CODEMPRESA, ECF, ARQUIVO, ATUALIZOU, DATAATUAL, HORAATUAL, ACAO, "
        "TABELA, CHAVE0, CHAVE1, CHAVE2, CHAVE3, CHAVE4, CHAVE5, CHAVE6, CHAVE7, CHAVE8, CHAVE9, "
        "LIBERARALT) SELECT :PCODEMPRESA, :PECF, GEN_ID(G_ORDEMINTEGECF, 1), 'N', "
        "CAST('TODAY' AS TIMESTAMP), EXTRACT(HOUR FROM CAST('NOW' AS TIMESTAMP)) || ':' || "
        "EXTRACT(MINUTE FROM CAST('NOW' AS TIMESTAMP)), 'A', '" +
        std::string(tabela_.nome) + "'";
    for (std::size_t i = 0; i < MaximoColunasChave; ++i)
      sql += i < pk_.quantidade ? ", T." + std::string(tabela_.colunas[pk_.posicoes[i]].nome)
                                : std::string(", ''");
    sql += ", 'N' FROM " + std::string(tabela_.nome) + " T" + FCondicaoChave("T.");
    const std::string empresa = cadastro_ ? dono_.empresaCentral_ : dono_.empresaCaixa_;
    escrita.startTransaction();
    try {
      std::size_t escritas = 0;
      for (const TValores* chave : chaves) {
        fb::Statement comando(escrita, sql);
        comando.setString("PCODEMPRESA", empresa);
        comando.setString("PECF", "0" + dono_.maquina_);
        PVinculaChave(comando, *chave);
        comando.execute();
        escritas += static_cast<std::size_t>(comando.affectedRows());
      }
      escrita.commit();
      r_.enfileiradas += escritas;
    } catch (...) {
      escrita.rollback();
      throw;
    }
  }

  TComparacaoCaixa& dono_;
  const TTabelaCatalogo& tabela_;
  const bool cadastro_;
  fb::Connection& fonte_;
  fb::Connection& destino_;
  const TChaveTabela pk_;
  TResultadoTabela& r_;
  std::size_t posTipoPedido_ = NaoEncontrado;
  std::size_t posIgnorada_ = NaoEncontrado;
  std::vector<TCandidato> lote_;
  std::set<TValores, TMenorChave> naFila_;  // the keys of the last read of the queue
  bool filaLida_ = false;
  std::size_t lidas_ = 0;   // rows read on both sides
  std::size_t passos_ = 0;  // turns of the merge, to look at the clock once in a while
  std::chrono::steady_clock::time_point inicio_, ultimoAviso_;
};

TComparacaoCaixa::TComparacaoCaixa(fb::Connection& central, fb::Connection& caixa,
                                   TOpcoesComparacao opcoes)
    : central_(central), caixa_(caixa), opcoes_(std::move(opcoes)) {
  maquina_ = FLeCampo(caixa_, FSqlPdvFisc(), {});
  if (maquina_.empty())
    throw std::runtime_error("o banco " + caixa_.database() +
                             " não tem máquina de caixa em PDVFISC");
  const char* sqlEmpresa =
      "select pdvfisc.codempresa from pdvfisc where pdvfisc.maquina = :PMAQUINA";
  empresaCaixa_ = FLeCampo(caixa_, sqlEmpresa, maquina_);
  // Master-data queue rows carry the company the centre lists for the machine, as its triggers
  // write them.
  empresaCentral_ = FLeCampo(central_, sqlEmpresa, maquina_);
  if (empresaCentral_.empty()) empresaCentral_ = empresaCaixa_;
}

TComparacaoCaixa::~TComparacaoCaixa() = default;

fb::Connection& TComparacaoCaixa::FEscrita(fb::Connection& fonte) {
  std::unique_ptr<fb::Connection>& escrita = &fonte == &central_ ? escritaCentral_ : escritaCaixa_;
  if (!escrita) {
    escrita = std::make_unique<fb::Connection>(fonte.settings(), "ComparacaoReparo");
    escrita->open();
  }
  return *escrita;
}

TResultadoTabela TComparacaoCaixa::FCompara(const TTabelaComparada& tabela) {
  TResultadoTabela r;
  r.tabela = std::string(tabela.tabela->nome);
  r.sentido = tabela.sentido;
  try {
    central_.startReadOnlyTransaction();
    caixa_.startReadOnlyTransaction();
    TExecucao(*this, tabela, r).PExecuta();
  } catch (const std::exception& erro) {
    r.erro = erro.what();
  }
  central_.rollback();
  caixa_.rollback();
  return r;
}
