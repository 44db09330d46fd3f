/*
 * Tests for TArquivoIniTexto, which reads and writes keyed values in sections of an INI file. Each
 * test gets a fresh temporary folder and an object bound to one file in it, seeds raw bytes with
 * PGravaBytes, calls fsLeTexto or PGravaTexto, and compares the file's exact bytes with FLeBytes.
 * The expectations cover case-insensitive lookup, byte-for-byte preservation of untouched lines,
 * the file's own line ends and Latin-1 storage, and refusal of text the file cannot hold. Some
 * tests fork a child or a thread to check concurrent writers, special files, file modes and
 * ownership, and updates in a folder that refuses new files.
 */
#include "platform/UArquivoIni.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>
#include <vector>

#include "ArquivoAuxiliar.h"
#include "PastaSomenteLeitura.h"
#include "support/PastaTemporaria.h"

namespace {

class ArquivoIniTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the folder exists before the path and the INI
  // object are built from it.
  TPastaTemporaria pasta;
  std::filesystem::path arquivo = pasta / "VeltrixIntegracao.ini";
  TArquivoIniTexto ini{arquivo};
};

TEST_F(ArquivoIniTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
  // Reading a file that does not exist returns the caller's default and must not create the file.
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", "padrão"), "padrão");
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  ini.PGravaTexto("CADASTRO", "ATUALIZA", "1");
  // The first write creates the file with CRLF line ends, even though no earlier file supplied
  // any.
  EXPECT_EQ(FLeBytes(arquivo), "[CADASTRO]\r\nATUALIZA=1\r\n");
  ini.PGravaTexto("VENDAS", "ATUALIZA", "1");
  EXPECT_EQ(FLeBytes(arquivo), "[CADASTRO]\r\nATUALIZA=1\r\n[VENDAS]\r\nATUALIZA=1\r\n");
  // The lookup ignores case on both section and key.
  EXPECT_EQ(ini.fsLeTexto("vendas", "atualiza", ""), "1");
}

TEST_F(ArquivoIniTest, MatchingIgnoresCaseAndTheValueIsTheTextAfterTheFirstEquals) {
  PGravaBytes(arquivo,
              "[Conexao]\r\n"
              "  caminho =servidor:/dados/a=b.fdb \r\n"
              "Usuario=\r\n"
              ";SENHA=comentada\r\n"
              "SENHA\r\n");
  // Spaces around the key are dropped, but the value is everything after the first "=", including
  // the inner "=" and the trailing space.
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", "x"), "servidor:/dados/a=b.fdb ");
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "USUARIO", "x"), "");
  // A line starting with ";" and a bare "SENHA" with no "=" both fail to match, so the default
  // comes back.
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "SENHA", "x"), "x");  // a comment and a line without "="
  EXPECT_EQ(ini.fsLeTexto("OUTRA", "CAMINHO", "x"), "x");
}

TEST_F(ArquivoIniTest, LinesOfBlanksInsideASectionAreSkipped) {
  // Hand-edited files often hold lines of spaces or tabs between keys.
  const std::string antes = "[CONEXAO]\r\n   \r\n\t\r\nCAMINHO=/dados/base.fdb\r\n \t \r\n";
  PGravaBytes(arquivo, antes);
  // The blank lines of spaces and tabs before CAMINHO do not end the section.
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", "x"), "/dados/base.fdb");
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "SENHA", "x"), "x");
  // The new key lands after CAMINHO, the section's last non-blank line, so the trailing " \t "
  // line stays last.
  ini.PGravaTexto("CONEXAO", "SENHA", "s");
  EXPECT_EQ(FLeBytes(arquivo),
            "[CONEXAO]\r\n   \r\n\t\r\nCAMINHO=/dados/base.fdb\r\nSENHA=s\r\n \t \r\n");
}

