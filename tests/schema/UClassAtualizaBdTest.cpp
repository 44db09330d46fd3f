// The structure updater against tables that differ from their definition: what it changes, what
// it keeps, and what it refuses and logs.
#include "schema/UClassAtualizaBd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "firebird/Error.h"
#include "platform/UGenerico.h"
#include "schema/EstruturaBanco.h"
#include "schema/UCatalogo.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace {

class AtualizaBd : public ::testing::Test {
 protected:
  // Each test logs into its own folder, so log() holds only that test's refusals. The destructor
  // restores the default folder.
  AtualizaBd() { TGenerico::PDefinePastaLog(pasta_ / "log"); }
  ~AtualizaBd() override { TGenerico::PDefinePastaLog({}); }

  fb::Connection& conexao() { return banco_.conexao(); }
  std::string log() { return FLeLog(pasta_ / "log"); }

  // The table's domains, as the first pass creates them.
  void PCriaDominios(const TTabelaCatalogo& tabela) {
    // Domains are created one by one with no default. A domain that already exists must still
    // count as success, as the test with a prior VARCHAR10 relies on.
    TUtilsAtualizaBD utils(conexao(), avisos_);
    for (TDominioId d : tabela.dominios)
      ASSERT_TRUE(utils.fbAtualizaEstruturaDominio(std::string(FDominio(d).Nome),
                                                   std::string(FDominio(d).Tipo), ""));
  }
  void PAtualiza(const TTabelaCatalogo& tabela) {
    // Runs the whole update of one table: domains, columns, nullability and key.
    FRetornaEstruturaTabela(tabela)->PAtualizaBancoDeDados(conexao(), avisos_);
  }

  // pasta_ is declared first because the database file banco_ opens lives inside it.
  TPastaTemporaria pasta_;
  TBancoTeste banco_{pasta_ / "loja.fdb"};
  TNotificadorGravador avisos_;
};

TEST_F(AtualizaBd, ColunaQueFaltaVaiParaOFimEColunaDesconhecidaFica) {
  PCriaDominios(TabelaFornece);
  // The table is made from its definition without OBSERVACAO, and then given an unknown column
  // EXTRA and a key.
  banco_.executa(FCreateTableDefinida(TabelaFornece, "OBSERVACAO"));
  banco_.executa("ALTER TABLE FORNECE ADD EXTRA VARCHAR(10)");
  banco_.executa("ALTER TABLE FORNECE ADD CONSTRAINT PK_Fornece PRIMARY KEY (CODFORNEC)");
  banco_.executa("INSERT INTO FORNECE (CODFORNEC, EXTRA) VALUES ('F1', 'fica')");

  PAtualiza(TabelaFornece);

  std::vector<TColunaBanco> esperadas;
  for (const TColunaBanco& c : FColunasDefinidas(TabelaFornece))
    if (c.nome != "OBSERVACAO") esperadas.push_back(c);
  const auto colunas = FColunasNoBanco(conexao(), "FORNECE");
  // The defined columns come first in their order, then EXTRA, which is kept with its data, then
  // OBSERVACAO, which is appended at the end.
  ASSERT_EQ(colunas.size(), esperadas.size() + 2);
  EXPECT_EQ(std::vector<TColunaBanco>(colunas.begin(), colunas.end() - 2), esperadas);
  EXPECT_EQ(colunas[colunas.size() - 2].nome, "EXTRA");
  EXPECT_EQ(colunas.back(), (TColunaBanco{"OBSERVACAO", "BLOB80", false}));
  EXPECT_EQ(banco_.valor("SELECT EXTRA FROM FORNECE WHERE CODFORNEC = 'F1'"), "fica");
  // The key name was written in mixed case without quotes, so the server stores it in upper case.
  EXPECT_EQ(FChaveNoBanco(conexao(), "FORNECE"), std::make_pair(std::string("PK_FORNECE"),
                                                                std::string("CODFORNEC")));
  // An empty log means no step was refused.
  EXPECT_EQ(log(), "");
}

