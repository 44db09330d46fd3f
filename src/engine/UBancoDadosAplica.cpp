// TBancoDados: the sales apply steps. One algorithm serves the 25 tables: the row is read by its
// key at the point of sale and inserted, updated or deleted in the central database as the queue
// row's action says. Orders and order items of type "55" and stock movements add a check against
// the central database.
#include <stdexcept>

#include "dao/UFabricaDao.h"
#include "engine/UBancoDados.h"
#include "engine/UPassosVenda.h"
#include "firebird/Statement.h"
#include "platform/UConfiguracao.h"
#include "platform/UGenerico.h"
#include "schema/UCatalogo.h"

namespace {

// clang-format off
constexpr std::array<TPassoVenda, 25> kPassosVenda = {{
    {"PEDIDOC", "FUpdateInsertPedidoC",
     "Ocorreu um erro ao tentar atualizar os dados da PedidoC.\rMotivo: ",
     "Ocorreu um erro no processo de atualização do pedido.\rMotivo: ", TRegraVenda::Pedido},
    {"PEDIDOI", "FUpdateInsertPedidoI",
     "Ocorreu um erro ao tentar atualizar os dados da PedidoI.\rMotivo: ",
     "Ocorreu um erro no processo de atualização do item do Pedido.\rMotivo: ", TRegraVenda::Pedido},
    {"ENCERRA", "FUpdateInsertEncerra",
     "Ocorreu um erro ao tentar atualizar os dados da Encerra.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Encerra.\rMotivo: ", TRegraVenda::Comum},
    {"VENDPDV", "FUpdateInsertVendPDV",
     "Ocorreu um erro ao tentar atualizar os dados da Vendpdv.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da vendpdv.\rMotivo: ", TRegraVenda::Comum},
    {"ENCEFAT", "FUpdateInsertEncefat",
     "Ocorreu um erro ao tentar atualizar os dados da Encefat.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Encefat.\rMotivo: ", TRegraVenda::Comum},
    {"REDUCOESZ", "FUpdateInsertReducoesz",
     "Ocorreu um erro ao tentar atualizar os dados da Reducoesz.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da ReducoesZ.\rMotivo: ", TRegraVenda::Comum},
    {"REDUCAOZ_C", "FUpdateInsertReducaoZ_C",
     "Ocorreu um erro ao tentar atualizar os dados da Reducaoz_C.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da ReducaoZ_C.\rMotivo: ", TRegraVenda::Comum},
    {"REDUCAOZ_I", "FUpdateInsertReducaoZ_I",
     "Ocorreu um erro ao tentar atualizar os dados da Reducaoz_I.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da ReducaoZ_I.\rMotivo: ", TRegraVenda::Comum},
    {"DETALHEREDUCOESZ", "FUpdateInsertDetalheReducoesZ",
     "Ocorreu um erro ao tentar atualizar os dados da detalhereducoesz.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da DetalheReducoesZ.\rMotivo: ", TRegraVenda::Comum},
    {"ECFGERAL", "FUpdateInsertEcfGeral",
     "Ocorreu um erro ao tentar atualizar os dados da ECFGeral.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da ECFGeral.\rMotivo: ", TRegraVenda::Comum},
    {"DEMAISDOCUMENTOSECF", "FUpdateInsertdemaisdocumentosecf",
     "Ocorreu um erro ao tentar atualizar os dados da DemaisDocumentosECF.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da DemaisDocumentosECF.\rMotivo: ", TRegraVenda::Comum},
    {"SANGRIA", "FUpdateInsertsangria",
     "Ocorreu um erro ao tentar atualizar os dados da Sangria.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Sangria.\rMotivo: ", TRegraVenda::Comum},
    {"DOCUREC", "FUpdateInsertDocuRec",
     "Ocorreu um erro ao tentar atualizar os dados da DocuRec.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da DocuRec.\rMotivo: ", TRegraVenda::Comum},
    {"MOVIREC", "FUpdateInsertMoviRec",
     "Ocorreu um erro ao tentar atualizar os dados da MoviRec.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da MoviRec.\rMotivo: ", TRegraVenda::Comum},
    {"PRETERC", "FUpdateInsertPreTerc",
     "Ocorreu um erro ao tentar atualizar os dados da PreTerc.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da PreTerc.\rMotivo: ", TRegraVenda::Comum},
    {"SINTEGRA60A", "FUpdateInsertSintegra60A",
     "Ocorreu um erro ao tentar atualizar os dados da Sintegra60A.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Sintegra60A.\rMotivo: ", TRegraVenda::Comum},
    {"SINTEGRA60D", "FUpdateInsertSintegra60D",
     "Ocorreu um erro ao tentar atualizar os dados da Sintegra60D.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Sintegra60D.\rMotivo: ", TRegraVenda::Comum},
    {"SINTEGRA60I", "FUpdateInsertSintegra60I",
     "Ocorreu um erro ao tentar atualizar os dados da Sintegra60I.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Sintegra60I.\rMotivo: ", TRegraVenda::Comum},
    {"SINTEGRA60M", "FUpdateInsertSintegra60M",
     "Ocorreu um erro ao tentar atualizar os dados da Sintegra60M.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Sintegra60M.\rMotivo: ", TRegraVenda::Comum},
    {"SINTEGRA60R", "FUpdateInsertSintegra60R",
     "Ocorreu um erro ao tentar atualizar os dados da Sintegra60R.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Sintegra60R.\rMotivo: ", TRegraVenda::Comum},
    {"ENCCARTAO", "FUpdateInsertEncCartao",
     "Ocorreu um erro ao tentar atualizar os dados da EncCartao.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da EncCartao.\rMotivo: ", TRegraVenda::Comum},
    {"PARCPEDC", "FUpdateInsertParcPedC",
     "Ocorreu um erro ao tentar atualizar os dados da ParcPedC.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da ParcPedC.\rMotivo: ", TRegraVenda::Comum},
    {"CONVENCEFAT", "FUpdateInsertConvencefat",
     "Ocorreu um erro ao tentar atualizar os dados da Convencefat.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Convencefat.\rMotivo: ", TRegraVenda::Comum},
    {"FINANCIAMENTO", "FUpdateInsertFinanciamento",
     "Ocorreu um erro ao tentar atualizar os dados da Financiamento.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da Financiamento.\rMotivo: ", TRegraVenda::Comum},
    {"MVGERAL", "FUpdateInsertMVgeral",
     "Ocorreu um erro ao tentar atualizar os dados da MVgeral.\rMotivo: ",
     "Ocorreu um erro no processo de atualização da MvGeral.\rMotivo: ", TRegraVenda::MvGeral},
}};
// clang-format on

// Every table carried has a catalogue entry with a key the queue can hold.
consteval bool fbPassosNoCatalogo() {
  // Each of the 25 steps must name a catalogue table whose primary key has at most
  // MaximoColunasChave columns. A step whose table is absent leaves achou false, and then the
  // whole check fails.
  for (const TPassoVenda& p : kPassosVenda) {
    bool achou = false;
    // The loop does not stop at a match, so if the catalogue listed a name twice, the last entry
    // would decide.
    for (const TTabelaCatalogo* t : Catalogo)
      if (t->nome == p.tabela) achou = t->chavePk.size() <= MaximoColunasChave;
    if (!achou) return false;
  }
  return true;
}
// The check runs at compile time, so adding a step for a table the catalogue lacks, or for one
// with a longer key, stops the build.
static_assert(fbPassosNoCatalogo());

// Looks the step's table up by name. A null from FProcuraTabela becomes std::logic_error, so a
// caller that gets a return value always gets a reference.
const TTabelaCatalogo& FTabelaDoPasso(const TPassoVenda& passo) {
  const TTabelaCatalogo* tabela = FProcuraTabela(passo.tabela);
  if (!tabela) throw std::logic_error("tabela fora do catálogo: " + std::string(passo.tabela));
  return *tabela;
}

// Parses a key into the int range -2147483648 to 2147483647 after trimming spaces. It accepts one
// leading sign and then only decimal digits.
int FLeInteiroChave(const std::string& texto) {
  const std::string t = FAparaEspacos(texto);
  std::size_t pos = 0;
  bool negativo = false;
  // The sign is read only at the start: "-" sets negativo and "+" is just skipped.
  if (pos < t.size() && (t[pos] == '-' || t[pos] == '+')) negativo = t[pos++] == '-';
  long long valor = 0;
  const std::size_t inicio = pos;
  // Reading stops once valor passes 2147483648, so valor never exceeds 21474836489 and long long
  // cannot overflow. Any digits left unread then make pos differ from the length. Example:
  // "99999999999" stops after ten digits at 9999999999 with pos 10 of 11, and it throws.
  while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9' && valor <= 2147483648LL)
    valor = valor * 10 + (t[pos++] - '0');
  // Empty text, a bare sign, a letter, an inner space or unread digits all end here in
  // std::invalid_argument.
  if (pos == inicio || pos != t.size()) throw std::invalid_argument("\"" + texto + "\" não é um número inteiro válido");
  if (negativo) valor = -valor;
  // The range is checked after the sign is applied. "-2147483648" reads 2147483648, becomes
  // -2147483648 and passes; "3000000000" reads every digit but is above 2147483647 and throws.
  if (valor < -2147483648LL || valor > 2147483647LL)
    throw std::invalid_argument("\"" + texto + "\" não é um número inteiro válido");
  return static_cast<int>(valor);
}

// The key values in the queue's order rearranged into the data-access class's (column) order.
TListaValoresChave FChavesDao(const TTabelaCatalogo& tabela, const std::vector<TValorCampo>& fila) {
  // pk lists the key column positions in queue order; colunas lists the same positions in column
  // order.
  const TChaveTabela pk = FChavePk(tabela);
  const TChaveTabela colunas = FChaveEmOrdemDeColuna(tabela);
  // A queue row with more or fewer key values than the key has columns is rejected before any
  // reordering.
  if (fila.size() != pk.quantidade)
    throw std::invalid_argument("a chave de " + std::string(tabela.nome) + " tem " +
                                std::to_string(pk.quantidade) + " valores");
  TListaValoresChave dao;
  // For each key column in column order, the value at that column's queue slot is appended.
  // Example: pk positions {3, 1}, fila {a, b} and column order {1, 3} give dao {b, a}.
  for (std::uint16_t coluna : colunas.FPosicoes())
    for (std::size_t p = 0; p < pk.quantidade; ++p)
      if (pk.posicoes[p] == coluna) dao.push_back(fila[p]);
  return dao;
}

}  // namespace

