// TBancoDados: the master-data cycle. The central queue's rows (all points of sale in one pass,
// deletions excluded) are applied to the point of sale each is meant for: the current central row
// is inserted there or updated, and the queue row is deleted once the point of sale holds it.
#include <array>
#include <map>
#include <stdexcept>

#include "dao/UFabricaDao.h"
#include "engine/UBancoDados.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"
#include "platform/UGenerico.h"

namespace {

struct TPassoCadastro {
  std::string_view tabela;
  std::string_view passo;       // the apply step's name
  const char* (*sqlExiste)();   // existence check on the point of sale
  std::string_view parametro;   // its parameter
  std::string_view mensagemPasso;
  std::string_view mensagemCiclo;
};

// clang-format off
constexpr std::array<TPassoCadastro, 7> kPassosCadastro = {{
    {"PRODUTO", "FUpdateInsertProdutos", &TBancoDados::FSqlProduto, "PCodProd",
     "Ocorreu um erro no processo de atualização do produto.\rMotivo: ",
     "Ocorreu um erro ao tentar atualizar os dados do produto.\rMotivo: "},
    {"FORNECE", "FUpdateInsertFornecedor", &TBancoDados::FSqlFornece, "PCodFornec",
     "Ocorreu um erro no processo de atualização do Fornecedor.\rMotivo: ",
     "Ocorreu um erro ao tentar atualizar os dados do fornecedor.\rMotivo: "},
    {"VENDEND", "FUpdateInsertVendedor", &TBancoDados::FSqlVendend, "PCodVendedor",
     "Ocorreu um erro no processo de atualização do vendedor.\rMotivo: ",
     "Ocorreu um erro ao tentar atualizar os dados do vendedor.\rMotivo: "},
    {"CADUSUA", "FUpdateInsertUsuario", &TBancoDados::FSqlUsuario, "PUsuario",
     "Ocorreu um erro no processo de atualização do usuario.\rMotivo: ",
     "Ocorreu um erro ao tentar atualizar os dados do usuario.\rMotivo: "},
    {"CADOPER", "FUpdateInsertOperador", &TBancoDados::FSqlOperador, "PCodOperador",
     "Ocorreu um erro no processo de atualização do operador.\rMotivo: ",
     "Ocorreu um erro ao tentar atualizar os dados do operador.\rMotivo: "},
    {"CLIENTE", "FUpdateInsertCliente", &TBancoDados::FSqlCliente, "PCodCliente",
     "Ocorreu um erro no processo de atualização do cliente.\rMotivo: ",
     "Ocorreu um erro ao tentar atualizar os dados do cliente.\rMotivo: "},
    {"CDOPERC", "FUpdateInsertTipoOperacao", &TBancoDados::FSqlCdOperc, "PCodOper",
     "Ocorreu um erro no processo de atualização do tipo de operação.\rMotivo: ",
     "Ocorreu um erro ao tentar atualizar os dados do tipo de operação.\rMotivo: "},
}};
// clang-format on

const TPassoCadastro* FProcuraPassoCadastro(std::string_view tabela) {
  for (const TPassoCadastro& p : kPassosCadastro)
    if (p.tabela == tabela) return &p;
  return nullptr;
}

constexpr std::size_t kLoteFila = 500;

const char* kColunasFila =
    "integecf.codempresa, integecf.ecf, integecf.arquivo, integecf.tabela, integecf.acao, "
    "integecf.chave0, integecf.chave1, integecf.chave2, integecf.chave3, integecf.chave4, "
    "integecf.chave5, integecf.chave6, integecf.chave7, integecf.chave8, integecf.chave9 ";

// The master-data queue: every point of sale's rows in one pass, deletions left out, by table and
// ARQUIVO as text, ties by the rest of the queue's key. A missing table name reads as "", which
// sorts where the database puts NULL in an ascending order (first).
std::string FSqlLoteCadastro(bool continua) {
  return std::string("Select first ") + std::to_string(kLoteFila) + " " + kColunasFila +
         "from integecf where integecf.atualizou = \"N\" and integecf.acao <> \"E\" " +
         (continua ? "and (coalesce(integecf.tabela, '') > :PTabela or (coalesce(integecf.tabela, '') "
                     "= :PTabela and (integecf.arquivo > :PArquivo or (integecf.arquivo = :PArquivo "
                     "and (integecf.ecf > :PEcfApos or (integecf.ecf = :PEcfApos and "
                     "integecf.codempresa > :PCodEmpresa)))))) "
                   : "") +
         "order by coalesce(integecf.tabela, ''), integecf.arquivo, integecf.ecf, "
         "integecf.codempresa ";
}

// A point of sale's own queue: "I", "E", "A" (descending letters; a missing action, read as "",
// last, where the database puts NULL in a descending order), then table, then ARQUIVO as text,
// ties by the company code.
std::string FSqlLoteVenda(bool continua) {
  return std::string("Select first ") + std::to_string(kLoteFila) + " " + kColunasFila +
         "from integecf where integecf.atualizou = \"N\" and integecf.ecf = :PECF " +
         (continua ? "and (coalesce(integecf.acao, '') < :PAcao or (coalesce(integecf.acao, '') = "
                     ":PAcao and (coalesce(integecf.tabela, '') > :PTabela or "
                     "(coalesce(integecf.tabela, '') = :PTabela and (integecf.arquivo > :PArquivo "
                     "or (integecf.arquivo = :PArquivo and integecf.codempresa > :PCodEmpresa)))))) "
                   : "") +
         "order by coalesce(integecf.acao, '') desc, coalesce(integecf.tabela, ''), "
         "integecf.arquivo, integecf.codempresa ";
}

// The machine number a queue row's ECF names: its second to fourth characters, blanks trimmed.
std::string FMaquinaDaFila(const std::string& ecf) {
  return ecf.size() > 1 ? FAparaEspacos(ecf.substr(1, 3)) : std::string();
}

}  // namespace

