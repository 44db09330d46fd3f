/*
 * Tests the daily activity log. Each entry is a "DATA E HORA:" line with the clock's date and
 * time, then the message re-encoded to single-byte Latin-1, then a line holding one space, all
 * ended by CRLF. Entries are appended to a file named after the day, in a folder created on first
 * use. The clock is an injected callable, so every entry's time is fixed by the test. The tests
 * check that a lone carriage return left in the file is turned into CRLF by the next write, that a
 * failed write returns false and leaves no partial bytes, that writers in several threads and
 * processes lose no entry, and that the process-wide TGenerico log warns once per run of failures.
 */
#include "platform/ULogAtividade.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "ArquivoAuxiliar.h"
#include "PastaSomenteLeitura.h"
#include "platform/UGenerico.h"
#include "platform/UPastaPrograma.h"
#include "support/PastaTemporaria.h"

namespace {

// A function, not a global: FEncodeDataHora relies on a table of its own module that may not be
// set up yet while this file's globals are.
TDateTime F8Dez2026() { return FEncodeDataHora(2026, 12, 8, 14, 5, 9); }
// The day's file name is LogIntegrador followed by the day, month and four-digit year.
const std::string kArquivo8Dez = "LogIntegrador08122026.txt";

class LogAtividadeTest : public ::testing::Test {
 protected:
  TPastaTemporaria pasta;
  // Neither folder level exists yet, so the first write must create both.
  std::filesystem::path pastaLog = pasta / "instalacao" / "LogIntg";
  TDateTime agora = F8Dez2026();
  // The clock lambda reads agora through this, so assigning agora changes the time of the next
  // entry.
  TLogAtividade log{pastaLog, [this] { return agora; }};
};

TEST_F(LogAtividadeTest, FirstEntryCreatesTheFolderAndTheDaysFile) {
  ASSERT_TRUE(log.fbGrava("Sincronização Cadastro iniciada."));
  // The accented characters are stored as single Latin-1 bytes, and the entry ends with " \r\n".
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            "DATA E HORA: 08/12/2026 14:05:09\r\nSincroniza\xE7\xE3o Cadastro iniciada.\r\n \r\n");

  // An earlier hour on the same day still goes to the same file. Entries are appended in write
  // order, not sorted by time.
  agora = FEncodeDataHora(2026, 12, 8, 9, 0, 0);
  // An empty message still produces an entry: the header, an empty line, and the separator.
  ASSERT_TRUE(log.fbGrava(""));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            "DATA E HORA: 08/12/2026 14:05:09\r\nSincroniza\xE7\xE3o Cadastro iniciada.\r\n \r\n"
            "DATA E HORA: 08/12/2026 09:00:00\r\n\r\n \r\n");
}

TEST_F(LogAtividadeTest, ACarriageReturnInAMessageBecomesALineEndOnceTheNextEntryIsWritten) {
  const std::string mensagem =
      "Ocorreu um erro ao tentar fazer conexão com o banco de dados.\rMotivo: falhou";
  const std::string primeira =
      "DATA E HORA: 08/12/2026 14:05:09\r\n"
      "Ocorreu um erro ao tentar fazer conex\xE3o com o banco de dados.\rMotivo: falhou\r\n \r\n";
  // On its own write, the lone "\r" inside the message is kept as it is.
  ASSERT_TRUE(log.fbGrava(mensagem));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez), primeira);

  ASSERT_TRUE(log.fbGrava("PCriaObjetos"));
  std::string esperado = primeira;
  // The next write turns the earlier lone "\r" into "\r\n" and then appends its own entry.
  esperado.replace(esperado.find("\rMotivo"), 1, "\r\n");
  esperado += "DATA E HORA: 08/12/2026 14:05:09\r\nPCriaObjetos\r\n \r\n";
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez), esperado);
}