// Does a linear, exact, case-sensitive match against the upper-case names in kPassosVenda,
// returning nullptr when the table is not one of the 25.
const TPassoVenda* FProcuraPassoVenda(std::string_view tabela) {
  for (const TPassoVenda& p : kPassosVenda)
    if (p.tabela == tabela) return &p;
  return nullptr;
}

// Returns the static array itself, so the reference stays valid for the whole run.
const std::array<TPassoVenda, 25>& FPassosVenda() { return kPassosVenda; }

// Turns a queue row's key texts, given in primary-key order, into typed values in that same order.
// FUpdateInsertVenda later hands that order to FChavesDao.
std::vector<TValorCampo> TBancoDados::FConverteChavesVenda(const TPassoVenda& passo,
                                                          const TListaDeChave& chaves) {
  const TTabelaCatalogo& tabela = FTabelaDoPasso(passo);
  std::vector<TValorCampo> valores;
  std::size_t p = 0;
  // The key is held by name: the loop walks a view into it.
  const TChaveTabela pk = FChavePk(tabela);
  for (std::uint16_t coluna : pk.FPosicoes()) {
    // chaves is read in primary-key order, one entry per key column.
    const std::string& texto = chaves[p++];
    // The catalogue type of each key column chooses the conversion. Text keys are kept exactly as
    // written, spaces included.
    switch (tabela.colunas[coluna].tipo) {
      case TTipoValor::Texto: valores.emplace_back(texto); break;
      case TTipoValor::DataHora: valores.emplace_back(FLeDataChave(FRetornaData(texto))); break;
      case TTipoValor::Inteiro: valores.emplace_back(static_cast<std::int32_t>(FLeInteiroChave(texto))); break;
      // Floating keys are trimmed and read with std::stod, which throws std::invalid_argument when
      // no number starts the text and std::out_of_range past double's range.
      case TTipoValor::Flutuante: {
        std::size_t fim = 0;
        const double v = std::stod(FAparaEspacos(texto), &fim);
        valores.emplace_back(v);
        break;
      }
    }
  }
  return valores;
}

