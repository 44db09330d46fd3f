// The comparison of a master-data table between the centre and one till, through the machine's
// Firebird server on 127.0.0.1:3050 (/etc/init.d/firebird3.0 start), against reading both tables
// once with the bare client API in the same run.
//
//   bench_comparar [--linhas N] [--rodadas R]   builds the two databases (PRODUTO, N rows, equal
//                                               on both sides, every column filled), then runs
//                                               the measuring part as a process of its own
//   bench_comparar --medir SERVIDOR CAIXA N R    the measuring part alone: rows/s of both, their
//                                               ratio, and the process's peak memory
//
// The measuring process never opens a database in-process, so its peak memory is the
// comparison's (and the bare reader's) own, not an embedded engine's page cache.
#include <firebird/Interface.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServidorSistema.h"
#include "cli/UCliDemo.h"
#include "comparacao/UComparacao.h"
#include "engine/UBancoDados.h"
#include "firebird/Connection.h"
#include "firebird/Statement.h"
#include "platform/TNotificador.h"
#include "platform/UDataHora.h"
#include "schema/UCatalogo.h"
#include "support/BancoTeste.h"

namespace fs = std::filesystem;
using namespace Firebird;

namespace {

// The table both databases hold and both readers walk. Its catalogue column list drives the INSERT
// in PPreenche, the SELECT in TBruto::le and the column count that FMede prints.
const TTabelaCatalogo& kTabela = *FProcuraTabela("PRODUTO");

// The width of a text domain's SQL type, "VARCHAR(40)" -> 40; 0 for a blob.
std::size_t FLargura(const TColunaCatalogo& coluna) {
  const std::string_view tipo = FDominio(coluna.dominio).Tipo;
  const auto abre = tipo.find('(');
  // std::stoul reads the digits after '(' and stops at ')', so "VARCHAR(40)" gives 40. A type with
  // no parenthesis gives 0.
  return abre == std::string_view::npos ? 0 : std::stoul(std::string(tipo.substr(abre + 1)));
}

// At most `bytes` bytes of UTF-8 text, never half a character.
std::string FInicio(const std::string& texto, std::size_t bytes) {
  // A limit at or past the text's length returns the whole text untouched.
  if (bytes >= texto.size()) return texto;
  while (bytes > 0 && (static_cast<unsigned char>(texto[bytes]) & 0xC0) == 0x80) --bytes;
  // The loop above steps back over UTF-8 continuation bytes (10xxxxxx) so the cut lands on a
  // character's first byte. In "AÇÚCAR" a limit of 2 falls inside Ç and moves back to 1, giving
  // "A".
  return texto.substr(0, bytes);
}

// Fills one database's PRODUTO with `linhas` rows through an embedded connection, binding every
// catalogue column by name. Both databases get identical contents.
void PPreenche(const fs::path& arquivo, int linhas) {
  fb::Connection c(FConfiguracaoEmbarcada(arquivo.string()));
  c.open();
  // Each parameter is named ":COLUMN", so every set call below binds by the column's own name.
  std::string colunas, valores;
  for (const TColunaCatalogo& col : kTabela.colunas) {
    colunas += (colunas.empty() ? "" : ", ") + std::string(col.nome);
    valores += (valores.empty() ? ":" : ", :") + std::string(col.nome);
  }
  // The filler for non-blob text columns, cut by FInicio to 12 bytes or the column's width if
  // narrower. Its accented letters take two bytes each, so a cut can fall mid-character.
  const std::string texto = "AÇÚCAR CRISTAL ORGÂNICO PACOTE 5KG";
  c.startTransaction();
  fb::Statement st(c, "INSERT INTO PRODUTO (" + colunas + ") VALUES (" + valores + ")");
  for (int n = 0; n < linhas; ++n) {
    char codigo[16];
    // Six zero-padded digits, so row 42 becomes "000042". Below 1,000,000 rows, text order equals
    // insertion order.
    std::snprintf(codigo, sizeof codigo, "%06d", n);
    for (const TColunaCatalogo& col : kTabela.colunas) {
      const std::string nome(col.nome);
      // CODPROD is matched by name before any type test, so it always gets the row code.
      if (nome == "CODPROD") {
        st.setString(nome, codigo);
      } else if (col.tipo == TTipoValor::Texto) {
        if (col.blob)
          st.setBlob(nome, "Observação do produto " + std::string(codigo));
        else
          st.setString(nome, FInicio(texto, std::min<std::size_t>(FLargura(col), 12)));
      } else if (col.tipo == TTipoValor::DataHora) {
        // The encoded base plus n % 700, so these values repeat every 700 rows.
        st.setDateTime(nome, FEncodeDataHora(2026, 1, 1, 8, 30) + n % 700);
      } else if (col.tipo == TTipoValor::Inteiro) {
        // Integers cycle 0 to 999.
        st.setInt(nome, n % 1000);
      } else {
        // Any other type gets (n % 5000) * 0.25; for example, row 7 gives 1.75.
        st.setDouble(nome, (n % 5000) * 0.25);
      }
    }
    st.execute();
    // Commits after rows 4999, 9999 and so on, then opens a new transaction, so no single
    // transaction holds more than 5,000 inserts.
    if (n % 5000 == 4999) {
      c.commit();
      c.startTransaction();
    }
  }
  // Commits the rows after the last multiple of 5,000; with 12,000 rows that is rows 10,000 to
  // 11,999.
  c.commit();
}

// Makes both files as demo stores with machine "001", has the engine bring them to the current
// structure and queue set-up, then fills each alike.
void PPrepara(const fs::path& pasta, int linhas) {
  const fs::path servidor = pasta / "servidor.fdb", caixa = pasta / "caixa.fdb";
  PCriaBancoDemo(servidor, {"001"});
  PCriaBancoDemo(caixa, {"001"});
  {
    // The block ends the engine before PPreenche opens the same files.
    TNotificadorSilencioso notificador;
    TBancoDados motor(notificador);
    motor.FCriaConexao(servidor.string(), "SYSDBA", "masterkey", "ConexaoServidor", true);
    motor.FCriaConexao(caixa.string(), "SYSDBA", "masterkey", "", true);
    if (!motor.FAtualizaBancoDeDados()) throw std::runtime_error("structure update failed");
    if (!motor.FConfiguraBanco(true) || !motor.FConfiguraBanco(false))
      throw std::runtime_error("queue set-up failed");
  }
  PPreenche(servidor, linhas);
  PPreenche(caixa, linhas);
  // The files go to the system user "firebird" when it exists, so the loopback server can open
  // them. Without that user they are left as they are.
  if (const passwd* pw = getpwnam("firebird"))
    for (const fs::path& p : {servidor, caixa})
      if (::chown(p.c_str(), pw->pw_uid, pw->pw_gid) != 0)
        throw std::runtime_error("chown failed for " + p.string());
}

// --- The bare reader: the OO API, one cursor per side, every row fetched ------------------------
volatile unsigned long sumidouro = 0;

// One master interface, status wrapper and dispatcher per instance. The destructor releases the
// provider and disposes the status, so FMede detaches its attachments before the instance ends.
struct TBruto {
  IMaster* master = fb_get_master_interface();
  // ThrowStatusWrapper turns any failing call into an exception, which is why no call's status is
  // checked.
  ThrowStatusWrapper status{master->getStatus()};
  IProvider* prov = master->getDispatcher();
  ~TBruto() {
    prov->release();
    status.dispose();
  }