TEST_F(ArquivoIniTest, SingleKeyWriteKeepsEveryOtherLineByteForByte) {
  const std::string antes =
      "; configuração feita à mão\r\n"
      "solta antes de qualquer seção\n"
      "[CONEXAO]\r\n"
      "CAMINHO=velho\r\n"
      "# linha sem igual\r\n"
      "USUARIO=SYSDBA\n"
      "\r\n"
      "[ESTRANHA]\r\n"
      "X = \t y \r\n"
      "\r\n"
      "[TABELAS]\r\n"
      "PRODUTO=S";
  PGravaBytes(arquivo, antes);

  // Lower-case names still find the upper-case section and key; only the five bytes of "velho"
  // change.
  ini.PGravaTexto("conexao", "caminho", "novo");
  std::string esperado = antes;
  esperado.replace(esperado.find("velho"), 5, "novo");
  EXPECT_EQ(FLeBytes(arquivo), esperado);

  // A new key goes after the section's last non-blank line, with the file's own line end.
  ini.PGravaTexto("CONEXAO", "SENHA", "masterkey");
  // The search for "\r\n[ESTRANHA]" finds the blank line, so SENHA goes between "USUARIO=SYSDBA\n"
  // and that blank line. It ends in CRLF, taken from the file's first line, although the line
  // above it ends in a bare LF.
  esperado.insert(esperado.find("\r\n[ESTRANHA]"), "SENHA=masterkey\r\n");
  EXPECT_EQ(FLeBytes(arquivo), esperado);

  // The last line had no line end: the new key gets one before it.
  ini.PGravaTexto("TABELAS", "CLIENTE", "N");
  // "PRODUTO=S" had no terminator, so a CRLF is appended after it before the new line.
  esperado += "\r\nCLIENTE=N\r\n";
  EXPECT_EQ(FLeBytes(arquivo), esperado);

  // A section not yet in the file is appended at the end with its header.
  ini.PGravaTexto("HORA", "PRIMEIRA", "00:00:00");
  esperado += "[HORA]\r\nPRIMEIRA=00:00:00\r\n";
  EXPECT_EQ(FLeBytes(arquivo), esperado);
}

TEST_F(ArquivoIniTest, FileWithLineFeedsOnlyKeepsThem) {
  PGravaBytes(arquivo, "[A]\nK=1\n");
  ini.PGravaTexto("A", "L", "2");
  ini.PGravaTexto("B", "M", "3");
  // With only LF in the file, both the new key and the new section use LF.
  EXPECT_EQ(FLeBytes(arquivo), "[A]\nK=1\nL=2\n[B]\nM=3\n");
}

TEST_F(ArquivoIniTest, DuplicateSectionsAndKeysTheFirstOneCountsForReadAndWrite) {
  // "[a]" matches "[A]" without regard to case, so it is a second copy of section A whose keys are
  // never reached.
  PGravaBytes(arquivo, "[A]\r\nK=1\r\nK=2\r\n[B]\r\n[a]\r\nK=3\r\nZ=9\r\n");
  EXPECT_EQ(ini.fsLeTexto("A", "K", ""), "1");
  EXPECT_EQ(ini.fsLeTexto("A", "Z", "padrão"), "padrão");
  ini.PGravaTexto("A", "K", "7");
  // Z exists only in the second copy, so the write adds a new Z at the end of the first copy
  // instead of changing "Z=9".
  ini.PGravaTexto("A", "Z", "8");
  EXPECT_EQ(FLeBytes(arquivo), "[A]\r\nK=7\r\nK=2\r\nZ=8\r\n[B]\r\n[a]\r\nK=3\r\nZ=9\r\n");
  EXPECT_EQ(ini.fsLeTexto("A", "Z", ""), "8");
}

