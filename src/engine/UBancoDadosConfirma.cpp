// TBancoDados: one queue row's commit across two databases, under an applied-row mark.
//
// Every database that receives rows carries the mark table MARCA_INTEGECF. A mark names one queue
// row of one source (CODEMPRESA, ECF, ARQUIVO, ACAO, with the row's table and key values), and its
// primary key makes a second mark of the same queue row impossible. Per row:
//   1. the target's transaction writes the mark, then the change;
//   2. the source's transaction deletes the queue row (which also locks it against another
//      replicator);
//   3. the target commits: change and mark are there together, or neither is;
//   4. the source commits: the queue row is gone;
//   5. the mark is removed by the target's next transaction (or when the cycle ends).
// Whatever moment the agent stops at, nothing is left in limbo, nothing stays locked after the
// attachment is gone, and the next cycle can tell what happened: a queue row whose mark is at the
// target was applied already, and only the queue row is deleted; a mark whose queue row has left
// its source is stale and is removed. Two replicators on one store meet at the mark's key: the
// one that commits its mark first owns the row, the other rolls its own write back and counts the
// row as taken by another.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/UBancoDados.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "platform/UGenerico.h"

namespace {

const char* FSqlExcluiFila3() {
  return "delete from integecf where integecf.codempresa = :PCodEmpresa and integecf.ecf = :PEcf "
         "and integecf.arquivo = :PArquivo ";
}
const char* FSqlExcluiFila4() {
  return "delete from integecf where integecf.codempresa = :PCodEmpresa and integecf.ecf = :PEcf "
         "and integecf.arquivo = :PArquivo and integecf.acao = :PAcao ";
}

const char* FSqlInsereMarca() {
  return "insert into marca_integecf (codempresa, ecf, arquivo, acao, tabela, chave0, chave1, "
         "chave2, chave3, chave4, chave5, chave6, chave7, chave8, chave9, datamarca) values "
         "(:PCodEmpresa, :PEcf, :PArquivo, :PAcao, :PTabela, :CHAVE0, :CHAVE1, :CHAVE2, :CHAVE3, "
         ":CHAVE4, :CHAVE5, :CHAVE6, :CHAVE7, :CHAVE8, :CHAVE9, cast(\"NOW\" as timestamp))";
}
const char* FSqlLeMarca() {
  return "select marca_integecf.tabela, marca_integecf.chave0, marca_integecf.chave1, "
         "marca_integecf.chave2, marca_integecf.chave3, marca_integecf.chave4, "
         "marca_integecf.chave5, marca_integecf.chave6, marca_integecf.chave7, "
         "marca_integecf.chave8, marca_integecf.chave9 from marca_integecf where "
         "marca_integecf.codempresa = :PCodEmpresa and marca_integecf.ecf = :PEcf and "
         "marca_integecf.arquivo = :PArquivo and marca_integecf.acao = :PAcao";
}
const char* FSqlExcluiMarca() {
  return "delete from marca_integecf where marca_integecf.codempresa = :PCodEmpresa and "
         "marca_integecf.ecf = :PEcf and marca_integecf.arquivo = :PArquivo and "
         "marca_integecf.acao = :PAcao";
}
// Marks removed together: one statement for this many rows instead of one per row.
constexpr std::size_t kLoteMarcas = 16;
const std::string& FSqlExcluiLoteMarcas() {
  static const std::string sql = [] {
    std::string texto = "delete from marca_integecf where ";
    for (std::size_t k = 0; k < kLoteMarcas; ++k) {
      const std::string n = std::to_string(k);
      texto += (k ? " or " : "") + std::string("(marca_integecf.codempresa = :C") + n +
               " and marca_integecf.ecf = :E" + n + " and marca_integecf.arquivo = :A" + n +
               " and marca_integecf.acao = :K" + n + ")";
    }
    return texto;
  }();
  return sql;
}

// The marks one source left at a target: the sales marks of one point of sale (by its ECF) at
// the central database, every mark at a point of sale.
const char* FSqlMarcas(bool porEcf) {
  return porEcf ? "select codempresa, ecf, arquivo, acao, tabela, chave0, chave1, chave2, chave3, "
                  "chave4, chave5, chave6, chave7, chave8, chave9 from marca_integecf where "
                  "marca_integecf.ecf = :PECF"
                : "select codempresa, ecf, arquivo, acao, tabela, chave0, chave1, chave2, chave3, "
                  "chave4, chave5, chave6, chave7, chave8, chave9 from marca_integecf";
}
// The queue row a mark names, at its source.
const char* FSqlLinhaDaMarca(bool porAcao) {
  return porAcao ? "select integecf.tabela, integecf.chave0, integecf.chave1, integecf.chave2, "
                   "integecf.chave3, integecf.chave4, integecf.chave5, integecf.chave6, "
                   "integecf.chave7, integecf.chave8, integecf.chave9 from integecf where "
                   "integecf.codempresa = :PCodEmpresa and integecf.ecf = :PEcf and "
                   "integecf.arquivo = :PArquivo and integecf.acao = :PAcao"
                 : "select integecf.tabela, integecf.chave0, integecf.chave1, integecf.chave2, "
                   "integecf.chave3, integecf.chave4, integecf.chave5, integecf.chave6, "
                   "integecf.chave7, integecf.chave8, integecf.chave9 from integecf where "
                   "integecf.codempresa = :PCodEmpresa and integecf.ecf = :PEcf and "
                   "integecf.arquivo = :PArquivo";
}

void PVinculaLinha(fb::Statement& comando, const TLinhaIntegECF& linha, bool porAcao) {
  comando.setString("PCodEmpresa", linha.codEmpresa);
  comando.setString("PEcf", linha.ecf);
  comando.setString("PArquivo", linha.arquivo);
  if (porAcao) comando.setString("PAcao", linha.acao);
}

std::string FRotuloLinha(const TLinhaIntegECF& linha) {
  return "CODEMPRESA " + linha.codEmpresa + ", ECF " + linha.ecf + ", ARQUIVO " + linha.arquivo +
         (linha.acao.empty() ? std::string() : ", ACAO " + linha.acao);
}

// The same queue row: the mark's table and key values are the row's, not those of an earlier row
// whose number was used again.
bool fbMesmaLinha(const std::string& tabela, const TListaDeChave& chaves, const TLinhaIntegECF& linha) {
  return tabela == linha.tabela && chaves == linha.chaves;
}

// Deletes the mark of `marca` in the connection's transaction; false when another transaction
// holds it (another replicator removing or writing it). Other errors travel.
bool fbExcluiMarca(fb::Connection& conexao, const TLinhaIntegECF& marca) {
  try {
    fb::Statement comando(conexao, FSqlExcluiMarca());
    PVinculaLinha(comando, marca, true);
    comando.execute();
    return true;
  } catch (const fb::Error& erro) {
    if (!fb::isLockConflict(erro)) throw;
    return false;
  }
}

}  // namespace

