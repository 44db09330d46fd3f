/*
 * Reads and writes the agent's settings by turning rows of kChavesConfiguracao into section and
 * key names on the TArquivoIni the object holds, then reading the text back as a flag ("S") or a
 * switch (an integer). The point-of-sale sections are walked by number from 0 until a blank path,
 * and FSecoesIgnoradas lists, from the file's own section names, the numbered sections that walk
 * never reaches. A process-wide default path, guarded by a mutex, lets one setting redirect every
 * later Padrao().
 */
#include "platform/UConfiguracao.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/UPastaPrograma.h"

namespace {

// References to table rows resolved by the consteval lookup, so renaming a row breaks the build
// here rather than at run time.
constexpr auto& kConexaoCaminho = FChaveConfiguracao("CONEXAO", "CAMINHO");
constexpr auto& kConexaoUsuario = FChaveConfiguracao("CONEXAO", "USUARIO");
constexpr auto& kConexaoSenha = FChaveConfiguracao("CONEXAO", "SENHA");
constexpr auto& kCaixaCaminho = FChaveConfiguracao(kSecaoCaixa, "CAMINHO");
constexpr auto& kCaixaUsuario = FChaveConfiguracao(kSecaoCaixa, "USUARIO");
constexpr auto& kCaixaSenha = FChaveConfiguracao(kSecaoCaixa, "SENHA");
constexpr auto& kCadastroAtualiza = FChaveConfiguracao("CADASTRO", "ATUALIZA");
constexpr auto& kVendasAtualiza = FChaveConfiguracao("VENDAS", "ATUALIZA");
// Pointers, because an array cannot hold references; the index order PRIMEIRA to QUARTA is the
// order FLeHoras returns.
constexpr std::array<const TChaveConfiguracao*, 4> kHoras = {
    &FChaveConfiguracao("HORA", "PRIMEIRA"), &FChaveConfiguracao("HORA", "SEGUNDA"),
    &FChaveConfiguracao("HORA", "TERCEIRA"), &FChaveConfiguracao("HORA", "QUARTA")};

// Guards arquivoDefinido only; nothing else here is shared between threads.
std::mutex guarda;
std::optional<std::filesystem::path> arquivoDefinido;

// An integer as the file holds it: surrounding blanks allowed, nothing else.
std::optional<long long> FInteiro(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // from_chars accepts a minus sign but not a plus, so the plus is dropped here; " +12 " gives 12,
  // "+ 12" and "12a" give nothing because the parse stops before the end.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long long valor = 0;
  const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), valor);
  if (s.empty() || erro != std::errc() || fim != s.data() + s.size()) return std::nullopt;
  return valor;
}

std::string FMaiusculasAscii(std::string_view texto) {
  std::string saida(texto);
  // The cast keeps bytes above 127 from reaching toupper as negative values.
  for (char& c : saida) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return saida;
}

std::size_t FIndiceTabela(std::string_view chave) {
  for (std::size_t i = 0; i < kChavesTabelas.size(); ++i)
    if (kChavesTabelas[i].chave == chave) return i;
  // The by-name operator[] of TSelecaoTabelas relies on this throw for an unknown key.
  throw std::out_of_range("chave de tabela desconhecida: " + std::string(chave));
}

}  // namespace

std::string FAparaEspacos(std::string_view texto) {
  // Only the space character is trimmed, not tabs; "  ab " gives start 2 and last 3, so the length
  // is 2 and the result "ab".
  const std::size_t inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return {};
  return std::string(texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1));
}

bool fbEmBranco(std::string_view s) {
  // Every byte up to 0x20 counts as blank, so tabs and line ends do; bytes above 127, read as
  // unsigned, never do, so UTF-8 text is not blank.
  for (unsigned char c : s)
    if (c > ' ') return false;
  return true;
}

std::string FRetornaSimNao(bool valor) { return valor ? "S" : "N"; }

bool& TSelecaoTabelas::operator[](std::string_view chave) {
  return marcadas_[FIndiceTabela(chave)];
}

bool TSelecaoTabelas::operator[](std::string_view chave) const {
  return marcadas_[FIndiceTabela(chave)];
}

// Empty slots of the five-entry tabelas array are skipped, so an empty table name never matches an
// unused slot; TODAS governs no table of its own.
bool TSelecaoTabelas::fbTabelaSelecionada(std::string_view tabela) const {
  for (std::size_t i = 0; i < kChavesTabelas.size(); ++i)
    for (const auto t : kChavesTabelas[i].tabelas)
      if (!t.empty() && t == tabela && marcadas_[i]) return true;
  return false;
}

void TSelecaoTabelas::PMarcaTodas(bool marcada) { marcadas_.fill(marcada); }

