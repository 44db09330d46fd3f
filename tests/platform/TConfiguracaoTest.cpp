/*
 * Tests the INI-backed configuration store against exact file bytes with CRLF line ends. Each
 * fixture gets a fresh temporary folder and a TConfiguracao bound to a file in it that does not
 * exist yet. Reads go to the file on every call and writes change it at once, so a value set
 * through one object is seen by the next read through another. The tests cover the defaults for a
 * missing file, how the table selection treats the TODAS key, how switches parse as integers, how
 * the point-of-sale sections CONEXAOCAIXAn are read as a numbered run, and the process-wide file
 * that TGenerico reads.
 */
#include "platform/UConfiguracao.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ArquivoAuxiliar.h"
#include "platform/UGenerico.h"
#include "platform/UPastaPrograma.h"
#include "support/PastaTemporaria.h"

namespace {

// Because these are constexpr references, FChaveConfiguracao's result must refer to an object with
// static storage duration.
constexpr auto& kProduto = FChaveConfiguracao("TABELAS", "PRODUTO");
constexpr auto& kCadastro = FChaveConfiguracao("CADASTRO", "ATUALIZA");

class ConfiguracaoTest : public ::testing::Test {
 protected:
  TPastaTemporaria pasta;
  // Member order matters: pasta must exist before arquivo is built from it, and arquivo before
  // config is bound to it.
  std::filesystem::path arquivo = pasta / std::string(kNomeArquivoIni);
  TConfiguracao config{arquivo};
};

TEST_F(ConfiguracaoTest, MissingFileGivesEveryDefault) {
  // With no file, every getter falls back to its default: an empty connection and every table
  // selected.
  EXPECT_EQ(config.FLeConexaoServidor(), TDadosConexao{});
  const auto selecao = config.FLeSelecaoTabelas();
  for (std::size_t i = 0; i < kQuantidadeTabelas; ++i) EXPECT_TRUE(selecao[i]) << i;
  EXPECT_FALSE(config.GetAtualizaCadastro());
  EXPECT_FALSE(config.GetAtualizaVendas());
  EXPECT_EQ(config.FLeHoras(), (std::array<std::string, 4>{"00:00:00", "00:00:00", "00:00:00",
                                                           "00:00:00"}));
  EXPECT_TRUE(config.FLeConexoesCaixa().empty());
  // Reading never creates the file. Only the writes below do.
  EXPECT_FALSE(std::filesystem::exists(arquivo));

  // What start-up and shutdown then store: both switches on, the 27 table keys as "S".
  config.SetAtualizaCadastro(true);
  config.SetAtualizaVendas(true);
  config.PGravaSelecaoTabelas(selecao);
  // Sections appear in the order they were first written: CADASTRO, then VENDAS, then TABELAS. The
  // table keys follow kChavesTabelas order. Switches store "1" and selected tables store "S".
  std::string esperado = "[CADASTRO]\r\nATUALIZA=1\r\n[VENDAS]\r\nATUALIZA=1\r\n[TABELAS]\r\n";
  for (const auto& chave : kChavesTabelas) esperado += std::string(chave.chave) + "=S\r\n";
  EXPECT_EQ(FLeBytes(arquivo), esperado);
}

TEST_F(ConfiguracaoTest, TodasTicksEveryBoxLoadedBeforeIt) {
  // TODAS=S turns on PRODUTO and SINTEGRA, which were read as N before it. PARCPEDC=N and the
  // lower-case FINANCIAMENTO=s come after it and keep their own value, false.
  PGravaBytes(arquivo,
              "[TABELAS]\r\nPRODUTO=N\r\nSINTEGRA=N\r\nTODAS=S\r\nPARCPEDC=N\r\n"
              "CONVENCEFAT=S\r\nFINANCIAMENTO=s\r\n");
  const auto selecao = config.FLeSelecaoTabelas();
  EXPECT_TRUE(selecao["PRODUTO"]);
  EXPECT_TRUE(selecao["SINTEGRA"]);
  EXPECT_TRUE(selecao["TODAS"]);
  EXPECT_FALSE(selecao["PARCPEDC"]);
  EXPECT_TRUE(selecao["CONVENCEFAT"]);
  EXPECT_FALSE(selecao["FINANCIAMENTO"]);
}

TEST_F(ConfiguracaoTest, WithoutTodasEveryKeyKeepsItsValueAndLowerCaseSIsNo) {
  // TODAS=N overrides nothing. Only an exact upper-case "S" counts as yes.
  PGravaBytes(arquivo,
              "[TABELAS]\r\nPRODUTO=N\r\nCLIENTE=s\r\nFINANCEIRO=\r\nTODAS=N\r\nPARCPEDC=S\r\n");
  const auto selecao = config.FLeSelecaoTabelas();
  EXPECT_FALSE(selecao["PRODUTO"]);
  EXPECT_FALSE(selecao["CLIENTE"]);
  EXPECT_FALSE(selecao["FINANCEIRO"]);  // present but empty: not "S"
  EXPECT_TRUE(selecao["VENDEDOR"]);     // missing: the default "S"
  EXPECT_FALSE(selecao["TODAS"]);
  EXPECT_TRUE(selecao["PARCPEDC"]);
  // fbLeFlag reads one key straight from the file with the same S/N rule.
  EXPECT_FALSE(config.fbLeFlag(kProduto));

  // fbTabelaSelecionada takes table names, which need not be key names. Each result follows the
  // key its table belongs to in the file above.
  EXPECT_FALSE(selecao.fbTabelaSelecionada("CLIENTE"));
  EXPECT_FALSE(selecao.fbTabelaSelecionada("MOVIREC"));
  EXPECT_TRUE(selecao.fbTabelaSelecionada("SINTEGRA60R"));
  EXPECT_TRUE(selecao.fbTabelaSelecionada("VENDEND"));
  EXPECT_FALSE(selecao.fbTabelaSelecionada("INTEGECF"));
  // An unknown key is not added on lookup. It raises std::out_of_range.
  EXPECT_THROW((void)selecao["NAOEXISTE"], std::out_of_range);
}

TEST_F(ConfiguracaoTest, SelectionRoundTripsInTableOrder) {
  // Keys that are not set false are written as S, as the expected FORNECEDOR=S and ENCCARTAO=S
  // show.
  TSelecaoTabelas selecao;
  selecao["PRODUTO"] = false;
  selecao["TODAS"] = false;
  selecao["FINANCIAMENTO"] = false;
  config.PGravaSelecaoTabelas(selecao);
  // Because TODAS is written as N, reading the file back does not turn every box on, and the
  // selection comes back equal.
  EXPECT_EQ(config.FLeSelecaoTabelas(), selecao);
  const std::string bytes = FLeBytes(arquivo);
  // Keys are written in table order: PRODUTO first, then FORNECEDOR. The run ENCCARTAO, TODAS,
  // PARCPEDC, CONVENCEFAT, FINANCIAMENTO is written consecutively.
  EXPECT_NE(bytes.find("[TABELAS]\r\nPRODUTO=N\r\nFORNECEDOR=S\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("ENCCARTAO=S\r\nTODAS=N\r\nPARCPEDC=S\r\nCONVENCEFAT=S\r\n"
                       "FINANCIAMENTO=N\r\n"),
            std::string::npos);
}

TEST_F(ConfiguracaoTest, SwitchesAreIntegersNonZeroOn) {
  // A switch is on only for a whole decimal integer other than zero. Surrounding spaces are
  // allowed. Trailing text, hex notation, letters, empty text and values beyond 32 bits all read
  // as off.
  const std::pair<const char*, bool> casos[] = {
      {"1", true},    {"2", true},      {"-1", true},  {" 7 ", true}, {"0", false},
      {"S", false},   {"", false},      {"1x", false}, {"0x1", false},
      {"99999999999", false},  // beyond a 32-bit integer: not an integer the file can hold
  };
  for (const auto& [texto, ligado] : casos) {
    // PGravaTexto stores the raw text, so each case reaches the integer parser unchanged.
    config.PGravaTexto(kCadastro, texto);
    EXPECT_EQ(config.GetAtualizaCadastro(), ligado) << '"' << texto << '"';
  }
  config.SetAtualizaVendas(false);
  // Turning a switch off stores "0", not an empty value.
  EXPECT_EQ(config.fsLeTexto(FChaveConfiguracao("VENDAS", "ATUALIZA")), "0");
  // FRetornaSimNao gives the S/N form that the table keys use.
  EXPECT_EQ(FRetornaSimNao(true), "S");
  EXPECT_EQ(FRetornaSimNao(false), "N");
}

TEST_F(ConfiguracaoTest, PointsOfSaleStopAtTheFirstGap) {
  // Sections 0 and 2 exist but 1 does not, so the run stops after 0 and section 2 is never
  // reached.
  PGravaBytes(arquivo,
              "[CONEXAOCAIXA0]\r\nCAMINHO=caixa1:/dados/pdv.fdb\r\nUSUARIO=SYSDBA\r\nSENHA=m\r\n"
              "[CONEXAOCAIXA2]\r\nCAMINHO=caixa3:/dados/pdv.fdb\r\nUSUARIO=SYSDBA\r\nSENHA=m\r\n");
  const auto caixas = config.FLeConexoesCaixa();
  ASSERT_EQ(caixas.size(), 1u);
  EXPECT_EQ(caixas[0].numero, 0);
  EXPECT_EQ(caixas[0].dados, (TDadosConexao{"caixa1:/dados/pdv.fdb", "SYSDBA", "m"}));

  // Adding the missing section joins the run up; a blank path ends it again.
  config.PGravaConexaoCaixa(1, {"  ", "SYSDBA", "m"});
  // A path of only spaces counts as blank, so section 1 still ends the run after section 0.
  EXPECT_EQ(config.FLeConexoesCaixa().size(), 1u);
  config.PGravaConexaoCaixa(1, {"caixa2:/dados/pdv.fdb", "SYSDBA", "m"});
  // Once section 1 has a path, sections 0, 1 and 2 form one run and all three are returned.
  const auto tres = config.FLeConexoesCaixa();
  ASSERT_EQ(tres.size(), 3u);
  EXPECT_EQ(tres[2].dados.caminho, "caixa3:/dados/pdv.fdb");
}

TEST_F(ConfiguracaoTest, NewPointsOfSalePassOverRegisteredPathsAndStopAtABlankLogin) {
  // FConexoesCaixaNovas walks the sections in order. It passes over a section whose path the
  // callback reports as registered, and stops at the first remaining section with a blank user or
  // password. Section 4 is never reached in either call below.
  config.PGravaConexaoCaixa(0, {"a.fdb", "SYSDBA", "m"});
  config.PGravaConexaoCaixa(1, {"a.fdb", "", ""});  // same path again: adds nothing
  config.PGravaConexaoCaixa(2, {"b.fdb", "SYSDBA", "m"});
  config.PGravaConexaoCaixa(3, {"c.fdb", "SYSDBA", " "});
  config.PGravaConexaoCaixa(4, {"d.fdb", "SYSDBA", "m"});

  std::vector<std::string> registrados;
  // The lambda captures registrados by reference, so reassigning the vector at the second call
  // changes what it reports.
  const auto registra = [&](const std::string& caminho) {
    return std::find(registrados.begin(), registrados.end(), caminho) != registrados.end();
  };
  auto novos = config.FConexoesCaixaNovas(registra);
  // With nothing registered, section 0 is new and section 1 is checked. Its login is blank, so the
  // walk stops there.
  ASSERT_EQ(novos.size(), 1u);  // stops at 1: its login is blank
  EXPECT_EQ(novos[0].dados.caminho, "a.fdb");

  registrados = {"a.fdb"};
  novos = config.FConexoesCaixaNovas(registra);
  // The registered-path check comes before the login check, which is why section 1 is passed over
  // despite its blank login. The password " " of section 3 counts as blank.
  ASSERT_EQ(novos.size(), 1u);  // 0 and 1 passed over, 2 new, stops at 3 (blank password)
  EXPECT_EQ(novos[0].numero, 2);
}

TEST_F(ConfiguracaoTest, CentralConnectionAndSwitchesThroughTheProcessWideFile) {
  // Padrao() now reads and writes the fixture's file, so what it stores is visible through config.
  TConfiguracao::PDefineArquivoPadrao(arquivo);
  // Non-ASCII text in the password round-trips unchanged.
  TConfiguracao::Padrao().PGravaConexaoServidor({"servidor:/dados/loja.fdb", "SYSDBA", "çã"});
  EXPECT_EQ(config.FLeConexaoServidor(),
            (TDadosConexao{"servidor:/dados/loja.fdb", "SYSDBA", "çã"}));

  // The TGenerico getters go through the process-wide file on every call.
  EXPECT_FALSE(TGenerico::GetAtualizaCadastro());
  config.SetAtualizaCadastro(true);
  EXPECT_TRUE(TGenerico::GetAtualizaCadastro());  // the next read sees the change
  // Overwriting the file leaves VENDAS=2, which is on. CADASTRO is now missing and falls back to
  // off.
  PGravaBytes(arquivo, "[VENDAS]\r\nATUALIZA=2\r\n");
  EXPECT_TRUE(TGenerico::GetAtualizaVendas());
  EXPECT_FALSE(TGenerico::GetAtualizaCadastro());
  // An empty path restores the default file in the executable's folder. This keeps the global from
  // leaking into other tests.
  TConfiguracao::PDefineArquivoPadrao({});
  EXPECT_EQ(TConfiguracao::FArquivoPadrao(), FPastaExecutavel() / "VeltrixIntegracao.ini");
}

}  // namespace