const char* TBancoDados::FTabelaMarcas() { return "MARCA_INTEGECF"; }

void TBancoDados::PNotificaPasso(TPassoLinha passo, const TLinhaIntegECF& linha) {
  if (!observadorPasso_) return;
  // A copy runs, so that an observer may replace or remove itself while it runs.
  const auto observador = observadorPasso_;
  observador(passo, linha);
}

bool TBancoDados::fbExcluiLinhaFila(std::size_t fonte, const TLinhaIntegECF& linha, bool porAcao,
                                    bool& achou) {
  try {
    PAbreTransacao(fonte, 1);
    fb::Statement comando(listaConexao_.FConexao(fonte), porAcao ? FSqlExcluiFila4() : FSqlExcluiFila3());
    PVinculaLinha(comando, linha, porAcao);
    comando.execute();
    achou = comando.affectedRows() > 0;
    return true;
  } catch (const std::exception& erro) {
    // Another replicator is deleting the same row: it is that one's.
    const auto* erroBanco = dynamic_cast<const fb::Error*>(&erro);
    if (erroBanco && fb::isLockConflict(*erroBanco)) {
      achou = false;
      return true;
    }
    try {
      PCancelaTransacao(fonte, 1);
    } catch (const std::exception&) {
      // A source that went away undoes the delete itself.
    }
    TGenerico::PGeraLog(erro.what());
    return false;
  }
}