TEST_F(AtualizaBd, ColunaComOutroDominioEhApontadaParaODefinidoENulidadeNaExecucaoSeguinte) {
  PCriaDominios(TabelaSangria);
  banco_.executa(FCreateTableDefinida(TabelaSangria));
  // HORASANGRIA: a bare type and NOT NULL (defined VARCHAR5, nullable). QLIBEROU: another
  // catalogue domain (defined VARCHAR10). MOTIVO: wider than its definition, which the server
  // cannot shrink without losing text.
  banco_.executa("ALTER TABLE SANGRIA DROP HORASANGRIA");
  banco_.executa("ALTER TABLE SANGRIA ADD HORASANGRIA VARCHAR(3) NOT NULL");
  banco_.executa("ALTER TABLE SANGRIA DROP QLIBEROU");
  banco_.executa("ALTER TABLE SANGRIA ADD QLIBEROU VARCHAR4");
  banco_.executa("ALTER TABLE SANGRIA ALTER COLUMN MOTIVO TYPE VARCHAR(300)");
  banco_.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, HORASANGRIA, QLIBEROU) "
                 "VALUES ('S1', 'ANA', '001', '9h', 'JOAO')");

  // Within one run, HORASANGRIA is pointed at its domain but keeps NOT NULL, and QLIBEROU moves to
  // the wider VARCHAR10.
  PAtualiza(TabelaSangria);
  const auto coluna = [&](const std::string& nome) {
    for (const TColunaBanco& c : FColunasNoBanco(conexao(), "SANGRIA"))
      if (c.nome == nome) return c;
    return TColunaBanco{};
  };
  EXPECT_EQ(coluna("HORASANGRIA"), (TColunaBanco{"HORASANGRIA", "VARCHAR5", true}));
  EXPECT_EQ(coluna("QLIBEROU"), (TColunaBanco{"QLIBEROU", "VARCHAR10", false}));
  // The shrink of MOTIVO is refused, so the column keeps its server-made RDB$ domain.
  EXPECT_EQ(coluna("MOTIVO").dominio.substr(0, 4), "RDB$");
  EXPECT_EQ(banco_.valor("SELECT QLIBEROU || '/' || HORASANGRIA FROM SANGRIA"), "JOAO/9h");
  const std::string registro = log();
  // The log holds the refused command, a "\r", and then the server's reason.
  EXPECT_NE(registro.find("com o comando: ALTER TABLE SANGRIA ALTER COLUMN MOTIVO TYPE VARCHAR250"
                          "\r"),
            std::string::npos)
      << registro;
  EXPECT_NE(registro.find("New size specified for column MOTIVO"), std::string::npos);
  // HORASANGRIA's change was accepted, so it does not appear in the log.
  EXPECT_EQ(registro.find("HORASANGRIA"), std::string::npos);

  // The second run drops HORASANGRIA's NOT NULL as the definition asks.
  PAtualiza(TabelaSangria);
  EXPECT_EQ(coluna("HORASANGRIA"), (TColunaBanco{"HORASANGRIA", "VARCHAR5", false}));
  // Refusals go to the log only, not to the notices.
  EXPECT_TRUE(avisos_.avisos.empty());
}

TEST_F(AtualizaBd, ColunasDaChaveComTiposSemDominioSaoApontadasDepoisQueAChaveCai) {
  // A table made without the domains: the server refuses to change the type of a column while a
  // key stands on it, so the key columns are pointed at their domains once the key is dropped.
  banco_.executa("CREATE TABLE SANGRIA (CODSANGRIA CHAR(5) NOT NULL, USUARIO CHAR(10) NOT NULL, "
                 "MAQUINA VARCHAR(4) NOT NULL, VALOR DOUBLE PRECISION, "
                 "CONSTRAINT PK_SANGRIA PRIMARY KEY (CODSANGRIA, USUARIO, MAQUINA))");
  banco_.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) "
                 "VALUES ('S1', 'ANA', '001', 2.5)");

  // Two runs: the domains are created and the key is dropped, the key columns are re-pointed at
  // their domains, and then the key is rebuilt.
  PAtualiza(TabelaSangria);
  PAtualiza(TabelaSangria);

  EXPECT_EQ(FColunasNoBanco(conexao(), "SANGRIA")[0], (TColunaBanco{"CODSANGRIA", "CHAR5", true}));
  EXPECT_EQ(FColunasNoBanco(conexao(), "SANGRIA")[1], (TColunaBanco{"USUARIO", "CHAR10", true}));
  EXPECT_EQ(FColunasNoBanco(conexao(), "SANGRIA")[2], (TColunaBanco{"MAQUINA", "VARCHAR4", true}));
  // VALOR moves from DOUBLE PRECISION to the NUMERICO domain, and 2.5 survives as 25 when
  // multiplied by 10.
  EXPECT_EQ(FColunasNoBanco(conexao(), "SANGRIA")[3], (TColunaBanco{"VALOR", "NUMERICO", false}));
  EXPECT_EQ(FChaveNoBanco(conexao(), "SANGRIA"),
            std::make_pair(std::string("PK_SANGRIA"), std::string("CODSANGRIA,USUARIO,MAQUINA")));
  EXPECT_EQ(banco_.valor("SELECT TRIM(CODSANGRIA) || '/' || TRIM(USUARIO) || '/' || MAQUINA || "
                         "'/' || CAST(VALOR * 10 AS INTEGER) FROM SANGRIA"),
            "S1/ANA/001/25");
  EXPECT_EQ(log(), "");
  // No transaction is left open after the runs.
  EXPECT_FALSE(conexao().inTransaction());
}

