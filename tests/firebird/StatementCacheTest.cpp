#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firebird/Connection.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace {

constexpr const char* kSelecao = "SELECT ID, NOME FROM ITENS WHERE ID > :ID ORDER BY ID";
constexpr const char* kInsercao = "INSERT INTO ITENS (ID, NOME) VALUES (:ID, :NOME)";

class StatementCacheTest : public ::testing::Test {
 protected:
  TPastaTemporaria pasta;
  TBancoTeste banco{pasta / "cache.fdb"};
  fb::Connection& c = banco.conexao();

  void SetUp() override {
    banco.executa("CREATE TABLE ITENS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    for (int i = 1; i <= 4; ++i)
      banco.executa("INSERT INTO ITENS VALUES (" + std::to_string(i) + ", 'item " +
                    std::to_string(i) + "')");
    c.setStatementReuse(true);
  }

  std::vector<int> ids(int depois) {
    fb::Statement sel(c, kSelecao);
    sel.setInt("ID", depois);
    auto rs = sel.executeQuery();
    std::vector<int> out;
    while (rs.next()) out.push_back(rs.getInt("ID"));
    return out;
  }
};

TEST_F(StatementCacheTest, AFinishedStatementIsReusedAndTheConnectionLetsGoOfItWhenItCloses) {
  EXPECT_EQ(ids(2), (std::vector<int>{3, 4}));
  EXPECT_EQ(c.idleStatementCount(), 1u);
  {
    fb::Statement sel(c, kSelecao);  // takes the kept one
    EXPECT_EQ(c.idleStatementCount(), 0u);
    // A fresh Statement starts with nothing bound, whatever the previous user bound.
    EXPECT_THROW(sel.executeQuery(), fb::Error);
  }
  EXPECT_EQ(c.idleStatementCount(), 1u);

  // Reopening drops what the old attachment prepared; the same text is prepared anew.
  c.close();
  EXPECT_EQ(c.idleStatementCount(), 0u);
  c.open();
  EXPECT_EQ(ids(0), (std::vector<int>{1, 2, 3, 4}));
  c.open();  // opening an open connection reopens it
  EXPECT_EQ(c.idleStatementCount(), 0u);
  EXPECT_EQ(ids(3), (std::vector<int>{4}));

  // With reuse off nothing is kept, and turning it off lets go of what was.
  EXPECT_EQ(c.idleStatementCount(), 1u);
  c.setStatementReuse(false);
  EXPECT_EQ(c.idleStatementCount(), 0u);
  EXPECT_EQ(ids(1), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(c.idleStatementCount(), 0u);

  // A statement still held across the reopen keeps refusing work as before.
  fb::Statement antigo(c, kSelecao);
  c.open();
  antigo.setInt("ID", 0);
  EXPECT_THROW(antigo.executeQuery(), fb::Error);
}

TEST_F(StatementCacheTest, NestedUsersOfTheSameTextEachHaveTheirOwnStatement) {
  fb::Statement externo(c, kSelecao);
  externo.setInt("ID", 0);
  auto rsExterno = externo.executeQuery();
  std::vector<std::string> pares;
  while (rsExterno.next()) {
    const int id = rsExterno.getInt("ID");
    // The same text while the outer cursor is open, with another value.
    for (int j : ids(id)) pares.push_back(std::to_string(id) + "<" + std::to_string(j));
  }
  EXPECT_EQ(pares, (std::vector<std::string>{"1<2", "1<3", "1<4", "2<3", "2<4", "3<4"}));

  // Two live users of one text at once, then both kept.
  {
    fb::Statement a(c, kInsercao);
    fb::Statement b(c, kInsercao);
    a.setInt("ID", 10);
    b.setInt("ID", 11);
    a.setString("NOME", "a");
    b.setString("NOME", "b");
    b.execute();
    a.execute();
  }
  EXPECT_EQ(banco.valor("SELECT NOME FROM ITENS WHERE ID = 10"), "a");
  EXPECT_EQ(banco.valor("SELECT NOME FROM ITENS WHERE ID = 11"), "b");
  EXPECT_GE(c.idleStatementCount(), 3u);
}

TEST_F(StatementCacheTest, AKeptStatementRunsInLaterTransactionsCommittedOrRolledBack) {
  auto insere = [&](int id) {
    fb::Statement ins(c, kInsercao);
    ins.setInt("ID", id);
    ins.setString("NOME", "n" + std::to_string(id));
    ins.execute();
    EXPECT_EQ(ins.affectedRows(), 1u);
  };
  c.startTransaction();
  insere(20);  // prepared in this transaction
  c.commit();
  c.startTransaction();
  insere(21);
  c.rollback();
  insere(22);  // outside any transaction: one of its own, committed
  c.startReadOnlyTransaction();
  EXPECT_EQ(ids(19), (std::vector<int>{20, 22}));
  c.commit();
  c.startTransaction();
  insere(23);
  // A failed run leaves the kept statement usable.
  EXPECT_THROW(insere(23), fb::Error);
  insere(24);
  c.commit();
  EXPECT_EQ(ids(19), (std::vector<int>{20, 22, 23, 24}));
  EXPECT_EQ(banco.contagem("SELECT COUNT(*) FROM ITENS"), 8);
}

TEST_F(StatementCacheTest, DdlThroughTheConnectionFreesKeptStatementsFirst) {
  EXPECT_EQ(ids(0).size(), 4u);
  {
    fb::Statement todos(c, "SELECT * FROM ITENS");
    todos.executeQuery().close();
  }
  EXPECT_EQ(c.idleStatementCount(), 2u);

  // A changed structure is seen by the next statement of the same text.
  c.execute("ALTER TABLE ITENS ADD PRECO DOUBLE PRECISION");
  EXPECT_EQ(c.idleStatementCount(), 0u);
  {
    fb::Statement todos(c, "SELECT * FROM ITENS");
    auto rs = todos.executeQuery();
    EXPECT_EQ(rs.columnCount(), 3u);
    EXPECT_TRUE(rs.hasColumn("PRECO"));
  }

  // A table the kept statements read can be dropped through the same connection.
  EXPECT_EQ(ids(0).size(), 4u);
  EXPECT_GT(c.idleStatementCount(), 0u);
  EXPECT_NO_THROW(c.execute("DROP TABLE ITENS"));
  EXPECT_THROW(fb::Statement(c, kSelecao), fb::Error);

  // DDL is never kept itself.
  c.execute("CREATE TABLE OUTRA (X INTEGER)");
  EXPECT_EQ(c.idleStatementCount(), 0u);
}

}  // namespace