// Commits the queue-row delete of entry `posicao`; a failed commit is rolled back and logged.
void TBancoDados::PConfirmaOuCancela(std::size_t posicao) {
  try {
    PConfirmaTransacao(posicao, 1);
  } catch (const std::exception& erro) {
    try {
      PCancelaTransacao(posicao, 1);
    } catch (const std::exception&) {
    }
    TGenerico::PGeraLog(erro.what());
  }
}

void TBancoDados::PConfirmaAtualizacao(const std::string& codEmpresa, const std::string& ecf,
                                       const std::string& arquivo, std::size_t posicao) {
  TLinhaIntegECF linha{codEmpresa, ecf, arquivo, {}, {}, {}};
  bool achou = false;
  if (!fbExcluiLinhaFila(posicao, linha, false, achou)) return;
  PConfirmaOuCancela(posicao);
}

void TBancoDados::PConfirmaAtualizacao(const std::string& codEmpresa, const std::string& ecf,
                                       const std::string& arquivo, int tipo, std::size_t posicao) {
  TLinhaIntegECF linha{codEmpresa, ecf, arquivo, {}, FRetornaTipoAcao(tipo), {}};
  bool achou = false;
  if (!fbExcluiLinhaFila(posicao, linha, true, achou)) return;
  PConfirmaOuCancela(posicao);
}

bool TBancoDados::fbTemTabelaMarcas(std::size_t posicao) {
  fb::Statement consulta(listaConexao_.FConexao(posicao),
                         "select count(*) from rdb$relations where rdb$relation_name = "
                         "\"MARCA_INTEGECF\"",
                         false);
  fb::ResultSet linhas = consulta.executeQuery();
  linhas.expectOneRow();
  return linhas.getInt64(0u) > 0;
}

std::string TBancoDados::FMensagemSemMarcas(std::size_t posicao) const {
  return "O banco " + listaConexao_.FConexao(posicao).database() +
         " não tem a tabela de marcas MARCA_INTEGECF (foi preparado por uma versão anterior): "
         "nada é aplicado nele até que a configuração da captura seja executada.";
}

TBancoDados::TMarca TBancoDados::FGravaMarca(std::size_t destino, const TLinhaIntegECF& linha) {
  fb::Connection& alvo = listaConexao_.FConexao(destino);
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    try {
      fb::Statement comando(alvo, FSqlInsereMarca());
      PVinculaLinha(comando, linha, true);
      comando.setString("PTabela", linha.tabela);
      for (std::size_t k = 0; k < kQuantidadeChaves; ++k)
        comando.setString("CHAVE" + std::to_string(k), linha.chaves[k]);
      comando.execute();
      return TMarca::Nova;
    } catch (const fb::Error& erro) {
      if (fb::isLockConflict(erro)) return TMarca::Ocupada;
      if (!fb::isUniqueViolation(erro)) throw;
    }
    // A mark of this queue row's number is there: the row itself, applied already, or an earlier
    // row whose number was used again (the source rebuilt), whose mark is stale.
    {
      fb::Statement consulta(alvo, FSqlLeMarca());
      PVinculaLinha(consulta, linha, true);
      fb::ResultSet marca = consulta.executeQuery();
      if (!marca.next()) continue;  // removed meanwhile: try again
      if (fbMesmaLinha(marca.getString(0u), FLeListaDeChave(marca), linha)) return TMarca::Existente;
    }
    if (!fbExcluiMarca(alvo, linha)) return TMarca::Ocupada;
  }
  return TMarca::Ocupada;
}