TEST_F(AtualizaBd, ConversaoQueOServidorAceitaMasPerderiaDadosEhRecusada) {
  // The store's own VARCHAR10 holds Latin-1 text; its QLIBEROU holds WIN1252 text with the euro
  // sign, which Latin-1 lacks. COO keeps cents in an exact number, which the INTEIRO domain
  // would round away. GNF is a bare INTEGER, which is re-pointed as usual.
  banco_.executa("CREATE DOMAIN VARCHAR10 AS VARCHAR(10) CHARACTER SET ISO8859_1");
  PCriaDominios(TabelaSangria);
  banco_.executa(FCreateTableDefinida(TabelaSangria));
  banco_.executa("ALTER TABLE SANGRIA ADD CONSTRAINT PK_Sangria PRIMARY KEY "
                 "(CODSANGRIA, USUARIO, MAQUINA)");
  banco_.executa("ALTER TABLE SANGRIA DROP QLIBEROU");
  banco_.executa("ALTER TABLE SANGRIA ADD QLIBEROU VARCHAR(10) CHARACTER SET WIN1252");
  banco_.executa("ALTER TABLE SANGRIA DROP COO");
  banco_.executa("ALTER TABLE SANGRIA ADD COO NUMERIC(9,2)");
  banco_.executa("ALTER TABLE SANGRIA DROP GNF");
  banco_.executa("ALTER TABLE SANGRIA ADD GNF INTEGER");
  banco_.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, QLIBEROU, COO, GNF) "
                 "VALUES ('S1', 'ANA', '001', '5\u0080', 12.34, 7)");

  // The server would accept both type changes, but the data would be lost, so the updater refuses
  // them itself.
  PAtualiza(TabelaSangria);

  EXPECT_EQ(banco_.valor("SELECT QLIBEROU FROM SANGRIA"), "5\u0080");
  EXPECT_EQ(banco_.valor("SELECT CAST(COO * 100 AS INTEGER) FROM SANGRIA"), "1234");
  const auto colunas = FColunasNoBanco(conexao(), "SANGRIA");
  for (const TColunaBanco& c : colunas) {
    if (c.nome == "QLIBEROU" || c.nome == "COO") {
      // Refused columns keep their server-made RDB$ domains.
      EXPECT_EQ(c.dominio.substr(0, 4), "RDB$") << c;
    }
    if (c.nome == "GNF") {
      EXPECT_EQ(c.dominio, "INTEIRO");
    }
  }
  const std::string registro = log();
  // Each refusal names table.column, the database path, the target domain, and why the data would
  // suffer.
  EXPECT_NE(registro.find("A coluna SANGRIA.QLIBEROU do banco de dados " + banco_.caminho() +
                          " não foi apontada para o domínio VARCHAR10: o texto passaria do "
                          "conjunto de caracteres WIN1252 para ISO8859_1"),
            std::string::npos)
      << registro;
  EXPECT_NE(registro.find("A coluna SANGRIA.COO do banco de dados " + banco_.caminho() +
                          " não foi apontada para o domínio INTEIRO: os valores têm 2 casas "
                          "decimais"),
            std::string::npos);
  EXPECT_EQ(registro.find("GNF"), std::string::npos);
}

TEST_F(AtualizaBd, ColunaNotNullQueFaltaEmTabelaComLinhasEntraSemONotNull) {
  PCriaDominios(TabelaOperador);
  // The table lacks NOME and has one row. A NOT NULL column added there would have no value in
  // that row.
  banco_.executa(FCreateTableDefinida(TabelaOperador, "NOME"));
  banco_.executa("ALTER TABLE OPERADOR ADD CONSTRAINT PK_Operador PRIMARY KEY (CODOPERADOR)");
  banco_.executa("INSERT INTO OPERADOR (CODOPERADOR, USUARIO, ATIVO) VALUES (1, 'ANA', 'S')");

  PAtualiza(TabelaOperador);

  const auto colunas = FColunasNoBanco(conexao(), "OPERADOR");
  ASSERT_EQ(colunas.size(), TabelaOperador.colunas.size());
  // NOME is appended on its domain but nullable, leaving the existing row NULL.
  EXPECT_EQ(colunas.back(), (TColunaBanco{"NOME", "VARCHAR50", false}));
  EXPECT_EQ(banco_.contagem("SELECT COUNT(*) FROM OPERADOR WHERE NOME IS NULL"), 1);
  std::string registro = log();
  EXPECT_NE(registro.find("A coluna OPERADOR.NOME foi criada sem NOT NULL no banco de dados " +
                          banco_.caminho()),
            std::string::npos)
      << registro;

  // Once the rows hold values, the next run sets the flag.
  banco_.executa("UPDATE OPERADOR SET NOME = 'Ana'");
  PAtualiza(TabelaOperador);
  EXPECT_EQ(FColunasNoBanco(conexao(), "OPERADOR").back(),
            (TColunaBanco{"NOME", "VARCHAR50", true}));
  EXPECT_FALSE(conexao().inTransaction());
}