TConfiguracao::TConfiguracao(std::filesystem::path arquivo)
    : arquivo_(std::make_shared<TArquivoIniTexto>(std::move(arquivo))) {}

TConfiguracao::TConfiguracao(std::shared_ptr<TArquivoIni> arquivo) : arquivo_(std::move(arquivo)) {
  // Rejecting null here lets every other method dereference arquivo_ without a check.
  if (!arquivo_) throw std::invalid_argument("TConfiguracao sem arquivo");
}

std::filesystem::path TConfiguracao::FArquivoPadrao() {
  {
    // The lock is held only while the chosen path is copied; the program folder is looked up after
    // it is released.
    std::lock_guard trava(guarda);
    if (arquivoDefinido) return *arquivoDefinido;
  }
  return FPastaConfiguracao() / kNomeArquivoIni;
}

void TConfiguracao::PDefineArquivoPadrao(std::filesystem::path arquivo) {
  std::lock_guard trava(guarda);
  if (arquivo.empty())
    arquivoDefinido.reset();
  else
    arquivoDefinido = std::move(arquivo);
}

TConfiguracao TConfiguracao::Padrao() { return TConfiguracao(FArquivoPadrao()); }

std::string TConfiguracao::fsSecao(const TChaveConfiguracao& chave, int caixa) const {
  // Only the CONEXAOCAIXA rows use the number: caixa 3 gives "CONEXAOCAIXA3". Every other row
  // ignores caixa, even when one is passed.
  if (chave.secao == kSecaoCaixa) {
    if (caixa < 0) throw std::invalid_argument("chave de caixa sem o número do caixa");
    return std::string(kSecaoCaixa) + std::to_string(caixa);
  }
  return std::string(chave.secao);
}

std::string TConfiguracao::fsLeTexto(const TChaveConfiguracao& chave, int caixa) const {
  return arquivo_->fsLeTexto(fsSecao(chave, caixa), chave.chave, chave.padrao);
}

bool TConfiguracao::fbLeFlag(const TChaveConfiguracao& chave) const {
  // An exact match, so "s" or " S" read as no, while a missing key yields the row's default, "S"
  // for every TABELAS row.
  return fsLeTexto(chave) == "S";
}

bool TConfiguracao::fbLeInterruptor(const TChaveConfiguracao& chave) const {
  const auto valor = FInteiro(fsLeTexto(chave));
  // Only values a 32-bit integer holds count, as the file has always been read.
  if (!valor || *valor < INT32_MIN || *valor > INT32_MAX) return FInteiro(chave.padrao).value_or(0);
  return *valor != 0;
}

void TConfiguracao::PGravaTexto(const TChaveConfiguracao& chave, std::string_view valor,
                                int caixa) {
  // A CONEXAOCAIXA row without a number throws invalid_argument in fsSecao, before the file is
  // touched.
  arquivo_->PGravaTexto(fsSecao(chave, caixa), chave.chave, valor);
}

void TConfiguracao::PGravaFlag(const TChaveConfiguracao& chave, bool valor) {
  PGravaTexto(chave, FRetornaSimNao(valor));
}

void TConfiguracao::PGravaInterruptor(const TChaveConfiguracao& chave, bool ligado) {
  PGravaTexto(chave, ligado ? "1" : "0");
}

TDadosConexao TConfiguracao::FLeConexaoServidor() const {
  return {fsLeTexto(kConexaoCaminho), fsLeTexto(kConexaoUsuario), fsLeTexto(kConexaoSenha)};
}

void TConfiguracao::PGravaConexaoServidor(const TDadosConexao& dados) {
  // Each key is its own write, so if a later one throws, the keys before it stay stored.
  PGravaTexto(kConexaoCaminho, dados.caminho);
  PGravaTexto(kConexaoUsuario, dados.usuario);
  PGravaTexto(kConexaoSenha, dados.senha);
}

TDadosConexao TConfiguracao::FLeConexaoCaixa(int numero) const {
  return {fsLeTexto(kCaixaCaminho, numero), fsLeTexto(kCaixaUsuario, numero),
          fsLeTexto(kCaixaSenha, numero)};
}

void TConfiguracao::PGravaConexaoCaixa(int numero, const TDadosConexao& dados) {
  PGravaTexto(kCaixaCaminho, dados.caminho, numero);
  PGravaTexto(kCaixaUsuario, dados.usuario, numero);
  PGravaTexto(kCaixaSenha, dados.senha, numero);
}

std::vector<TConexaoCaixa> TConfiguracao::FLeConexoesCaixa() const {
  std::vector<TConexaoCaixa> caixas;
  // No upper bound: the walk ends only at the first blank CAMINHO, and each step reads three keys,
  // each opening the file again.
  for (int n = 0;; ++n) {
    auto dados = FLeConexaoCaixa(n);
    if (fbEmBranco(dados.caminho)) break;
    caixas.push_back({n, std::move(dados)});
  }
  return caixas;
}