std::vector<TLinhaIntegECF> TBancoDados::FTiraMarcasAplicadas(std::size_t destino, bool todas) {
  // The entry stays (empty), so that a reference to it outlives this call.
  auto it = marcasAplicadas_.find(destino);
  std::vector<TLinhaIntegECF> marcas;
  if (it != marcasAplicadas_.end() && (todas || it->second.size() >= kLoteMarcas))
    marcas.swap(it->second);
  return marcas;
}

void TBancoDados::PRemoveMarcas(std::size_t destino, const std::vector<TLinhaIntegECF>& marcas) {
  fb::Connection& alvo = listaConexao_.FConexao(destino);
  for (std::size_t inicio = 0; inicio < marcas.size(); inicio += kLoteMarcas) {
    const std::size_t n = std::min(kLoteMarcas, marcas.size() - inicio);
    try {
      fb::Statement comando(alvo, FSqlExcluiLoteMarcas());
      // A short batch names its last mark again in the slots it does not fill.
      for (std::size_t k = 0; k < kLoteMarcas; ++k) {
        const TLinhaIntegECF& marca = marcas[inicio + std::min(k, n - 1)];
        const std::string sufixo = std::to_string(k);
        comando.setString("C" + sufixo, marca.codEmpresa);
        comando.setString("E" + sufixo, marca.ecf);
        comando.setString("A" + sufixo, marca.arquivo);
        comando.setString("K" + sufixo, marca.acao);
      }
      comando.execute();
      continue;
    } catch (const fb::Error& erro) {
      if (!fb::isLockConflict(erro)) throw;
    }
    // Another replicator is removing one of them: the others go one by one.
    for (std::size_t k = inicio; k < inicio + n; ++k) fbExcluiMarca(alvo, marcas[k]);
  }
}

void TBancoDados::PRemoveTodasMarcasAplicadas() noexcept {
  for (auto& [destino, pendentes] : marcasAplicadas_) {
    if (pendentes.empty()) continue;
    try {
      fb::Connection& alvo = listaConexao_.FConexao(destino);
      if (alvo.inTransaction()) alvo.rollback();
      alvo.startTransaction();
      PRemoveMarcas(destino, FTiraMarcasAplicadas(destino, true));
      alvo.commit();
    } catch (const std::exception&) {
      // What stays is stale once its queue row is gone, and the next cycle removes it.
      try {
        listaConexao_.FConexao(destino).rollback();
      } catch (const std::exception&) {
      }
    }
  }
  marcasAplicadas_.clear();
}

void TBancoDados::PLimpaMarcas(std::size_t destino, std::size_t fonte, const std::string* ecf) {
  const bool porAcao = ecf != nullptr;
  // A mark holds what its queue row held, so it reads as one.
  const std::vector<TLinhaIntegECF> marcas = FLeFila(destino, FSqlMarcas(porAcao), ecf);
  for (const TLinhaIntegECF& marca : marcas) {
    {
      fb::Statement consulta(listaConexao_.FConexao(fonte), FSqlLinhaDaMarca(porAcao));
      PVinculaLinha(consulta, marca, porAcao);
      fb::ResultSet linha = consulta.executeQuery();
      // The queue row is still there: the cycle deletes it when it gets to it.
      if (linha.next() && fbMesmaLinha(linha.getString(0u), FLeListaDeChave(linha), marca)) continue;
    }
    if (fbExcluiMarca(listaConexao_.FConexao(destino), marca))
      TGenerico::PGeraLog("Marca de linha aplicada removida (" + FRotuloLinha(marca) +
                          "): a linha já saiu da fila de origem.");
  }
}