TEST_F(AtualizaBd, MissingNotNullColumnOfAnEmptyTableIsNotAddedAndTheServerReasonIsLogged) {
  // With the flag the server checks the default against the domain, and refuses it; without the
  // flag it would take the column. An empty table is no reason to drop the flag.
  PCriaDominios(TabelaOperador);
  banco_.executa(FCreateTableDefinida(TabelaOperador, "ATIVO"));
  // Arguments: table, column, domain, constraint text and default value.
  TAtualizaBaseDados atualizador(conexao(), avisos_);

  // False means the column was not added.
  EXPECT_FALSE(atualizador.fbAtualizaEstruturaCampo("OPERADOR", "ATIVO", "VARCHAR1", "NOT NULL",
                                                    "SIM"));

  for (const TColunaBanco& c : FColunasNoBanco(conexao(), "OPERADOR")) EXPECT_NE(c.nome, "ATIVO");
  const std::string registro = log();
  // The command puts DEFAULT before NOT NULL. The default 'SIM' does not fit the domain, and the
  // server reports string right truncation.
  EXPECT_NE(registro.find("com o comando: ALTER TABLE OPERADOR ADD ATIVO VARCHAR1 DEFAULT 'SIM' "
                          "NOT NULL\rMotivo: "),
            std::string::npos)
      << registro;
  EXPECT_NE(registro.find("string right truncation"), std::string::npos);
  // An empty table does not lead to a retry without NOT NULL.
  EXPECT_EQ(registro.find("sem NOT NULL"), std::string::npos);
  EXPECT_FALSE(conexao().inTransaction());
}

TEST_F(AtualizaBd, ColumnOfTheOldKeyOnlyEndsTheSameRunNullable) {
  // SANGRIA: COO, nullable by definition, was NOT NULL for the old four-column key. OPERADOR:
  // CODCLIENTE, nullable by definition, was a bare NOT NULL type in the old two-column key.
  PCriaDominios(TabelaSangria);
  banco_.executa(FCreateTableDefinida(TabelaSangria));
  banco_.executa("ALTER TABLE SANGRIA ALTER COO SET NOT NULL");
  banco_.executa("ALTER TABLE SANGRIA ADD CONSTRAINT PK_SANGRIA_COO "
                 "PRIMARY KEY (CODSANGRIA, USUARIO, MAQUINA, COO)");
  banco_.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, COO) "
                 "VALUES ('S1', 'ANA', '001', 1)");
  PCriaDominios(TabelaOperador);
  banco_.executa("CREATE TABLE OPERADOR (CODOPERADOR INTEIRO NOT NULL, USUARIO VARCHAR10 NOT NULL, "
                 "NOME VARCHAR50 NOT NULL, ATIVO VARCHAR1 NOT NULL, "
                 "CODCLIENTE VARCHAR(8) NOT NULL, "
                 "CONSTRAINT PK_OPERADOR_ANTIGA PRIMARY KEY (CODOPERADOR, CODCLIENTE))");
  banco_.executa("INSERT INTO OPERADOR VALUES (1, 'ANA', 'Ana', 'S', 'C1')");

  // Each table is updated in a single run: the old key is dropped, the defined key is added, and
  // the columns freed from the old key lose NOT NULL.
  PAtualiza(TabelaSangria);
  PAtualiza(TabelaOperador);

  EXPECT_EQ(FChaveNoBanco(conexao(), "SANGRIA"),
            std::make_pair(std::string("PK_SANGRIA"), std::string("CODSANGRIA,USUARIO,MAQUINA")));
  EXPECT_EQ(FChaveNoBanco(conexao(), "OPERADOR"),
            std::make_pair(std::string("PK_OPERADOR"), std::string("CODOPERADOR")));
  for (const TColunaBanco& c : FColunasNoBanco(conexao(), "SANGRIA"))
    if (c.nome == "COO") {
      EXPECT_FALSE(c.notNull) << c;
    }
  // On OPERADOR, CODCLIENTE ends on its domain and nullable, and the whole table now matches its
  // definition.
  EXPECT_EQ(FColunasNoBanco(conexao(), "OPERADOR"), FColunasDefinidas(TabelaOperador));
  EXPECT_EQ(banco_.valor("SELECT CODCLIENTE FROM OPERADOR"), "C1");
  EXPECT_EQ(log(), "");
  EXPECT_FALSE(conexao().inTransaction());
}