// Used for orders of type "55": it matches company, type and order number only.
const char* TBancoDados::FSqlPedidoC55() {
  return "select pedidoc.codpedido from pedidoc where pedidoc.codempresa = :PCodEmpresa and "
         "pedidoc.tipopedido = :PTipoPedido and pedidoc.codpedido = :PCodPedido ";
}
// Used for every order type other than "55": the same match, plus the customer.
const char* TBancoDados::FSqlPedidoC56() {
  return "select pedidoc.codpedido from pedidoc where pedidoc.codempresa = :PCodEmpresa and "
         "pedidoc.tipopedido = :PTipoPedido and pedidoc.codpedido = :PCodPedido and "
         "pedidoc.codcliente = :PCodCliente ";
}
// Order-item lookup for type "55": company, type, order, product and grade.
const char* TBancoDados::FSqlPedidoI55() {
  return "select pedidoi.codpedido from pedidoi where pedidoi.codempresa = :PCodEmpresa and "
         "pedidoi.tipopedido = :PTipoPedido and pedidoi.codpedido = :PCodPedido and "
         "pedidoi.codprod = :PCodProd and pedidoi.codgrade = :PCodGrade ";
}
// Order-item lookup for any other type, adding the customer to the match.
const char* TBancoDados::FSqlPedidoI56() {
  return "select pedidoi.codpedido from pedidoi where pedidoi.codempresa = :PCodEmpresa and "
         "pedidoi.tipopedido = :PTipoPedido and pedidoi.codpedido = :PCodPedido and "
         "pedidoi.codcliente = :PCodCliente and pedidoi.codprod = :PCodProd and "
         "pedidoi.codgrade = :PCodGrade ";
}