TBancoDados::TFimLinha TBancoDados::FAplicaComMarca(std::size_t destino, std::size_t fonte,
                                                    const TLinhaIntegECF& linha, bool porAcao,
                                                    const std::function<bool()>& escreve) {
  auto desfazAmbos = [&] {
    for (std::size_t k : {fonte, destino}) {
      try {
        PCancelaTransacao(k, 1);
      } catch (const std::exception&) {
      }
    }
  };

  PAbreTransacao(destino, 1);
  // The marks of earlier rows go in this transaction; if it is rolled back, they wait for the next.
  struct TMarcasEmRemocao {
    std::vector<TLinhaIntegECF>& pendentes;
    std::vector<TLinhaIntegECF> marcas;
    ~TMarcasEmRemocao() {
      try {
        pendentes.insert(pendentes.end(), marcas.begin(), marcas.end());
      } catch (...) {
        // Left to the sweep of the next cycle.
      }
    }
  } removidas{marcasAplicadas_[destino], FTiraMarcasAplicadas(destino, false)};
  PRemoveMarcas(destino, removidas.marcas);
  const TMarca marca = FGravaMarca(destino, linha);
  if (marca == TMarca::Ocupada) {
    desfazAmbos();
    TGenerico::PGeraLog("A linha da fila (" + FRotuloLinha(linha) +
                        ") está sendo aplicada por outro processo; fica para ele.");
    return TFimLinha::Tomada;
  }
  if (marca == TMarca::Existente) {
    // Applied already by a cycle that stopped before the queue row was deleted, or by another
    // replicator: only the queue row goes.
    PConfirmaTransacao(destino, 1);
    removidas.marcas.clear();
    bool achou = false;
    if (!fbExcluiLinhaFila(fonte, linha, porAcao, achou)) return TFimLinha::Mantida;
    PConfirmaTransacao(fonte, 1);
    marcasAplicadas_[destino].push_back(linha);
    TGenerico::PGeraLog("A linha da fila (" + FRotuloLinha(linha) +
                        ") já estava aplicada no destino; só foi excluída da fila.");
    return TFimLinha::JaAplicada;
  }

  if (!escreve()) {
    desfazAmbos();
    return TFimLinha::Recusada;
  }
  PNotificaPasso(TPassoLinha::AposEscrita, linha);

  bool achou = false;
  if (!fbExcluiLinhaFila(fonte, linha, porAcao, achou)) {
    // The row stays in the queue; so must the change, or the next cycle would apply it twice.
    desfazAmbos();
    return TFimLinha::Mantida;
  }
  if (!achou) {
    desfazAmbos();
    TGenerico::PGeraLog("A linha da fila já não estava no banco de origem (" + FRotuloLinha(linha) +
                        "); outro processo a aplicou. Nada foi gravado.");
    return TFimLinha::Tomada;
  }
  PNotificaPasso(TPassoLinha::AposExclusao, linha);

  try {
    PConfirmaTransacao(destino, 1);
  } catch (...) {
    // Whether the target kept the change or not, the queue row stays: its mark tells the next
    // cycle which it was.
    desfazAmbos();
    throw;
  }
  removidas.marcas.clear();
  PNotificaPasso(TPassoLinha::AposConfirmacaoDestino, linha);
  try {
    PConfirmaTransacao(fonte, 1);
  } catch (const std::exception& erro) {
    desfazAmbos();
    TGenerico::PGeraLog("A exclusão da linha da fila (" + FRotuloLinha(linha) +
                        ") não foi confirmada; a marca no destino impede que ela seja aplicada "
                        "de novo.\rMotivo: " +
                        erro.what());
    throw;
  }
  PNotificaPasso(TPassoLinha::AposConfirmacaoFonte, linha);
  marcasAplicadas_[destino].push_back(linha);
  return TFimLinha::Confirmada;
}