  IAttachment* anexa(const std::string& caminho) {
    IXpbBuilder* dpb =
        master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_password, FSenhaServidorSistema().c_str());
    dpb->insertInt(&status, isc_dpb_sql_dialect, 1);
    IAttachment* att = prov->attachDatabase(&status, caminho.c_str(), dpb->getBufferLength(&status),
                                            dpb->getBuffer(&status));
    dpb->dispose();
    return att;
  }

  // Reads the whole table in key order; returns the rows read.
  std::size_t le(IAttachment* att) {
    // Read-only, read committed, record-version, no-wait: the reader sees the latest committed
    // rows and does not wait on locks.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_nowait};
    ITransaction* tra = att->startTransaction(&status, sizeof tpb, tpb);
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < kTabela.colunas.size(); ++i)
      sql += (i ? ", " : "") + std::string(kTabela.colunas[i].nome);
    sql += " FROM PRODUTO ORDER BY CODPROD";
    IStatement* st = att->prepare(&status, tra, 0, sql.c_str(), 1, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = st->getOutputMetadata(&status);
    // One buffer sized by the output metadata, overwritten by each fetch.
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    IResultSet* rs = st->openCursor(&status, tra, nullptr, nullptr, meta, 0);
    std::size_t linhas = 0;
    unsigned long soma = 0;
    while (rs->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
      // Adds the first byte of column 0 of each row. The sum goes to the volatile sumidouro below.
      soma += buffer[meta->getOffset(&status, 0)];
      ++linhas;
    }
    rs->close(&status);
    meta->release();
    st->free(&status);
    tra->commit(&status);
    sumidouro = soma;  // the rows' bytes are used, so no fetch is skipped
    return linhas;
  }
};