const char* TBancoDados::FSqlProduto() {
  return "select produto.codprod from produto where produto.codprod = :PCodProd ";
}
const char* TBancoDados::FSqlFornece() {
  return "select fornece.codfornec from fornece where fornece.codfornec = :PCodFornec ";
}
const char* TBancoDados::FSqlVendend() {
  return "select vendend.codvendedor from vendend where vendend.codvendedor = :PCodVendedor ";
}
const char* TBancoDados::FSqlUsuario() {
  return "select cadusua.usuario from cadusua where cadusua.usuario = :PUsuario ";
}
// The point of sale's CADOPER itself answers whether the operator is there: it is the table the
// row is written to.
const char* TBancoDados::FSqlOperador() {
  return "select cadoper.codoper from cadoper where cadoper.codoper = :PCodOperador ";
}
const char* TBancoDados::FSqlCliente() {
  return "select cliente.codcliente from cliente where cliente.codcliente = :PCodCliente ";
}
const char* TBancoDados::FSqlCdOperc() {
  return "select cdoperc.codoper from cdoperc where cdoperc.codoper = :PCodOper ";
}

bool TBancoDados::FUpdateInsertProdutos(const std::string& chave, std::size_t posicao) {
  return FUpdateInsertCadastro("PRODUTO", chave, posicao);
}
bool TBancoDados::FUpdateInsertFornecedor(const std::string& chave, std::size_t posicao) {
  return FUpdateInsertCadastro("FORNECE", chave, posicao);
}
bool TBancoDados::FUpdateInsertVendedor(const std::string& chave, std::size_t posicao) {
  return FUpdateInsertCadastro("VENDEND", chave, posicao);
}
bool TBancoDados::FUpdateInsertUsuario(const std::string& chave, std::size_t posicao) {
  return FUpdateInsertCadastro("CADUSUA", chave, posicao);
}
bool TBancoDados::FUpdateInsertOperador(const std::string& chave, std::size_t posicao) {
  return FUpdateInsertCadastro("CADOPER", chave, posicao);
}
bool TBancoDados::FUpdateInsertCliente(const std::string& chave, std::size_t posicao) {
  return FUpdateInsertCadastro("CLIENTE", chave, posicao);
}
bool TBancoDados::FUpdateInsertTipoOperacao(const std::string& chave, std::size_t posicao) {
  return FUpdateInsertCadastro("CDOPERC", chave, posicao);
}