TEST_F(ArquivoIniTest, Latin1OnDiskUtf8Inside) {
  const std::string caminho = "C:\\Lojas\\Configuração\\BASE.FDB";
  ini.PGravaTexto("CONEXAO", "CAMINHO", caminho);
  // The expected bytes are the single-byte Latin-1 form of the accented letters, while the caller
  // passes and gets back UTF-8.
  EXPECT_EQ(FLeBytes(arquivo), "[CONEXAO]\r\nCAMINHO=C:\\Lojas\\Configura\xE7\xE3o\\BASE.FDB\r\n");
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", ""), caminho);
  // A file written elsewhere in Latin-1 reads the same way.
  PGravaBytes(arquivo, "[CONEXAO]\r\nSENHA=a\xE7\xFF\r\n");
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "SENHA", ""), "açÿ");
}

TEST_F(ArquivoIniTest, WhatTheFileCannotHoldIsRefusedAndTheFileIsUnchanged) {
  PGravaBytes(arquivo, "[A]\r\nK=1\r\n");
  // Each call breaks one rule: a line break in the value, a character Latin-1 lacks, "=" in a key,
  // "]" in a section name, and an empty section name.
  EXPECT_THROW(ini.PGravaTexto("A", "K", "duas\r\nlinhas"), TErroArquivoIni);
  EXPECT_THROW(ini.PGravaTexto("A", "K", "€"), TErroArquivoIni);
  EXPECT_THROW(ini.PGravaTexto("A", "K=", "1"), TErroArquivoIni);
  EXPECT_THROW(ini.PGravaTexto("A]", "K", "1"), TErroArquivoIni);
  EXPECT_THROW(ini.PGravaTexto("", "K", "1"), TErroArquivoIni);
  EXPECT_EQ(FLeBytes(arquivo), "[A]\r\nK=1\r\n");
  // One entry means no temporary file was left in the folder by the refused writes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.caminho()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
}

TEST_F(ArquivoIniTest, NotAnIniFileReadsDefaultsAndAWriteOnlyAddsToIt) {
  std::string lixo;
  // Because 131 is odd, i*131+7 modulo 256 visits all 256 byte values, each 16 times over 4096
  // rounds, so the bytes include stray CR, LF and brackets.
  for (int i = 0; i < 4096; ++i) lixo.push_back(static_cast<char>((i * 131 + 7) % 256));
  lixo += std::string(2'000'000, 'x');  // a very long line
  lixo += "=sem seção\r\n[QUEBRADA\r\nK=1\r";
  PGravaBytes(arquivo, lixo);
  // "[QUEBRADA" has no closing bracket, so it is not a header and K is not found under it.
  EXPECT_EQ(ini.fsLeTexto("QUEBRADA", "K", "padrão"), "padrão");
  // The leading "\n" joins the lone "\r" at the end of the garbage into a CRLF, which closes the
  // long line before "[FIM]".
  PGravaBytes(arquivo, lixo + "\n[FIM]\r\nK=1\r");
  EXPECT_EQ(ini.fsLeTexto("fim", "k", ""), "1");
  ini.PGravaTexto("FIM", "L", "2");
  // The lone "\r" at the end is completed; the new line takes the file's first line end, a
  // bare "\n" in the binary bytes.
  ASSERT_NE(lixo[lixo.find('\n') - 1], '\r');
  EXPECT_EQ(FLeBytes(arquivo), lixo + "\n[FIM]\r\nK=1\r\nL=2\n");
  EXPECT_EQ(ini.fsLeTexto("fim", "k", ""), "1");
  PGravaBytes(arquivo, lixo);
  ini.PGravaTexto("CONEXAO", "CAMINHO", "/dados/base.fdb");
  const std::string depois = FLeBytes(arquivo);
  ASSERT_GT(depois.size(), lixo.size());
  // A write to an unrelated file keeps all of the garbage as a prefix and only appends.
  EXPECT_EQ(depois.substr(0, lixo.size()), lixo);
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", ""), "/dados/base.fdb");
}