std::vector<TConexaoCaixa> TConfiguracao::FConexoesCaixaNovas(
    const std::function<bool(const std::string&)>& jaRegistrada) const {
  std::vector<TConexaoCaixa> caixas;
  for (int n = 0;; ++n) {
    const std::string caminho = fsLeTexto(kCaixaCaminho, n);
    if (fbEmBranco(caminho)) break;
    // A known path is passed over and the walk goes on; only a blank path or a blank user or
    // password ends it.
    if (jaRegistrada && jaRegistrada(caminho)) continue;
    TDadosConexao dados{caminho, fsLeTexto(kCaixaUsuario, n), fsLeTexto(kCaixaSenha, n)};
    if (fbEmBranco(dados.usuario) || fbEmBranco(dados.senha)) break;
    caixas.push_back({n, std::move(dados)});
  }
  return caixas;
}

TSecoesIgnoradas TConfiguracao::FSecoesIgnoradas(int numero, const TDadosConexao& dados) const {
  TSecoesIgnoradas ignoradas;
  const std::string secao = std::string(kSecaoCaixa) + std::to_string(numero);
  // The section where the walk stopped counts only when it has a path of its own.
  if (!fbEmBranco(dados.caminho)) ignoradas.caixas.push_back({numero, dados});
  // Later sections, found by name: the numbers need not follow on.
  std::vector<int> depois;
  for (const std::string& nome : arquivo_->FSecoes()) {
    // The prefix is compared in upper case because section names match without regard to case; a
    // name that is just the prefix has no number and is skipped.
    if (nome.size() <= kSecaoCaixa.size() ||
        FMaiusculasAscii(std::string_view(nome).substr(0, kSecaoCaixa.size())) != kSecaoCaixa)
      continue;
    const std::string digitos = nome.substr(kSecaoCaixa.size());
    const auto n = FInteiro(digitos);
    // The round trip through to_string keeps only plain spellings: FInteiro would accept "07",
    // "+7" or " 7", which FLeConexaoCaixa would then read under a different section name.
    if (!n || *n <= numero || std::to_string(*n) != digitos) continue;
    if (std::find(depois.begin(), depois.end(), *n) == depois.end()) depois.push_back(static_cast<int>(*n));
  }
  std::sort(depois.begin(), depois.end());
  for (const int n : depois) {
    TDadosConexao d = FLeConexaoCaixa(n);
    if (!fbEmBranco(d.caminho)) ignoradas.caixas.push_back({n, std::move(d)});
  }
  // With nothing passed over, motivo stays "" as the header promises.
  if (ignoradas.caixas.empty()) return ignoradas;
  if (fbEmBranco(dados.caminho))
    ignoradas.motivo = "seção " + secao + " sem caminho: as seguintes não são usadas";
  else
    ignoradas.motivo = "seção " + secao + (fbEmBranco(dados.usuario) ? " sem usuário" : " sem senha") +
                       ": ela e as seguintes não são usadas";
  return ignoradas;
}

TSelecaoTabelas TConfiguracao::FLeSelecaoTabelas() const {
  TSelecaoTabelas selecao;
  for (std::size_t i = 0; i < kChavesTabelas.size(); ++i) {
    const bool marcada = fbLeFlag(kChavesTabelas[i]);
    // Set by index, so the row's position in kChavesTabelas is the box's position.
    selecao[i] = marcada;
    // Ticking the select-all box ticks every table box; the boxes loaded after it then take
    // their own stored values.
    if (kChavesTabelas[i].chave == "TODAS" && marcada) selecao.PMarcaTodas(true);
  }
  return selecao;
}

void TConfiguracao::PGravaSelecaoTabelas(const TSelecaoTabelas& selecao) {
  for (std::size_t i = 0; i < kChavesTabelas.size(); ++i)
    PGravaFlag(kChavesTabelas[i], selecao[i]);
}

std::array<std::string, 4> TConfiguracao::FLeHoras() const {
  std::array<std::string, 4> horas;
  for (std::size_t i = 0; i < horas.size(); ++i) horas[i] = fsLeTexto(*kHoras[i]);
  return horas;
}

bool TConfiguracao::GetAtualizaCadastro() const { return fbLeInterruptor(kCadastroAtualiza); }
void TConfiguracao::SetAtualizaCadastro(bool ligado) {
  PGravaInterruptor(kCadastroAtualiza, ligado);
}
bool TConfiguracao::GetAtualizaVendas() const { return fbLeInterruptor(kVendasAtualiza); }
void TConfiguracao::SetAtualizaVendas(bool ligado) { PGravaInterruptor(kVendasAtualiza, ligado); }