bool TBancoDados::FUpdateInsertCadastro(const std::string& tabela, const std::string& chave,
                                        std::size_t posicao) {
  const TPassoCadastro* passo = FProcuraPassoCadastro(tabela);
  if (!passo) throw std::invalid_argument("tabela de cadastro desconhecida: " + tabela);
  fb::Connection& caixa = listaConexao_.FConexao(posicao);

  // Not guarded: a failing check is the cycle's error.
  bool existe = false;
  {
    fb::Statement consulta(caixa, passo->sqlExiste());
    consulta.setString(passo->parametro, chave);
    fb::ResultSet linhas = consulta.executeQuery();
    existe = linhas.next();
  }

  try {
    std::unique_ptr<TRegistro> registro;
    {
      std::unique_ptr<TDao> central = FCriaDao(tabela, listaConexao_.FConexao(0));
      registro = central->FRetornaRegistro(TListaValoresChave{chave});
    }
    // Deleted in the central database since it was queued: nothing to apply.
    if (!registro) return true;
    std::unique_ptr<TDao> destino = FCriaDao(tabela, caixa);
    return existe ? destino->FUpdateRegistro(*registro) : destino->FInsereRegistro(*registro);
  } catch (const std::exception& erro) {
    TGenerico::PGeraLog(std::string(passo->mensagemPasso) + erro.what());
    return false;
  }
}

std::vector<TLinhaIntegECF> TBancoDados::FLeFila(std::size_t posicao, const std::string& sql,
                                            const std::string* ecf) {
  std::vector<TLinhaIntegECF> fila;
  fb::Statement consulta(listaConexao_.FConexao(posicao), sql);
  if (ecf) consulta.setString("PECF", *ecf);
  fb::ResultSet linhas = consulta.executeQuery();
  const bool comAcao = linhas.hasColumn("acao");
  while (linhas.next()) {
    TLinhaIntegECF linha;
    linha.codEmpresa = linhas.getString("codempresa");
    linha.ecf = linhas.getString("ecf");
    linha.arquivo = linhas.getString("arquivo");
    linha.tabela = linhas.getString("tabela");
    if (comAcao) linha.acao = linhas.getString("acao");
    linha.chaves = FLeListaDeChave(linhas);
    fila.push_back(std::move(linha));
  }
  return fila;
}

std::size_t TBancoDados::FTamanhoLoteFila() { return kLoteFila; }

std::vector<TLinhaIntegECF> TBancoDados::FLeLoteFila(std::size_t posicao, const std::string* ecf,
                                                     const TLinhaIntegECF* apos) {
  std::vector<TLinhaIntegECF> lote;
  lote.reserve(kLoteFila);
  fb::Statement consulta(listaConexao_.FConexao(posicao),
                         ecf ? FSqlLoteVenda(apos != nullptr) : FSqlLoteCadastro(apos != nullptr));
  if (ecf) consulta.setString("PECF", *ecf);
  if (apos) {
    consulta.setString("PTabela", apos->tabela);
    consulta.setString("PArquivo", apos->arquivo);
    consulta.setString("PCodEmpresa", apos->codEmpresa);
    if (ecf)
      consulta.setString("PAcao", apos->acao);
    else
      consulta.setString("PEcfApos", apos->ecf);
  }
  // Read whole before the first row is applied: the deletes commit on this same connection.
  fb::ResultSet linhas = consulta.executeQuery();
  while (linhas.next()) {
    TLinhaIntegECF linha;
    linha.codEmpresa = linhas.getString("codempresa");
    linha.ecf = linhas.getString("ecf");
    linha.arquivo = linhas.getString("arquivo");
    linha.tabela = linhas.getString("tabela");
    linha.acao = linhas.getString("acao");
    linha.chaves = FLeListaDeChave(linhas);
    lote.push_back(std::move(linha));
  }
  return lote;
}

TBancoDados::TCicloAberto::TCicloAberto(TBancoDados& motor) : motor_(motor) {
  motor_.cicloAberto_ = true;
  motor_.marcasAplicadas_.clear();
  TListaConexao& lista = motor_.listaConexao_;
  for (std::size_t i = 0; i < lista.FQuantidade(); ++i) lista.FConexao(i).setStatementReuse(true);
}