TEST_F(ArquivoIniTest, UnreadableFileReadsDefaultsAndIsNeverReplaced) {
  // A directory sits at the file's path, so it can be neither read nor replaced.
  std::filesystem::create_directory(arquivo);  // a folder where the file should be
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", "padrão"), "padrão");
  EXPECT_THROW(ini.PGravaTexto("CONEXAO", "CAMINHO", "x"), TErroArquivoIni);
  EXPECT_TRUE(std::filesystem::is_directory(arquivo));

  // The parent folder does not exist, so reads return the default and writes fail.
  TArquivoIniTexto semPasta(pasta / "nao-existe" / "VeltrixIntegracao.ini");
  EXPECT_EQ(semPasta.fsLeTexto("A", "B", "d"), "d");
  EXPECT_THROW(semPasta.PGravaTexto("A", "B", "x"), TErroArquivoIni);
}

TEST_F(ArquivoIniTest, ALinkedFileStaysLinked) {
  const auto real = pasta / "real.ini";
  PGravaBytes(real, "[A]\r\nK=1\r\n");
  // The INI path is a symlink to the real file.
  std::filesystem::create_symlink(real, arquivo);
  ini.PGravaTexto("A", "K", "2");
  // The write must go through the link to its target, not replace the link with a plain file.
  EXPECT_TRUE(std::filesystem::is_symlink(arquivo));
  EXPECT_EQ(FLeBytes(real), "[A]\r\nK=2\r\n");
}

TEST_F(ArquivoIniTest, ConcurrentWritersInThreadsAndProcessesLoseNoKey) {
  constexpr int kChaves = 40;
  auto escreve = [&](const std::string& secao) {
    TArquivoIniTexto proprio(arquivo);
    for (int i = 0; i < kChaves; ++i) proprio.PGravaTexto(secao, "K" + std::to_string(i), "v");
  };
  // The fork happens before any thread starts, because a forked child holds only the thread that
  // called fork.
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    try {
      // The child leaves with _exit, which skips destructors, so its copy of the fixture does not
      // delete the shared temporary folder.
      escreve("FILHO");
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  std::vector<std::thread> threads;
  // Each thread builds its own TArquivoIniTexto on the same file, so any exclusion must hold
  // across objects and processes alike.
  for (int t = 0; t < 3; ++t) threads.emplace_back(escreve, "T" + std::to_string(t));
  for (auto& t : threads) t.join();
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);

  // Four writers times 40 keys gives 160 keys, and each must read back as "v".
  for (const std::string secao : {"FILHO", "T0", "T1", "T2"})
    for (int i = 0; i < kChaves; ++i)
      EXPECT_EQ(ini.fsLeTexto(secao, "K" + std::to_string(i), "perdida"), "v") << secao << i;
}

TEST_F(ArquivoIniTest, AKeyWrittenUnderASectionHeaderOnTheLastLineWithoutALineEndIsKept) {
  // The file ends in a section header with no line end.
  PGravaBytes(arquivo, "[HORA]\r\nPRIMEIRA=08:00\r\n[CONEXAO]");
  ini.PGravaTexto("CONEXAO", "CAMINHO", "servidor:/dados/loja.fdb");
  EXPECT_EQ(FLeBytes(arquivo),
            "[HORA]\r\nPRIMEIRA=08:00\r\n[CONEXAO]\r\nCAMINHO=servidor:/dados/loja.fdb\r\n");
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", ""), "servidor:/dados/loja.fdb");
  EXPECT_EQ(ini.fsLeTexto("HORA", "PRIMEIRA", ""), "08:00");
}

// The call runs in a thread of its own, so that a read that blocks fails the test instead of
// hanging it; opening the FIFO for writing afterwards lets such a thread go.
template <typename F>
bool fbTerminaLogo(const std::filesystem::path& fifo, F&& chamada) {
  // The call runs in a separate thread so the test can give up waiting after five seconds.
  auto feito = std::async(std::launch::async, std::forward<F>(chamada));
  const bool terminou = feito.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!terminou) {
    // Opening a FIFO for writing without blocking succeeds only while some reader has it open. If
    // the stuck call is the reader, this completes its open, and the close then gives it
    // end-of-file.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  // The future is waited on before returning, so the lambda's captured references stay valid until
  // it finishes.
  feito.wait();
  return terminou;
}