namespace {

// Where the walk of the sections stops and what it passes over, with the sentence every command
// shows.
struct TParadaSecoes {
  // nome names the test case. caixa1 is written into section 1. motivo and ignoradas are the
  // expected reason and the expected list of section numbers passed over.
  const char* nome;
  TDadosConexao caixa1;
  std::string motivo;
  std::vector<int> ignoradas;
};
// gtest then prints only the case name instead of dumping the whole struct.
inline void PrintTo(const TParadaSecoes& c, std::ostream* saida) { *saida << c.nome; }


class SecoesIgnoradasTest : public ::testing::TestWithParam<TParadaSecoes> {
 protected:
  TPastaTemporaria pasta;
  TConfiguracao config{pasta / "VeltrixIntegracao.ini"};
};

TEST_P(SecoesIgnoradasTest, TheSectionWhereReadingStopsIsNamedWithEveryOneItPassesOver) {
  config.PGravaConexaoCaixa(0, {"a.fdb", "SYSDBA", "m"});
  config.PGravaConexaoCaixa(1, GetParam().caixa1);
  config.PGravaConexaoCaixa(3, {"d.fdb", "SYSDBA", "m"});
  // The third argument is a section number, which writes CONEXAOCAIXA12. It sits far past the gap
  // after section 3.
  config.PGravaTexto(FChaveConfiguracao("CONEXAOCAIXA", "CAMINHO"), "e.fdb", 12);
  // Section 1 is the stopping point. With a blank user or password, section 1 itself is counted as
  // ignored along with 3 and 12. With a blank path, section 1 is just the end of the run, and only
  // 3 and 12 are listed. Later sections are listed across gaps.
  const TSecoesIgnoradas ignoradas = config.FSecoesIgnoradas(1, config.FLeConexaoCaixa(1));
  EXPECT_EQ(ignoradas.motivo, GetParam().motivo);
  std::vector<int> numeros;
  for (const TConexaoCaixa& c : ignoradas.caixas) numeros.push_back(c.numero);
  EXPECT_EQ(numeros, GetParam().ignoradas);
}

INSTANTIATE_TEST_SUITE_P(
    Motivos, SecoesIgnoradasTest,
    ::testing::Values(
        TParadaSecoes{"SemSenha", {"b.fdb", "SYSDBA", " "},
                      "seção CONEXAOCAIXA1 sem senha: ela e as seguintes não são usadas", {1, 3, 12}},
        TParadaSecoes{"SemUsuario", {"b.fdb", "", "m"},
                      "seção CONEXAOCAIXA1 sem usuário: ela e as seguintes não são usadas", {1, 3, 12}},
        TParadaSecoes{"SemCaminho", {"", "SYSDBA", "m"},
                      "seção CONEXAOCAIXA1 sem caminho: as seguintes não são usadas", {3, 12}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