TBancoDados::TCicloAberto::~TCicloAberto() {
  motor_.PRemoveTodasMarcasAplicadas();
  TListaConexao& lista = motor_.listaConexao_;
  for (std::size_t i = 0; i < lista.FQuantidade(); ++i) lista.FConexao(i).setStatementReuse(false);
  motor_.cicloAberto_ = false;
}

void TBancoDados::PLiberaComandosGuardados() {
  for (std::size_t i = 0; i < listaConexao_.FQuantidade(); ++i)
    listaConexao_.FConexao(i).freeIdleStatements();
}

TBancoDados::TCicloAberto TBancoDados::PIniciaCiclo() {
  falhaServidor_.clear();
  resumoCiclo_.clear();
  for (std::size_t i = 1; i < listaConexao_.FQuantidade(); ++i) {
    TResumoCaixa resumo;
    resumo.posicao = i;
    resumo.caminho = listaConexao_.FConexao(i).database();
    resumoCiclo_.push_back(std::move(resumo));
  }
  return TCicloAberto(*this);
}

TResumoCaixa* TBancoDados::FResumo(std::size_t posicao) {
  for (TResumoCaixa& r : resumoCiclo_)
    if (r.posicao == posicao) return &r;
  return nullptr;
}

bool TBancoDados::FAtualizacoesCadastro() {
  bool resultado = true;
  const TCicloAberto ciclo = PIniciaCiclo();

  // Each point of sale is verified and asked its machine number once per cycle; its kept
  // statements then serve every row meant for it. Only a statement that failed on it makes the
  // cycle verify it again, and one that does not pass is left for the rest of the cycle, its rows
  // staying queued, while the others go on.
  struct TEstadoCaixa {
    bool verificado = false;  // reachable, reopened and its machine number read in this cycle
    bool perdido = false;     // failed its check in this cycle: skipped until the next one
    bool semMarcas = false;   // lacks the mark table (set up by an earlier build): receives nothing
    std::string maquina;
  };
  std::vector<TEstadoCaixa> estado(listaConexao_.FQuantidade());
  // Verifies entry `i` unless this cycle did; false when it cannot be used in this cycle.
  const auto fbVerifica = [&](std::size_t i) {
    TEstadoCaixa& e = estado[i];
    if (e.perdido) return false;
    if (e.verificado) return true;
    TResumoCaixa* resumo = FResumo(i);
    if (!FReestabeleceConexao(i)) {
      e.perdido = true;
      return false;
    }
    e.maquina = FAparaEspacos(FBuscaNumeroCaixa(&listaConexao_.FConexao(i)));
    e.verificado = true;
    if (resumo) {
      resumo->alcancado = true;
      resumo->ecf = "0" + e.maquina;
    }
    return true;
  };

  // Every reachable point of sale first loses the marks of rows whose queue rows a stopped cycle
  // deleted.
  bool centralAberto = false;
  for (TResumoCaixa& r : resumoCiclo_) {
    r.tentado = true;
    try {
      if (!fbVerifica(r.posicao)) continue;
      if (!fbTemTabelaMarcas(r.posicao)) {
        estado[r.posicao].semMarcas = true;
        r.falha = FMensagemSemMarcas(r.posicao);
        TGenerico::PGeraLog(r.falha);
        resultado = false;
        continue;
      }
      if (!centralAberto) {
        fb::Connection& servidor = listaConexao_.FConexao(0);
        if (!servidor.isOpen()) servidor.open();
        centralAberto = true;
      }
      PLimpaMarcas(r.posicao, 0, nullptr);
    } catch (const std::exception& erro) {
      // Verified again when a row needs it.
      estado[r.posicao].verificado = false;
      TGenerico::PGeraLog("Não foi possível verificar as marcas de linhas aplicadas do banco: " +
                          std::to_string(r.posicao) + ".\rMotivo: " + erro.what());
    }
  }

  // Counts what is still queued for each point of sale once the cycle ends, however it ends.
  struct TContaPendentes {
    TBancoDados& motor;
    ~TContaPendentes() {
      try {
        fb::Statement consulta(motor.listaConexao_.FConexao(0),
                               "select integecf.ecf, count(*) from integecf where "
                               "integecf.atualizou = \"N\" and integecf.acao <> \"E\" "
                               "group by integecf.ecf",
                               false);
        fb::ResultSet linhas = consulta.executeQuery();
        std::map<std::string, std::size_t> porEcf;
        while (linhas.next())
          porEcf["0" + FMaquinaDaFila(linhas.getString(0u))] +=
              static_cast<std::size_t>(linhas.getInt64(1u));
        for (TResumoCaixa& r : motor.resumoCiclo_) {
          if (r.ecf.empty()) continue;
          r.pendentes = porEcf[r.ecf];
          r.contado = true;
        }
      } catch (const std::exception&) {
      }
    }
  } contaPendentes{*this};

  // The queue is read in batches in its order, each resumed after the last row of the one before.
  std::vector<TLinhaIntegECF> fila;
  const auto fbLeLote = [&](const TLinhaIntegECF* apos) {
    try {
      fb::Connection& servidor = listaConexao_.FConexao(0);
      if (!servidor.isOpen()) servidor.open();
      fila = FLeLoteFila(0, nullptr, apos);
      return true;
    } catch (const std::exception& erro) {
      falhaServidor_ = erro.what();
      TGenerico::PGeraLog(std::string("Erro, motivo: ") + erro.what());
      return false;
    }
  };
  if (!fbLeLote(nullptr)) return resultado;
  if (fila.empty()) return false;

  TGenerico::PGeraLog("Iniciando sincronização de cadastros.");
  std::size_t n = 0;
  for (;;) {
    for (const TLinhaIntegECF& linha : fila) {
      if (n % 500 == 0)
        TGenerico::PGeraLog("Atualizados(Cadastros)" + std::to_string(n) + " registros. ");
      ++n;
      if (processaEventos_) processaEventos_();
      if (finalizar_) return resultado;

      const std::string maquinaFila = FMaquinaDaFila(linha.ecf);
      for (std::size_t i = 1; i < listaConexao_.FQuantidade(); ++i) {
        if (!fbVerifica(i)) continue;
        TResumoCaixa* resumo = FResumo(i);
        if (estado[i].maquina != maquinaFila || estado[i].semMarcas) continue;
        const TPassoCadastro* passo = FProcuraPassoCadastro(linha.tabela);
        if (!passo) {
          if (resumo) ++resumo->ignoradas;
          continue;
        }
        const std::string rotulo = linha.tabela + " " + linha.chaves[0] + " (ARQUIVO " + linha.arquivo + ")";
        try {
          switch (FAplicaComMarca(i, 0, linha, false,
                                  [&] { return FUpdateInsertCadastro(linha.tabela, linha.chaves[0], i); })) {
            case TFimLinha::Confirmada:
              if (resumo) ++resumo->aplicadas;
              break;
            case TFimLinha::JaAplicada:
            case TFimLinha::Tomada:
              if (resumo) ++resumo->ignoradas;
              break;
            case TFimLinha::Recusada:
              if (resumo) resumo->falha = rotulo + ": a gravação foi recusada (motivo no log de atividades)";
              return false;
            case TFimLinha::Mantida:
              if (resumo) resumo->falha = rotulo + ": a linha da fila não pôde ser excluída";
              return false;
          }
        } catch (const std::exception& erro) {
          for (std::size_t k : {i, std::size_t{0}}) {
            try {
              PCancelaTransacao(k, 1);
            } catch (const std::exception&) {
            }
          }
          TGenerico::PGeraLog(std::string(passo->mensagemCiclo) + erro.what());
          if (resumo) resumo->falha = rotulo + ": " + erro.what();
          // A point of sale that went away is left for the rest of the cycle with its rows queued;
          // the others go on. One still there failed on the row itself, which holds the queue.
          estado[i].verificado = false;
          if (fbVerifica(i)) return resultado;
          if (resumo) resumo->alcancado = false;
        }
      }
    }
    if (fila.size() < kLoteFila) break;
    const TLinhaIntegECF ultima = fila.back();
    if (!fbLeLote(&ultima)) return resultado;
  }
  TGenerico::PGeraLog("Fim da sincronização de cadastros.");
  return resultado;
}