TEST_F(AtualizaBd, ChaveComOutroNomeOuOutraOrdemEhSubstituidaPelaDefinida) {
  PCriaDominios(TabelaOperador);
  banco_.executa(FCreateTableDefinida(TabelaOperador));
  banco_.executa("ALTER TABLE OPERADOR ADD CONSTRAINT PK_OPERADOR_ANTIGA "
                 "PRIMARY KEY (CODOPERADOR, USUARIO)");
  PCriaDominios(TabelaDetalhereducoesz);
  banco_.executa(FCreateTableDefinida(TabelaDetalhereducoesz));
  banco_.executa("ALTER TABLE DETALHEREDUCOESZ ADD CONSTRAINT PK_Detalhereducoesz PRIMARY KEY "
                 "(CODEMPRESA, MAQUINA, NUMSERIE, DATAMOVIMENTO, SEQUENCIA)");

  // The key step on its own: a key of the defined name in another order is dropped and added
  // again in the defined order; an equal one is left alone.
  {
    TUtilsAtualizaBD utils(conexao(), avisos_);
    // fbVerificaEstruturaPK compares the column order, so a different order gives false. Case and
    // spaces after commas do not matter.
    EXPECT_FALSE(utils.fbVerificaEstruturaPK("PK_Detalhereducoesz",
                                             "CODEMPRESA,SEQUENCIA,DATAMOVIMENTO,NUMSERIE,MAQUINA"));
    EXPECT_TRUE(utils.fbVerificaEstruturaPK(
        "pk_detalhereducoesz", "codempresa, maquina, numserie, datamovimento, sequencia"));
    // The key is dropped and added again in the column order given. The call returns true.
    EXPECT_TRUE(utils.fbAtualizaEstruturaConstraint(
        "PK", "PK_Detalhereducoesz", "CODEMPRESA,SEQUENCIA,DATAMOVIMENTO,NUMSERIE,MAQUINA",
        "Detalhereducoesz", "", ""));
    EXPECT_EQ(FChaveNoBanco(conexao(), "DETALHEREDUCOESZ").second,
              "CODEMPRESA,SEQUENCIA,DATAMOVIMENTO,NUMSERIE,MAQUINA");
    // Nothing to do: the transaction the step opened stays open for the next step to commit.
    EXPECT_TRUE(utils.fbAtualizaEstruturaConstraint(
        "PK", "PK_Detalhereducoesz", "CODEMPRESA,SEQUENCIA,DATAMOVIMENTO,NUMSERIE,MAQUINA",
        "Detalhereducoesz", "", ""));
    EXPECT_TRUE(conexao().inTransaction());
    utils.PConfirmaTransacao();
  }
  // The other order is put back so that the full run below has a key to replace.
  banco_.executa("ALTER TABLE DETALHEREDUCOESZ DROP CONSTRAINT PK_Detalhereducoesz");
  banco_.executa("ALTER TABLE DETALHEREDUCOESZ ADD CONSTRAINT PK_Detalhereducoesz PRIMARY KEY "
                 "(CODEMPRESA, MAQUINA, NUMSERIE, DATAMOVIMENTO, SEQUENCIA)");

  PAtualiza(TabelaOperador);
  PAtualiza(TabelaDetalhereducoesz);

  EXPECT_EQ(FChaveNoBanco(conexao(), "OPERADOR"),
            std::make_pair(std::string("PK_OPERADOR"), std::string("CODOPERADOR")));
  // The full run replaces both keys: OPERADOR's because of its name, DETALHEREDUCOESZ's because of
  // its column order.
  EXPECT_EQ(FChaveNoBanco(conexao(), "DETALHEREDUCOESZ"),
            std::make_pair(std::string("PK_DETALHEREDUCOESZ"),
                           std::string("CODEMPRESA,SEQUENCIA,DATAMOVIMENTO,NUMSERIE,MAQUINA")));
  EXPECT_EQ(log(), "");
  EXPECT_FALSE(conexao().inTransaction());
}

// A key that already has the defined name and columns is never dropped: its index is the same one
// after the run (a key made again would get a new index), whatever the case of its name.
TEST_F(AtualizaBd, ChaveJaComoDefinidaFicaComOMesmoIndice) {
  PCriaDominios(TabelaFornece);
  banco_.executa(FCreateTableDefinida(TabelaFornece));
  banco_.executa("ALTER TABLE FORNECE ADD CONSTRAINT pk_fornece PRIMARY KEY (CODFORNEC)");
  banco_.executa("INSERT INTO FORNECE (CODFORNEC) VALUES ('F1')");
  // Reads the name of the index behind FORNECE's primary key from the system tables.
  const std::string indice = "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS "
                             "WHERE RDB$RELATION_NAME = 'FORNECE' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'";
  const std::string antes = banco_.valor(indice);

  PAtualiza(TabelaFornece);
  PAtualiza(TabelaFornece);

  // The same index name shows the key was never dropped and made again.
  EXPECT_EQ(banco_.valor(indice), antes);
  EXPECT_EQ(FChaveNoBanco(conexao(), "FORNECE"),
            std::make_pair(std::string("PK_FORNECE"), std::string("CODFORNEC")));
  EXPECT_EQ(log(), "");
}