TEST_F(LogAtividadeTest, TheDateIsTakenWhenTheEntryIsWritten) {
  // The file is chosen from the clock at each write, so entries either side of midnight land in
  // two files.
  agora = FEncodeDataHora(2026, 12, 31, 23, 59, 59);
  ASSERT_TRUE(log.fbGrava("antes"));
  agora = FEncodeDataHora(2027, 1, 1, 0, 0, 0);
  ASSERT_TRUE(log.fbGrava("depois"));
  EXPECT_EQ(FLeBytes(pastaLog / "LogIntegrador31122026.txt"),
            "DATA E HORA: 31/12/2026 23:59:59\r\nantes\r\n \r\n");
  EXPECT_EQ(FLeBytes(pastaLog / "LogIntegrador01012027.txt"),
            "DATA E HORA: 01/01/2027 00:00:00\r\ndepois\r\n \r\n");
}

TEST_F(LogAtividadeTest, ForeignTextAndCharactersOutsideLatin1NeverStopAnEntry) {
  std::filesystem::create_directories(pastaLog);
  // Text from elsewhere that lacks a final line end gets "\r\n" before the new entry, so the
  // header starts on its own line.
  PGravaBytes(pastaLog / kArquivo8Dez, "linha solta sem fim");
  // The euro sign is outside Latin-1 and the invalid byte cannot be decoded. Each becomes one '?'
  // and the rest of the entry is still written.
  ASSERT_TRUE(log.fbGrava("custa 5 €, \xFF inválido"));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            "linha solta sem fim\r\n"
            "DATA E HORA: 08/12/2026 14:05:09\r\ncusta 5 ?, ? inv\xE1lido\r\n \r\n");
}

TEST_F(LogAtividadeTest, AnUnusableLogPlaceIsGivenUpWithoutAnError) {
  // The log folder's place is taken by a file: the folder cannot be created.
  std::filesystem::create_directories(pastaLog.parent_path());
  // With a file where the folder should be, fbGrava returns false and the blocking file is left
  // untouched.
  PGravaBytes(pastaLog, "não é pasta");
  EXPECT_FALSE(log.fbGrava("perdida"));
  EXPECT_EQ(FLeBytes(pastaLog), "não é pasta");

  // The day's file is a folder.
  TLogAtividade outro(pasta / "outro", [this] { return agora; });
  // A folder with the day's file name makes opening the file fail.
  std::filesystem::create_directories(pasta / "outro" / kArquivo8Dez);
  EXPECT_FALSE(outro.fbGrava("perdida"));

  TGenerico::PDefinePastaLog(pastaLog);
  TGenerico::PGeraLog("perdida");  // returns, raises nothing
  // An empty path restores the default log folder for later tests.
  TGenerico::PDefinePastaLog({});
}

TEST_F(LogAtividadeTest, AWriteCutShortByAFullDiskLeavesNoHalfEntry) {
  ASSERT_TRUE(log.fbGrava("primeira"));
  const std::string antes = FLeBytes(pastaLog / kArquivo8Dez);
  // The size limit is set in a child process so that it cannot affect the test process.
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // The file may grow by 10 bytes only: the entry's write fails half way.
    ::signal(SIGXFSZ, SIG_IGN);
    // The header alone is longer than 10 bytes, so the entry's write is cut partway through.
    const rlimit limite{static_cast<rlim_t>(antes.size() + 10), static_cast<rlim_t>(antes.size() + 10)};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    ::_exit(log.fbGrava("não cabe no disco") ? 1 : 0);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  // The file must come back to its exact earlier bytes, with no partial entry.
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez), antes);
  // The parent's next write succeeds and appends after the earlier contents.
  ASSERT_TRUE(log.fbGrava("segunda"));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            antes + "DATA E HORA: 08/12/2026 14:05:09\r\nsegunda\r\n \r\n");
}