// Asks the central database whether a stock movement with the same eight fields as the
// point-of-sale row already exists. It returns true when the query yields at least one row.
bool TBancoDados::FExisteMvGeralBancoServidor(const TRegistro& registro) {
  const std::string sql = std::string(" Select MvGeral.Documento ") + " From MvGeral " +
                          " Where MvGeral.CodEmpresa = :PCodEmpresa " +
                          " And MvGeral.TipoAgente = :PTipoAgente " +
                          " And MvGeral.CodigoAgente = :PCodigoAgente " +
                          " And MvGeral.Documento = :PDocumento " +
                          " And MvGeral.CodProd = :PCodProd " +
                          " And MvGeral.CodGrade = :PCodGrade " +
                          " And MvGeral.Dt_Movimento = :PDt_Movimento " +
                          " And MvGeral.TipoMov = :PTipoMov ";
  // Connection 0 is the central database; the points of sale sit at positions from 1, which is
  // where FVerificaTodasConexoes starts.
  fb::Statement consulta(listaConexao_.FConexao(0), sql);
  consulta.setString("PCodEmpresa", registro.GetTexto("Codempresa"));
  consulta.setString("PTipoAgente", registro.GetTexto("Tipoagente"));
  consulta.setString("PCodigoAgente", registro.GetTexto("Codigoagente"));
  consulta.setString("PDocumento", registro.GetTexto("Documento"));
  consulta.setString("PCodProd", registro.GetTexto("Codprod"));
  consulta.setString("PCodGrade", registro.GetTexto("Codgrade"));
  consulta.setString("PTipoMov", registro.GetTexto("Tipomov"));
  // The movement date is bound as a date-time; every other field is bound as text taken from
  // registro.
  consulta.setDateTime("PDt_Movimento", registro.GetDataHora("Dt_movimento"));
  fb::ResultSet linhas = consulta.executeQuery();
  return linhas.next();
}