// Two rows share CODSANGRIA, USUARIO and MAQUINA, so the defined three-column key cannot be added.
TEST_F(AtualizaBd, ChaveQueOsDadosNaoAdmitemDeixaAChaveAnteriorEFicaNoLog) {
  PCriaDominios(TabelaSangria);
  banco_.executa(FCreateTableDefinida(TabelaSangria));
  banco_.executa("ALTER TABLE SANGRIA ALTER COO SET NOT NULL");
  banco_.executa("ALTER TABLE SANGRIA ADD CONSTRAINT PK_SANGRIA_COO "
                 "PRIMARY KEY (CODSANGRIA, USUARIO, MAQUINA, COO)");
  banco_.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, COO) "
                 "VALUES ('S1', 'ANA', '001', 1)");
  banco_.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, COO) "
                 "VALUES ('S1', 'ANA', '001', 2)");

  PAtualiza(TabelaSangria);

  // After the failed add, the old four-column key is put back and both rows remain.
  EXPECT_EQ(FChaveNoBanco(conexao(), "SANGRIA"),
            std::make_pair(std::string("PK_SANGRIA_COO"),
                           std::string("CODSANGRIA,USUARIO,MAQUINA,COO")));
  EXPECT_EQ(banco_.contagem("SELECT COUNT(*) FROM SANGRIA"), 2);
  const std::string registro = log();
  // The logged command uses the definition's own case, Sangria and PK_Sangria.
  EXPECT_NE(registro.find("com o comando: ALTER TABLE Sangria ADD CONSTRAINT PK_Sangria PRIMARY "
                          "KEY (CODSANGRIA,USUARIO,MAQUINA)"),
            std::string::npos)
      << registro;
  EXPECT_NE(registro.find("a chave anterior PK_SANGRIA_COO (CODSANGRIA,USUARIO,MAQUINA,COO) foi "
                          "restaurada"),
            std::string::npos);
  // COO lost NOT NULL with the old key and has it back under the restored one.
  for (const TColunaBanco& c : FColunasNoBanco(conexao(), "SANGRIA"))
    if (c.nome == "COO") {
      EXPECT_TRUE(c.notNull) << c;
    }
  EXPECT_TRUE(avisos_.avisos.empty());
}

TEST_F(AtualizaBd, ChaveReferenciadaPorOutraTabelaFicaComoEstava) {
  PCriaDominios(TabelaOperador);
  banco_.executa(FCreateTableDefinida(TabelaOperador));
  banco_.executa("ALTER TABLE OPERADOR ADD CONSTRAINT PK_Operador PRIMARY KEY (CODOPERADOR)");
  // TURNO's foreign key refers to OPERADOR's key, so any attempt to drop that key would be
  // refused.
  banco_.executa("CREATE TABLE TURNO (CODOPERADOR INTEGER, CONSTRAINT FK_TURNO_OPERADOR "
                 "FOREIGN KEY (CODOPERADOR) REFERENCES OPERADOR (CODOPERADOR))");

  PAtualiza(TabelaOperador);

  EXPECT_EQ(FChaveNoBanco(conexao(), "OPERADOR"),
            std::make_pair(std::string("PK_OPERADOR"), std::string("CODOPERADOR")));
  // Already as defined: not even tried, so the reference that would refuse the drop is no matter.
  EXPECT_EQ(log(), "");
}

TEST_F(AtualizaBd, NotNullComLinhasNulasEhRecusadoSemTocarOsDados) {
  PCriaDominios(TabelaOperador);
  banco_.executa(FCreateTableDefinida(TabelaOperador));
  // NOME is made nullable, and the row below leaves it NULL.
  banco_.executa("ALTER TABLE OPERADOR ALTER NOME DROP NOT NULL");
  banco_.executa("ALTER TABLE OPERADOR ADD CONSTRAINT PK_Operador PRIMARY KEY (CODOPERADOR)");
  banco_.executa("INSERT INTO OPERADOR (CODOPERADOR, USUARIO, ATIVO) VALUES (1, 'ANA', 'S')");

  PAtualiza(TabelaOperador);

  // SET NOT NULL is refused and logged. The column stays nullable and the row is not changed.
  EXPECT_EQ(FColunasNoBanco(conexao(), "OPERADOR")[2], (TColunaBanco{"NOME", "VARCHAR50", false}));
  EXPECT_EQ(banco_.contagem("SELECT COUNT(*) FROM OPERADOR WHERE NOME IS NULL"), 1);
  const std::string registro = log();
  EXPECT_NE(registro.find("com o comando: ALTER TABLE OPERADOR ALTER NOME SET NOT NULL\r"),
            std::string::npos)
      << registro;
  EXPECT_NE(registro.find("NULLs present"), std::string::npos);
  EXPECT_TRUE(avisos_.avisos.empty());
  EXPECT_FALSE(conexao().inTransaction());
}