TEST_F(ArquivoIniTest, AFifoIsNeitherWaitedOnNorWrittenTo) {
  // A FIFO takes the file's place; opening it for reading with a plain blocking open would wait
  // for a writer.
  ASSERT_EQ(::mkfifo(arquivo.c_str(), 0600), 0);
  std::string lido;
  EXPECT_TRUE(fbTerminaLogo(arquivo, [&] { lido = ini.fsLeTexto("CONEXAO", "CAMINHO", "padrão"); }));
  EXPECT_EQ(lido, "padrão");
  std::string erro;
  EXPECT_TRUE(fbTerminaLogo(arquivo, [&] {
    try {
      ini.PGravaTexto("CONEXAO", "CAMINHO", "x");
    } catch (const TErroArquivoIni& e) {
      erro = e.what();
    }
  }));
  // The write must fail with an error naming the file as not a regular file, and the FIFO must
  // still be there afterwards.
  EXPECT_NE(erro.find("não é um arquivo comum"), std::string::npos) << erro;
  EXPECT_EQ(std::filesystem::status(arquivo).type(), std::filesystem::file_type::fifo);
}

mode_t FModo(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits, so the result compares directly with octal modes.
  return st.st_mode & 07777;
}

TEST_F(ArquivoIniTest, ANewFileIsForItsOwnerAloneAndARewriteKeepsTheMode) {
  // With umask 022 a plain create would give 0644, so getting 0600 shows the writer picks the mode
  // of a new file itself.
  const mode_t mascara = ::umask(022);
  ini.PGravaTexto("CONEXAO", "SENHA", "masterkey");
  EXPECT_EQ(FModo(arquivo), 0600u);
  ::chmod(arquivo.c_str(), 0640);
  ini.PGravaTexto("CONEXAO", "SENHA", "outra");
  // A rewrite keeps the existing 0640 instead of going back to 0600.
  EXPECT_EQ(FModo(arquivo), 0640u);
  ::chmod(arquivo.c_str(), 0400);  // a mode narrower than the writer's own default stays too
  ini.PGravaTexto("CONEXAO", "SENHA", "mais uma");
  EXPECT_EQ(FModo(arquivo), 0400u);
  ::umask(mascara);
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "SENHA", ""), "mais uma");
}