// Every entry of the file, checked to be whole; returns their messages.
std::vector<std::string> FMensagens(const std::string& bytes) {
  // FMensagens walks the file entry by entry. Each entry must start with the fixed header, and its
  // message runs up to the next "\r\n \r\n". The walk then skips those 5 bytes.
  std::vector<std::string> mensagens;
  std::size_t pos = 0;
  const std::string cabecalho = "DATA E HORA: 08/12/2026 14:05:09\r\n";
  while (pos < bytes.size()) {
    // EXPECT rather than ASSERT, so that one bad header is reported and the walk goes on.
    EXPECT_EQ(bytes.compare(pos, cabecalho.size(), cabecalho), 0) << "at " << pos;
    pos += cabecalho.size();
    const auto fim = bytes.find("\r\n \r\n", pos);
    if (fim == std::string::npos) {
      ADD_FAILURE() << "entrada incompleta";
      break;
    }
    mensagens.push_back(bytes.substr(pos, fim - pos));
    pos = fim + 5;
  }
  return mensagens;
}

TEST_F(LogAtividadeTest, WritersInThreadsAndTwoProcessesLoseNothing) {
  // 3 threads × 150 entries in each of 2 processes gives 900 entries in all.
  constexpr int kThreads = 3, kEntradas = 150;
  // A message with a lone carriage return makes writers rewrite the file now and then.
  auto escreve = [&](const std::string& quem) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        // Each thread has its own TLogAtividade, so the writers share nothing in memory. Only the
        // file is shared.
        TLogAtividade proprio(pastaLog, [] { return F8Dez2026(); });
        for (int i = 0; i < kEntradas; ++i) {
          const std::string m = quem + "-" + std::to_string(t) + "-" + std::to_string(i);
          // Entries 0, 50 and 100 of each thread carry a lone "\r". A failed write aborts the
          // process, which the parent sees in the child's exit status.
          if (!proprio.fbGrava(i % 50 == 0 ? m + "\rMotivo" : m)) std::abort();
        }
      });
    for (auto& t : threads) t.join();
  };
  // The fork comes before any thread starts, so each process runs its own three writers.
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    escreve("filho");
    ::_exit(0);
  }
  escreve("pai");
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "estado " << estado;

  std::multiset<std::string> vistas;
  for (auto m : FMensagens(FLeBytes(pastaLog / kArquivo8Dez))) {
    // A message that was later repaired holds "\r\nMotivo". The suffix is cut so that only the
    // writer, thread and index remain.
    const auto cr = m.find("\r\nMotivo");
    if (cr != std::string::npos) m.erase(cr);
    vistas.insert(m);
  }
  std::multiset<std::string> esperadas;
  for (const std::string quem : {"pai", "filho"})
    for (int t = 0; t < kThreads; ++t)
      for (int i = 0; i < kEntradas; ++i)
        esperadas.insert(quem + "-" + std::to_string(t) + "-" + std::to_string(i));
  // The very last entry may still hold its lone "\r"; every other one has been re-ended.
  std::multiset<std::string> semCr;
  for (auto m : vistas) {
    const auto cr = m.find("\rMotivo");
    if (cr != std::string::npos) m.erase(cr);
    semCr.insert(m);
  }
  // The multisets are compared regardless of order: each of the 900 messages must appear exactly
  // once, none lost and none doubled.
  EXPECT_EQ(semCr, esperadas);
}

TEST_F(LogAtividadeTest, TheProcessWideLogGoesToTheChosenFolder) {
  TGenerico::PDefinePastaLog(pastaLog);
  // The process-wide clock and folder are set for PGeraLog and reset straight after with empty
  // values.
  TGenerico::PDefineRelogio([] { return F8Dez2026(); });
  TGenerico::PGeraLog("Fim Create.");
  TGenerico::PDefineRelogio({});
  TGenerico::PDefinePastaLog({});
  // After the reset, the log folder is LogIntg next to the executable.
  EXPECT_EQ(TGenerico::FPastaLog(), FPastaExecutavel() / "LogIntg");
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            "DATA E HORA: 08/12/2026 14:05:09\r\nFim Create.\r\n \r\n");
}