TEST_F(AtualizaBd, MissingDomainIsAnErrorNoticeAndTheColumnIsSkipped) {
  PCriaDominios(TabelaOperador);
  banco_.executa(FCreateTableDefinida(TabelaOperador));
  TAtualizaBaseDados atualizador(conexao(), avisos_);
  // For a domain that does not exist, the call returns false, adds an error notice and skips the
  // column.
  EXPECT_FALSE(atualizador.fbAtualizaEstruturaCampo("OPERADOR", "APELIDO", "VARCHAR99", "", ""));
  EXPECT_FALSE(atualizador.fbAtualizaEstruturaCampo("OPERADOR", "SETOR", "CHAR99", "", ""));
  // One error notice per call, quoting the missing domain.
  EXPECT_EQ(avisos_.erros,
            (std::vector<std::string>{"Dominio Não Existe \"VARCHAR99\". Atualizações serão canceladas",
                                      "Dominio Não Existe \"CHAR99\". Atualizações serão canceladas"}));
  EXPECT_TRUE(avisos_.avisos.empty());
  EXPECT_EQ(FColunasNoBanco(conexao(), "OPERADOR").size(), TabelaOperador.colunas.size());
}

TEST_F(AtualizaBd, DefaultPreencheNulosComTriggersDesligadosEIntegracaoZerada) {
  // INTEGGERAL starts at 5. Filling a default must reset it to 0, as the check below shows.
  banco_.executa("ALTER TABLE PARATLM ADD INTEGGERAL INTEGER");
  banco_.executa("UPDATE PARATLM SET INTEGGERAL = 5");
  banco_.executa("CREATE DOMAIN VARCHAR10 AS VARCHAR(10)");
  banco_.executa("CREATE TABLE TURNO (CODTURNO VARCHAR10 NOT NULL, NOME VARCHAR10)");
  banco_.executa("INSERT INTO TURNO VALUES ('T1', NULL)");
  banco_.executa("INSERT INTO TURNO VALUES ('T2', 'noite')");
  banco_.executa("CREATE EXCEPTION E_TURNO 'turno'");
  // This active trigger raises on every update, so filling the NULLs succeeds only with the
  // triggers switched off.
  banco_.executa("CREATE TRIGGER TURNO_BU FOR TURNO ACTIVE BEFORE UPDATE AS BEGIN "
                 "EXCEPTION E_TURNO; END");
  banco_.executa("CREATE TRIGGER TURNO_BI FOR TURNO INACTIVE BEFORE INSERT AS BEGIN END");

  TAtualizaBaseDados atualizador(conexao(), avisos_);
  // The default holds a single quote and still reaches the data. T1's NULL is filled, and T2 keeps
  // "noite".
  EXPECT_TRUE(atualizador.fbAtualizaEstruturaCampo("TURNO", "NOME", "VARCHAR10", "", "O'Neil"));
  // The new column SETOR is added with its default and filled in every row.
  EXPECT_TRUE(atualizador.fbAtualizaEstruturaCampo("TURNO", "SETOR", "VARCHAR10", "", "caixa"));

  EXPECT_EQ(banco_.valor("SELECT NOME || '/' || SETOR FROM TURNO WHERE CODTURNO = 'T1'"),
            "O'Neil/caixa");
  EXPECT_EQ(banco_.valor("SELECT NOME || '/' || SETOR FROM TURNO WHERE CODTURNO = 'T2'"),
            "noite/caixa");
  EXPECT_EQ(banco_.valor("SELECT INTEGGERAL FROM PARATLM"), "0");
  // Afterwards both triggers on TURNO are active.
  EXPECT_EQ(banco_.contagem("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'TURNO' "
                            "AND RDB$TRIGGER_INACTIVE = 0"),
            2);
  EXPECT_EQ(log(), "");
}

TEST_F(AtualizaBd, NomesQueNaoSaoSimplesNuncaChegamAoBanco) {
  TAtualizaBaseDados atualizador(conexao(), avisos_);
  // Names, types and column lists that are not plain identifiers are refused and logged before any
  // statement is sent.
  EXPECT_FALSE(atualizador.fbAtualizaEstruturaCampo("PDVFISC", "X INTEGER); DROP TABLE CADOPER; --",
                                                    "INTEIRO", "", ""));
  EXPECT_FALSE(atualizador.fbAtualizaEstruturaDominio("D1", "INTEGER; DROP TABLE CADOPER", ""));
  EXPECT_FALSE(atualizador.fbAtualizaEstruturaConstraint("PK", "PK_Pdvfisc", "MAQUINA) --",
                                                         "Pdvfisc", "", ""));
  // CADOPER still exists and PDVFISC keeps its key.
  EXPECT_EQ(banco_.contagem("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADOPER'"),
            1);
  EXPECT_EQ(FChaveNoBanco(conexao(), "PDVFISC").first, "PK_PDVFISC");
  const std::string registro = log();
  EXPECT_NE(registro.find("Nome inválido"), std::string::npos) << registro;
  EXPECT_NE(registro.find("Tipo inválido"), std::string::npos);
  EXPECT_NE(registro.find("Lista de colunas inválida"), std::string::npos);
  EXPECT_THROW(atualizador.fbVerificaExistencia("X", "Y", 5), std::invalid_argument);
}

