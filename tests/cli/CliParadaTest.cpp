// SIGTERM or SIGINT to atualizar-bancos and configurar-captura, as a service stop or Ctrl+C sends
// it: the command says what it left undone and exits 1 (never 0, never by a crash), and the next
// run completes the store. The signal is sent once the tool has taken the signals over (they
// show as blocked in /proc), so the test waits on no clock.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SuporteCli.h"

extern char** environ;

namespace {

struct TSinal {
  const char* comando;
  int sinal;
  std::vector<std::string> estrago;  // what the command has to mend at the till
};
inline void PrintTo(const TSinal& s, std::ostream* saida) { *saida << s.comando << " " << s.sinal; }

class CliParadaTest : public TCliTeste, public ::testing::WithParamInterface<TSinal> {
 protected:
  // Whether the process blocks `sinal` (the SigBlk mask of its main thread).
  static bool fbBloqueia(pid_t pid, int sinal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string linha; std::getline(status, linha);)
      if (linha.rfind("SigBlk:", 0) == 0)
        return (std::stoull(linha.substr(7), nullptr, 16) >> (sinal - 1)) & 1;
    return false;
  }
};

TEST_P(CliParadaTest, AStopRequestEndsTheWorkNamesWhatIsUndoneAndTheNextRunCompletes) {
  criaLoja(1);
  for (const std::string& sql : GetParam().estrago) executa(caixa(1), sql);
  const std::string saida = (pasta / "saida.txt").string(), erro = (pasta / "erro.txt").string();
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&acoes, 2, erro.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string arquivoIni = ini.string();
  const char* argv[] = {SV_CLI, "--ini", arquivoIni.c_str(), GetParam().comando, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, SV_CLI, &acoes, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&acoes);
  while (!fbBloqueia(pid, GetParam().sinal)) std::this_thread::yield();
  ::kill(pid, GetParam().sinal);
  int estado = 0;
  ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
  const std::string textoErro = FLeArquivo(erro), textoSaida = FLeArquivo(saida);
  ASSERT_TRUE(WIFEXITED(estado)) << "sinal " << WTERMSIG(estado) << "\n" << textoErro;
  EXPECT_EQ(WEXITSTATUS(estado), 1) << textoSaida << textoErro;
  EXPECT_NE(textoErro.find(std::string("interrompido por ") +
                           (GetParam().sinal == SIGINT ? "SIGINT" : "SIGTERM")),
            std::string::npos)
      << textoErro;
  EXPECT_NE(textoErro.find("não feito: "), std::string::npos) << textoErro;
  EXPECT_EQ(textoSaida.find("captura nos caixas: configurada"), std::string::npos) << textoSaida;

  auto r = roda(GetParam().comando);
  EXPECT_EQ(r.status, 0) << r.saida << r.erro;
  r = roda("status --atraso-maximo 60");
  EXPECT_EQ(r.status, 0) << r.saida << r.erro;
}

INSTANTIATE_TEST_SUITE_P(Comandos, CliParadaTest,
                         ::testing::Values(TSinal{"atualizar-bancos", SIGTERM, {"DROP TABLE SANGRIA"}},
                                           TSinal{"configurar-captura", SIGINT,
                                                  {"DROP TRIGGER SANGRIA_INC_ECF",
                                                   "DROP TRIGGER SANGRIA_ALT_ECF",
                                                   "DROP TRIGGER SANGRIA_EXC_ECF"}}),
                         [](const auto& info) {
                           return std::string(info.param.sinal == SIGINT ? "SigintEm" : "SigtermEm") +
                                  (info.param.comando[0] == 'a' ? "AtualizarBancos" : "ConfigurarCaptura");
                         });

}  // namespace