TEST_F(LogAtividadeTest, ACharacterOfFourBytesOutsideLatin1IsOneQuestionMark) {
  // The four-byte sequence becomes a single '?', as does the three-byte sequence at the end.
  ASSERT_TRUE(log.fbGrava("venda \xF0\x9F\x98\x80 ok \xE2\x82\xAC"));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            "DATA E HORA: 08/12/2026 14:05:09\r\nvenda ? ok ?\r\n \r\n");
}

TEST_F(LogAtividadeTest, ADaysFileEndingInALoneCarriageReturnIsEndedByTheNextEntry) {
  std::filesystem::create_directories(pastaLog);
  // A lone "\r" at the end of a file written by another program gets its "\n" before the new entry
  // is appended.
  PGravaBytes(pastaLog / kArquivo8Dez, "linha de outro programa\r");
  ASSERT_TRUE(log.fbGrava("PCriaObjetos"));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            "linha de outro programa\r\nDATA E HORA: 08/12/2026 14:05:09\r\nPCriaObjetos\r\n \r\n");
}

// The same entry as kEntradaCrRevista, before repair. The repair adds one byte, the "\n" after the
// lone "\r".
const std::string kEntradaCr =
    "DATA E HORA: 08/12/2026 14:05:09\r\nfalhou.\rMotivo: x\r\n \r\n";
const std::string kEntradaCrRevista =
    "DATA E HORA: 08/12/2026 14:05:09\r\nfalhou.\r\nMotivo: x\r\n \r\n";
// FEntrada builds the whole entry that the fixed clock gives for a message.
std::string FEntrada(const std::string& mensagem) {
  return "DATA E HORA: 08/12/2026 14:05:09\r\n" + mensagem + "\r\n \r\n";
}

TEST_F(LogAtividadeTest, ALoneLineEndLeftByAnotherProcessIsEndedByTheNextEntryOfThisOne) {
  ASSERT_TRUE(log.fbGrava("deste"));
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // The child writes two entries, the second ending the file with a lone "\r" written by another
    // process.
    TLogAtividade outro(pastaLog, [] { return F8Dez2026(); });
    ::_exit(outro.fbGrava("ok") && outro.fbGrava("falhou.\rMotivo: x") ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  // This process's next write repairs the child's "\r" even though it did not write that entry.
  ASSERT_TRUE(log.fbGrava("depois"));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez),
            FEntrada("deste") + FEntrada("ok") + kEntradaCrRevista + FEntrada("depois"));

  // A file rewritten by someone else, shorter than what this process wrote, is read anew.
  PGravaBytes(pastaLog / kArquivo8Dez, "x\ny");
  ASSERT_TRUE(log.fbGrava("fim"));
  EXPECT_EQ(FLeBytes(pastaLog / kArquivo8Dez), "x\r\ny\r\n" + FEntrada("fim"));
}

TEST_F(LogAtividadeTest, ALineEndIsRepairedInPlaceAndAFailedRepairPutsTheOldBytesBack) {
  std::filesystem::create_directories(pastaLog);
  const auto arquivo = pastaLog / kArquivo8Dez;
  PGravaBytes(arquivo, FEntrada("antes") + kEntradaCr);
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit leaves 10 bytes of room: enough for the one-byte repair but not for the entry. The
    // failed write must therefore put the repaired byte back as well.
    const auto tamanho = static_cast<rlim_t>(std::filesystem::file_size(arquivo)) + 10;
    const rlimit limite{tamanho, tamanho};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    ::_exit(log.fbGrava("não cabe") ? 1 : 0);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  // The child's failure left the file as it was, with its lone "\r".
  EXPECT_EQ(FLeBytes(arquivo), FEntrada("antes") + kEntradaCr);

  // Equal inode numbers show the repair was made in the same file, not by replacing it with a new
  // one.
  struct stat antes {}, depois {};
  ::stat(arquivo.c_str(), &antes);
  ASSERT_TRUE(log.fbGrava("cabe"));
  ::stat(arquivo.c_str(), &depois);
  EXPECT_EQ(antes.st_ino, depois.st_ino);
  EXPECT_EQ(FLeBytes(arquivo), FEntrada("antes") + kEntradaCrRevista + FEntrada("cabe"));
}