TEST_F(AtualizaBd, VerificacoesDeExistenciaPorTipo) {
  banco_.executa("CREATE GENERATOR G_TESTE");
  banco_.executa("CREATE EXCEPTION E_TESTE 'x'");
  banco_.executa("CREATE INDEX TABINTE_IDX1 ON TABINTE (TABELA)");
  banco_.executa("CREATE TRIGGER TABINTE_BI FOR TABINTE BEFORE INSERT AS BEGIN END");
  TUtilsAtualizaBD u(conexao(), avisos_);
  using namespace TVerificacao;
  EXPECT_TRUE(u.fbVerificaExistencia("varchar30", "", Dominio));
  EXPECT_FALSE(u.fbVerificaExistencia("VARCHAR31", "", Dominio));
  EXPECT_TRUE(u.fbVerificaExistencia("paratlm", "", Tabela));
  EXPECT_FALSE(u.fbVerificaExistencia("PRODUTO", "", Tabela));
  EXPECT_TRUE(u.fbVerificaExistencia("numserie", "pdvfisc", Campo));
  EXPECT_FALSE(u.fbVerificaExistencia("NUMSERIE", "PARATLM", Campo));
  EXPECT_TRUE(u.fbVerificaExistencia("TABINTE_IDX1", "TABINTE", Indice));
  EXPECT_FALSE(u.fbVerificaExistencia("TABINTE_IDX1", "PDVFISC", Indice));
  EXPECT_TRUE(u.fbVerificaExistencia("PK_CADOPER", "CADOPER", Constraint));
  EXPECT_FALSE(u.fbVerificaExistencia("PK_CADOPER", "PDVFISC", Constraint));
  EXPECT_TRUE(u.fbVerificaExistencia("tabinte_bi", "tabinte", Trigger));
  // A quote in a name gives false rather than an error.
  EXPECT_FALSE(u.fbVerificaExistencia("O'BRIEN", "TABINTE", Trigger));
  EXPECT_TRUE(u.fbVerificaExistencia("g_teste", "", Generator));
  EXPECT_FALSE(u.fbVerificaExistencia("G_OUTRO", "", Generator));
  EXPECT_TRUE(u.fbVerificaExistencia("CODOPER", "CADOPER", NotNull));
  EXPECT_FALSE(u.fbVerificaExistencia("NOME", "CADOPER", NotNull));
  // NotNull is false both for a nullable column and for a column that does not exist.
  EXPECT_FALSE(u.fbVerificaExistencia("NAOHA", "CADOPER", NotNull));
  EXPECT_TRUE(u.fbVerificaExistencia("E_TESTE", "", Excecao));
  // For Excecao, a non-blank second argument that names an exception makes the check true even for
  // an unknown first name.
  EXPECT_TRUE(u.fbVerificaExistencia("E_OUTRA", "e_teste", Excecao));
  EXPECT_FALSE(u.fbVerificaExistencia("E_OUTRA", " ", Excecao));
  // fsVerificaTipo gives the column's domain name, or empty for an unknown column.
  EXPECT_EQ(u.fsVerificaTipo("cadoper", "nome").substr(0, 4), "RDB$");
  EXPECT_EQ(u.fsVerificaTipo("PDVFISC", "NAOHA"), "");
  // FAcha is a case-sensitive substring test of its first argument within its second.
  EXPECT_TRUE(FAcha("NULL", "NOT NULL"));
  EXPECT_FALSE(FAcha("null", "NOT NULL"));
  // FTroca replaces every occurrence, here removing all the spaces.
  EXPECT_EQ(FTroca("A, B ,C", " ", ""), "A,B,C");
}

TEST_F(AtualizaBd, BancoSomenteLeituraRegistraAsFalhasEBancoFechadoLevantaErro) {
  banco_.fecha();
  // With the database closed, the update raises fb::Error and logs nothing.
  EXPECT_THROW(PAtualiza(TabelaOperador), fb::Error);
  EXPECT_EQ(log(), "");

  // gfix puts the database in read-only mode. It must be available on the path for this test.
  const std::string comando = "gfix -mode read_only " + banco_.caminho() + " 2>&1";
  ASSERT_EQ(std::system(comando.c_str()), 0);
  banco_.reabre();
  // On a read-only database, each refused statement is logged instead of thrown, so OPERADOR is
  // never created.
  EXPECT_NO_THROW(PAtualiza(TabelaOperador));
  EXPECT_EQ(banco_.contagem("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = 'OPERADOR'"),
            0);
  EXPECT_FALSE(conexao().inTransaction());
  const std::string registro = log();
  // The logged CREATE DOMAIN ends in a space before the "\r".
  EXPECT_NE(registro.find("com o comando: CREATE DOMAIN VARCHAR8 AS VARCHAR(8) \r"),
            std::string::npos)
      << registro;
  EXPECT_NE(registro.find("com o comando: CREATE TABLE OPERADOR(CODOPERADOR INTEIRO NOT NULL)"),
            std::string::npos);
}

}  // namespace