// Takes index size/2 after sorting: the middle of an odd count, the upper middle of an even one.
// {3,1,2} gives 2; {4,1,3,2} gives 3.
double FMediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Each round times both sides once, connection and disconnection included. The comparison opens
// both databases and compares PRODUTO; the bare reader attaches to both and fetches every row.
int FMede(const std::string& servidor, const std::string& caixa, int linhas, int rodadas) {
  std::vector<double> tNosso, tBruto;
  for (int r = 0; r < rodadas; ++r) {
    for (int lado = 0; lado < 2; ++lado) {
      // Round 0 starts with the comparison and round 1 with the bare reader, alternating, so a
      // noisy moment hurts both alike.
      const bool vezNosso = (lado == 0) == (r % 2 == 0);
      const auto inicio = std::chrono::steady_clock::now();
      if (vezNosso) {
        fb::Connection central(fb::ConnectionSettings{servidor, "SYSDBA", FSenhaServidorSistema()});
        fb::Connection pdv(fb::ConnectionSettings{caixa, "SYSDBA", FSenhaServidorSistema()});
        central.open();
        pdv.open();
        TComparacaoCaixa comparacao(central, pdv, {});
        const TResultadoTabela t = comparacao.FCompara(*FProcuraTabelaComparada("PRODUTO"));
        if (!t.erro.empty()) throw std::runtime_error(t.erro);
        // A run counts only if exactly `linhas` rows were compared and none differed, as both
        // sides were filled alike.
        if (t.comparadas != static_cast<std::size_t>(linhas) || t.FDiferencas() != 0)
          throw std::runtime_error("compared " + std::to_string(t.comparadas) + " rows, " +
                                   std::to_string(t.FDiferencas()) + " differences");
        tNosso.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
      } else {
        TBruto b;
        IAttachment* a1 = b.anexa(servidor);
        IAttachment* a2 = b.anexa(caixa);
        // Both tables are read, so the total must be twice `linhas`.
        const std::size_t lidas = b.le(a1) + b.le(a2);
        // Detached while b still holds the provider.
        a1->detach(&b.status);
        a2->detach(&b.status);
        if (lidas != 2 * static_cast<std::size_t>(linhas)) throw std::runtime_error("bare read short");
        tBruto.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
      }
    }
  }
  // On Linux ru_maxrss is in kilobytes, hence the division by 1024 when printing.
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  // Both rates divide one side's row count by a median time that covered both sides, so the ratio
  // compares equal work.
  const double nosso = linhas / FMediana(tNosso), bruto = linhas / FMediana(tBruto);
  std::printf("PRODUTO, %d rows (%zu columns) on each side, through 127.0.0.1:3050, median of %d:\n",
              linhas, kTabela.colunas.size(), rodadas);
  std::printf("  comparar:            %10.0f rows/s (%.2f s)\n", nosso, FMediana(tNosso));
  std::printf("  bare read of both:   %10.0f rows/s (%.2f s)\n", bruto, FMediana(tBruto));
  std::printf("  ratio:               %10.2f (goal >= 0.5)\n", nosso / bruto);
  std::printf("  peak memory (maxrss) %10.1f MB (goal < 60)\n", uso.ru_maxrss / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Exactly five arguments after "--medir" mark the measuring child launched below. A
    // non-numeric count makes std::stoi throw, which ends in the outer catch.
    if (argc == 6 && std::string(argv[1]) == "--medir")
      return FMede(argv[2], argv[3], std::stoi(argv[4]), std::stoi(argv[5]));
    int linhas = 100000, rodadas = 3;
    // Options are read in pairs. Unknown names are skipped with their value, and a trailing lone
    // argument is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
      if (std::string(argv[i]) == "--linhas") linhas = std::stoi(argv[i + 1]);
      else if (std::string(argv[i]) == "--rodadas") rodadas = std::stoi(argv[i + 1]);
    }
    char modelo[] = "/tmp/sincrovia-comparar.XXXXXX";
    // mkdtemp replaces the XXXXXX in `modelo` itself, which then names the new folder.
    if (!::mkdtemp(modelo)) throw std::runtime_error("mkdtemp failed");
    const fs::path pasta = modelo;
    // Mode 0755, so the server's user can enter the folder and reach the files.
    fs::permissions(pasta, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    int status = 1;
    try {
      PPrepara(pasta, linhas);
      // Shuts this process's client library down before the child reaches the files through the
      // server.
      fb::shutdownClient();
      // The path of this very program, so the child runs the same binary.
      const std::string eu = fs::read_symlink("/proc/self/exe").string();
      const std::string comando = "'" + eu + "' --medir '127.0.0.1/3050:" +
                                  (pasta / "servidor.fdb").string() + "' '127.0.0.1/3050:" +
                                  (pasta / "caixa.fdb").string() + "' " + std::to_string(linhas) +
                                  " " + std::to_string(rodadas);
      // std::system returns the shell's wait status; any non-zero value becomes exit status 1.
      status = std::system(comando.c_str());
    } catch (...) {
      // The folder is removed on failure too, before the error reaches the outer catch.
      fs::remove_all(pasta);
      throw;
    }
    fs::remove_all(pasta);
    return status == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_comparar: %s\n", e.what());
    return 1;
  }
}