TEST_F(LogAtividadeTest, ALogFolderThatTakesNoNewFileStillTakesEveryEntry) {
  std::filesystem::create_directories(pastaLog);
  const auto arquivo = pastaLog / kArquivo8Dez;
  PGravaBytes(arquivo, kEntradaCr);
  // The child runs with the log folder read-only except for the listed file. The repair must
  // therefore work within that file, without creating another. The first lone "\r" is repaired by
  // "um" and the second by "dois".
  const auto resultado = FComPastaSomenteLeitura(pastaLog, {arquivo}, [&] {
    return log.fbGrava("um") && log.fbGrava("falhou.\rMotivo: x") && log.fbGrava("dois");
  });
  // Where a mount namespace cannot be made, the test is skipped rather than failed.
  if (resultado == TResultadoFilho::SemNamespace) GTEST_SKIP() << "sem namespace de montagem";
  EXPECT_EQ(resultado, TResultadoFilho::Passou);
  EXPECT_EQ(FLeBytes(arquivo),
            kEntradaCrRevista + FEntrada("um") + kEntradaCrRevista + FEntrada("dois"));
}

}  // namespace

namespace {

TEST_F(LogAtividadeTest, ANewFolderAndFileAreForTheOwnerAloneAndAnOldFileKeepsItsMode) {
  // Under umask 022, a plain create would give 0755 and 0644. The expected 0700 and 0600 show that
  // the log sets these modes itself.
  const mode_t mascara = ::umask(0022);
  ASSERT_TRUE(log.fbGrava("primeira"));
  struct stat st {};
  ASSERT_EQ(::stat(pastaLog.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((pastaLog / kArquivo8Dez).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::chmod((pastaLog / kArquivo8Dez).c_str(), 0644);
  // A later write keeps the 0644 set by hand on the existing file.
  ASSERT_TRUE(log.fbGrava("segunda"));
  ASSERT_EQ(::stat((pastaLog / kArquivo8Dez).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ::umask(mascara);
}

TEST_F(LogAtividadeTest, AnEntryThatCannotBeWrittenIsToldOnceUntilOneIsWrittenAgain) {
  std::vector<std::string> avisos;
  // Warnings are collected instead of shown.
  TGenerico::PDefineAvisoLog([&](const std::string& texto) { avisos.push_back(texto); });
  // A file where the folder should be: nothing can be written.
  PGravaBytes(pasta / "bloqueio", "x");
  TGenerico::PDefinePastaLog(pasta / "bloqueio" / "LogIntg");
  TGenerico::PGeraLog("perdida 1");
  TGenerico::PGeraLog("perdida 2");
  // Two failed entries in a row give a single warning.
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_NE(avisos[0].find("não pôde ser gravado"), std::string::npos) << avisos[0];
  TGenerico::PDefinePastaLog(pastaLog);
  // A successful write ends the run of failures.
  TGenerico::PGeraLog("gravada");
  std::filesystem::remove(pasta / "bloqueio");
  std::filesystem::create_directories(pasta / "bloqueio");
  // Now the folder exists but LogIntg inside it is a file. This starts a new run of failures,
  // which gives the second warning.
  PGravaBytes(pasta / "bloqueio" / "LogIntg", "x");
  TGenerico::PDefinePastaLog(pasta / "bloqueio" / "LogIntg");
  TGenerico::PGeraLog("perdida 3");
  EXPECT_EQ(avisos.size(), 2u);
  TGenerico::PDefinePastaLog({});
  // Both globals are reset so later tests log normally.
  TGenerico::PDefineAvisoLog({});
}

}  // namespace