TEST_F(ArquivoIniTest, AFileThatChangesHandsKeepsItsOwnersPermissionsAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to write as another user";
  // Root's file, open to everybody, rewritten by another user: the new file is that user's, and
  // neither its group nor the others may read the passwords through it.
  PGravaBytes(arquivo, "[CONEXAO]\r\nSENHA=velha\r\n");
  ::chmod(arquivo.c_str(), 0666);
  ::chmod(pasta.caminho().c_str(), 0777);
  const uid_t ninguem = 65534;
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // The group is changed first, since after setuid drops root the process may no longer change
    // its group.
    if (::setgid(ninguem) != 0 || ::setuid(ninguem) != 0) ::_exit(2);
    try {
      ini.PGravaTexto("CONEXAO", "SENHA", "nova");
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
  struct stat st {};
  ASSERT_EQ(::stat(arquivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ninguem);
  // The file was 0666 before the rewrite, but the rewritten file is 0600, so it does not keep the
  // open mode.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "SENHA", ""), "nova");

  // Root hands a rewritten file back to its owner with its mode.
  ::chmod(arquivo.c_str(), 0640);
  ini.PGravaTexto("CONEXAO", "SENHA", "outra");
  ASSERT_EQ(::stat(arquivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ninguem);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ArquivoIniTest, InAFolderThatTakesNoNewFileTheFileIsUpdatedInPlace) {
  const std::string antes = "; loja\r\n[CONEXAO]\r\nCAMINHO=velho.fdb\r\nUSUARIO=SYSDBA\r\n";
  PGravaBytes(arquivo, antes);
  const auto resultado = FComPastaSomenteLeitura(pasta.caminho(), {arquivo}, [&] {
    struct stat antesSt {}, depoisSt {};
    ::stat(arquivo.c_str(), &antesSt);
    // The folder really refuses a new file, even to root.
    const bool recusa = ::open((pasta / "novo").c_str(), O_WRONLY | O_CREAT, 0600) < 0;
    ini.PGravaTexto("CONEXAO", "CAMINHO", "servidor:/dados/loja.fdb");
    ini.PGravaTexto("CONEXAO", "SENHA", "masterkey");
    ini.PGravaTexto("CONEXAO", "USUARIO", "S");  // shorter: the file shrinks
    ::stat(arquivo.c_str(), &depoisSt);
    // An unchanged inode means the file's contents were rewritten in place rather than replaced by
    // a new file.
    return recusa && antesSt.st_ino == depoisSt.st_ino;
  });
  // The helper reports SemNamespace when it cannot set up the read-only folder, and the test is
  // then skipped.
  if (resultado == TResultadoFilho::SemNamespace) GTEST_SKIP() << "sem namespace de montagem";
  EXPECT_EQ(resultado, TResultadoFilho::Passou);
  EXPECT_EQ(FLeBytes(arquivo),
            "; loja\r\n[CONEXAO]\r\nCAMINHO=servidor:/dados/loja.fdb\r\nUSUARIO=S\r\n"
            "SENHA=masterkey\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.caminho()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ArquivoIniTest, AnInPlaceUpdateThatFailsLeavesTheFileAsItWas) {
  const std::string antes = "[CONEXAO]\r\nCAMINHO=velho.fdb\r\nUSUARIO=SYSDBA\r\n";
  PGravaBytes(arquivo, antes);
  const auto resultado = FComPastaSomenteLeitura(pasta.caminho(), {arquivo}, [&] {
    // The file may grow by 3 bytes only: the longer content cannot be written.
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is the old size plus 3 bytes, far less than the longer path needs, so the in-place
    // write must fail partway.
    const rlimit limite{antes.size() + 3, antes.size() + 3};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    try {
      ini.PGravaTexto("CONEXAO", "CAMINHO", "servidor:/um/caminho/bem/mais/longo.fdb");
    } catch (const TErroArquivoIni&) {
      return true;
    }
    return false;
  });
  if (resultado == TResultadoFilho::SemNamespace) GTEST_SKIP() << "sem namespace de montagem";
  EXPECT_EQ(resultado, TResultadoFilho::Passou);
  // After the failed write the file must hold exactly its old bytes.
  EXPECT_EQ(FLeBytes(arquivo), antes);
}

TEST_F(ArquivoIniTest, AMissingFileInAFolderThatTakesNoNewFileIsAClearError) {
  const auto resultado = FComPastaSomenteLeitura(pasta.caminho(), {}, [&] {
    try {
      ini.PGravaTexto("CONEXAO", "CAMINHO", "x");
    } catch (const TErroArquivoIni& e) {
      // The child passes only if the error says the file could not be created.
      return std::string(e.what()).find("não foi possível criar") != std::string::npos;
    }
    return false;
  });
  if (resultado == TResultadoFilho::SemNamespace) GTEST_SKIP() << "sem namespace de montagem";
  EXPECT_EQ(resultado, TResultadoFilho::Passou);
  EXPECT_FALSE(std::filesystem::exists(arquivo));
}

}  // namespace

namespace {

// A file as Windows editors save it (UTF-8 with a byte-order mark), as a UTF-8 editor saves it,
// and as the agent writes it (Latin-1): the same accented path reads the same, and a write keeps
// the file in its own encoding.
struct TCodificacao {
  // Used both for gtest's printed parameter and for the instance name.
  const char* nome;
  // Bytes placed before the first line: the byte-order mark, or empty.
  std::string prefixo;
  std::string caminho;  // the path's bytes on disk
};
// gtest calls PrintTo to show the parameter, so failures show its name instead of raw bytes.
inline void PrintTo(const TCodificacao& c, std::ostream* saida) { *saida << c.nome; }


class ArquivoIniCodificacaoTest : public ::testing::TestWithParam<TCodificacao> {
 protected:
  TPastaTemporaria pasta;
  std::filesystem::path arquivo = pasta / "VeltrixIntegracao.ini";
  TArquivoIniTexto ini{arquivo};
};

TEST_P(ArquivoIniCodificacaoTest, AnAccentedPathReadsTheSameAndAWriteKeepsTheEncoding) {
  const TCodificacao& c = GetParam();
  PGravaBytes(arquivo, c.prefixo + "[CONEXAO]\r\nCAMINHO=" + c.caminho + "\r\n");
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", ""), "/lojas/Marília/servidor.fdb");
  ini.PGravaTexto("CONEXAO", "USUARIO", "JOÃO");
  // Only the Latin-1 case's path holds the single byte '\xED', so only there is the new name
  // expected in single-byte form; the UTF-8 files keep UTF-8.
  const std::string joao = c.caminho.find('\xED') != std::string::npos ? "JO\xC3" "O" : "JOÃO";
  EXPECT_EQ(FLeBytes(arquivo), c.prefixo + "[CONEXAO]\r\nCAMINHO=" + c.caminho + "\r\nUSUARIO=" +
                                   joao + "\r\n");
  EXPECT_EQ(ini.fsLeTexto("conexao", "usuario", ""), "JOÃO");
  // A single "CONEXAO" section means the byte-order mark did not become part of the first header's
  // name.
  EXPECT_EQ(ini.FSecoes(), std::vector<std::string>{"CONEXAO"});
  // An empty string from FProblemaArquivoIni means it found nothing wrong with the file.
  EXPECT_EQ(FProblemaArquivoIni(arquivo), "");
}

INSTANTIATE_TEST_SUITE_P(
    Codificacoes, ArquivoIniCodificacaoTest,
    ::testing::Values(TCodificacao{"Utf8ComMarca", "\xEF\xBB\xBF", "/lojas/Marília/servidor.fdb"},
                      TCodificacao{"Utf8", "", "/lojas/Marília/servidor.fdb"},
                      TCodificacao{"Latin1", "", "/lojas/Mar\xEDlia/servidor.fdb"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ArquivoIniTest, ATooLargeOrUnreadableFileSaysWhy) {
  PGravaBytes(arquivo, "[CONEXAO]\r\nCAMINHO=a.fdb\r\n" +
                           std::string(TArquivoIniTexto::kTamanhoMaximo, ';'));
  EXPECT_EQ(ini.fsLeTexto("CONEXAO", "CAMINHO", "-"), "-");
  EXPECT_NE(FProblemaArquivoIni(arquivo).find("mais que o limite de 16 MiB"), std::string::npos)
      << FProblemaArquivoIni(arquivo);
  PGravaBytes(arquivo, "[CONEXAO]\r\n");
  ::chmod(arquivo.c_str(), 0);
  // Root ignores mode 0 and can still read the file, so the permission message is checked only for
  // other users.
  if (::geteuid() != 0) {
    EXPECT_EQ(FProblemaArquivoIni(arquivo), "não pôde ser lido: Permission denied");
  }
  // A missing file is not a problem: it gives the empty string.
  EXPECT_EQ(FProblemaArquivoIni(pasta / "nenhum.ini"), "");
}

}  // namespace