// Applies one queue row of nomeTabela at point of sale posicao, with chaves as typed key values in
// primary-key order. It returns true when the row is written, deleted or deliberately skipped, and
// false after logging a failure.
bool TBancoDados::FUpdateInsertVenda(const std::string& nomeTabela,
                                     const std::vector<TValorCampo>& chaves, int tipo,
                                     std::size_t posicao) {
  // An unknown table, a catalogue miss or a key of the wrong length throws from here, before the
  // try, so the error reaches the caller unlogged.
  const TPassoVenda* passo = FProcuraPassoVenda(nomeTabela);
  if (!passo) throw std::invalid_argument("tabela de vendas desconhecida: " + nomeTabela);
  const TTabelaCatalogo& tabela = FTabelaDoPasso(*passo);
  const TListaValoresChave chavesDao = FChavesDao(tabela, chaves);

  // Orders: not guarded, an error here is the dispatcher's.
  bool pedidoExiste = false;
  bool pedido55 = false;
  // Only PEDIDOC and PEDIDOI carry the Pedido rule. Their central lookup runs before the
  // point-of-sale row is read.
  if (passo->regra == TRegraVenda::Pedido) {
    const TChaveTabela pk = FChavePk(tabela);
    // pedido55 is true when the TIPOPEDIDO key value, once trimmed, is "55". std::get throws
    // std::bad_variant_access if that value is not text.
    for (std::size_t p = 0; p < pk.quantidade; ++p)
      if (tabela.colunas[pk.posicoes[p]].nome == "TIPOPEDIDO")
        pedido55 = FAparaEspacos(std::get<std::string>(chaves[p])) == "55";
    const bool cabecalho = tabela.nome == "PEDIDOC";
    // There are four queries: header or item, each with a "55" form and a form that adds the
    // customer for any other type.
    fb::Statement consulta(listaConexao_.FConexao(0),
                           cabecalho ? (pedido55 ? FSqlPedidoC55() : FSqlPedidoC56())
                                     : (pedido55 ? FSqlPedidoI55() : FSqlPedidoI56()));
    // Each key column is offered as parameter "P" plus its name. A column is bound only when
    // hasParameter reports that the chosen query has that parameter.
    for (std::size_t p = 0; p < pk.quantidade; ++p) {
      const TColunaCatalogo& coluna = tabela.colunas[pk.posicoes[p]];
      std::string parametro = "P" + std::string(coluna.nome);
      // Values are bound as text, so every key column the query uses must hold a string in chaves.
      if (consulta.hasParameter(parametro))
        consulta.setString(parametro, std::get<std::string>(chaves[p]));
    }
    fb::ResultSet linhas = consulta.executeQuery();
    pedidoExiste = linhas.next();
  }

  try {
    // From here to the end, any std::exception is logged with the step's message and turns into
    // false.
    std::unique_ptr<TRegistro> registro;
    {
      // The point-of-sale DAO lives only inside this block, so it is destroyed before the central
      // DAO is created.
      std::unique_ptr<TDaoComExclusao> origem =
          FCriaDaoComExclusao(nomeTabela, listaConexao_.FConexao(posicao), espera_);
      // A null registro means the key no longer exists at the point of sale.
      registro = origem->FRetornaRegistro(chavesDao);
    }
    // Gone at the point of sale since it was queued: nothing to insert or update.
    if (!registro && tipo != 2) return true;
    // An order of type "55" arrives once: what the central database holds is kept.
    if (passo->regra == TRegraVenda::Pedido && pedidoExiste && pedido55) return true;
    // registro cannot be null here, because a missing row with tipo 0 has already returned. Only
    // tipo 0 stock movements are checked, and a movement the centre already holds is left
    // untouched.
    if (passo->regra == TRegraVenda::MvGeral && tipo == 0 && FExisteMvGeralBancoServidor(*registro))
      return true;
    // The write goes through a DAO on the central connection, with the same espera_ as the read.
    std::unique_ptr<TDaoComExclusao> destino =
        FCriaDaoComExclusao(nomeTabela, listaConexao_.FConexao(0), espera_);
    // This line is reached with a null registro only when tipo is 2, and the delete's result is
    // returned as it is.
    if (!registro) return destino->FDeletaRegistro(chavesDao);
    // The central row ends equal to the point of sale's whatever the action found there: an
    // insert of a key the centre holds updates it, an update of a key it lacks inserts it, and a
    // delete of a key entered again at the point of sale (deleted and inserted before this row
    // ran) writes the row as it stands there.
    return destino->FGravaRegistro(*registro, tipo == 0);
  } catch (const std::exception& erro) {
    // The log line is the step's mensagemPasso from kPassosVenda, followed by the exception's
    // text.
    TGenerico::PGeraLog(std::string(passo->mensagemPasso) + erro.what());
    return false;
  }
}
