// The SQLite access object the configuration and the tools read through.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/SqliteDatabase.h"
#include "support/TempDir.h"
#include "support/SqliteFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteDatabase;
using engine::SqliteException;
using engine::SqliteValue;

// Turns a thrown SqliteException into its text. When nothing is thrown it returns a placeholder
// that matches no expected text, so a call that wrongly succeeds still fails the test; other
// exception types pass through to the test framework.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const engine::SqliteException& e) {
    return e.what();
  }
  return "(no engine::SqliteException)";
}

TEST(SqliteDatabase, AQueryReturnsColumnsAndRowsTypedByStorageClass) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "t.sqlite";
  // The columns have no declared type, so SQLite keeps each value in the storage class it was
  // written with. The second row's -3000000000 does not fit 32 bits and shows that integers are
  // carried as 64.
  test::WriteDatabase(file, R"sql(
    CREATE TABLE t (a, b, c, d, e);
    INSERT INTO t VALUES (7, 2.5, 'seven', x'0102', NULL), (-3000000000, 0.0, '', x'', 1);
  )sql");
  engine::SqliteDatabase db(file);
  const auto table = db.ExecuteQuery("select * from t");
  EXPECT_FALSE(db.IsOpen());  // closed again after every query

  EXPECT_EQ(table.Columns, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  ASSERT_EQ(table.Rows.size(), 2u);
  const auto& r = table.Rows[0];
  EXPECT_EQ(r.at("a"), engine::SqliteValue(std::int64_t{7}));
  EXPECT_EQ(r.at("b"), engine::SqliteValue(2.5));
  EXPECT_EQ(r.at("c"), engine::SqliteValue(std::string("seven")));
  EXPECT_EQ(r.at("d"), engine::SqliteValue(engine::SqliteBlob{1, 2}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(r.at("e")));
  EXPECT_EQ(table.Rows[1].at("a"), engine::SqliteValue(std::int64_t{-3000000000}));
  EXPECT_EQ(table.Rows[1].at("c"), engine::SqliteValue(std::string()));

  // An empty result still names its columns.
  const auto none = db.ExecuteQuery("select a, c from t where a = 0");
  EXPECT_EQ(none.Columns, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(none.Rows.empty());
}

TEST(SqliteDatabase, FailuresCarryTheirTexts) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "t.sqlite";
  test::WriteDatabase(file, "CREATE TABLE t (a); INSERT INTO t VALUES (1);");
  const fs::path missing = dir.Path() / "none.sqlite";

  engine::SqliteDatabase db(file);
  // ExecuteOnOpen needs an Open() before it, while ExecuteQuery opens and closes the connection
  // itself.
  EXPECT_EQ(MessageOf([&] { db.ExecuteOnOpen("select * from t"); }),
            "SQLite database is not open.");
  db.Open();
  EXPECT_EQ(MessageOf([&] { db.Open(); }), "There is already an open connection");
  EXPECT_EQ(MessageOf([&] { db.ExecuteOnOpen("select * from nowhere"); }),
            "no such table: nowhere");
  EXPECT_EQ(db.ExecuteOnOpen("select * from t").Rows.size(), 1u);  // still usable
  db.Close();

  EXPECT_EQ(MessageOf([&] { db.ExecuteQuery("selec * from t"); }),
            "near \"selec\": syntax error");
  EXPECT_FALSE(db.IsOpen());  // a failed query closes the connection too

  engine::SqliteDatabase absent(missing);
  EXPECT_EQ(MessageOf([&] { absent.ExecuteQuery("select 1"); }),
            "Could not open database file: " + missing.string());
  // SQLite's plain open call creates a missing file, so this makes sure that a mistyped path
  // leaves no empty database behind.
  EXPECT_FALSE(fs::exists(missing));
}

TEST(SqliteDatabase, TheConfigurationIsNeverWritten) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "t.sqlite";
  test::WriteDatabase(file, "CREATE TABLE t (a); INSERT INTO t VALUES (1);");
  engine::SqliteDatabase db(file);
  EXPECT_NE(MessageOf([&] { db.ExecuteQuery("insert into t values (2)"); }).find("readonly"),
            std::string::npos);
  EXPECT_EQ(db.ExecuteQuery("select * from t").Rows.size(), 1u);
}

}  // namespace

namespace {

// Handlers are tried from top to bottom, so the limit error is named before the general one. The
// prefix in the second makes an ordinary SQL error stand out from a limit that was reached.
std::string LimitMessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const engine::SqliteLimitError& e) {
    return e.what();
  } catch (const engine::SqliteException& e) {
    return std::string("not a limit: ") + e.what();
  }
  return "(no engine::SqliteLimitError)";
}

TEST(SqliteDatabase, EveryStatementEndsWithinItsBudget) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "t.sqlite";
  test::WriteDatabase(file, "CREATE TABLE t (a); INSERT INTO t VALUES (1), (2), (3);");
  // Neither this statement nor the next can hand out a row before its recursion ends, which it
  // never does: max() and ORDER BY both need the complete input. A cap on rows would not stop
  // them; a cap on steps or time has to.
  const std::string endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT max(x) FROM c";
  const std::string sorted = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                             "SELECT x FROM c ORDER BY randomblob(16)";

  struct Case {
    const char* what;
    engine::SqliteLimits limits;
    std::string sql;
    const char* message;
  };
  // Each case sets one limit and leaves the others at their defaults. The table has 3 rows, so
  // maxRows 2 is passed at the third. The printf rows are 600 bytes each, below 1000, but two of
  // them make 1200, which tests the sum; zeroblob(5000) is too large as a single value.
  const Case cases[] = {
      {"endless rows, few steps", {.maxSteps = 100000}, endless, "limit of 100000 steps"},
      {"endless sort, little time", {.maxSeconds = 0.2}, sorted, "limit of 0.2 s"},
      {"many rows", {.maxRows = 2}, "SELECT a FROM t", "more than 2 rows"},
      {"a large result", {.maxResultBytes = 1000}, "SELECT printf('%.*c', 600, 'x') FROM t", "larger than 1000 bytes"},
      {"a large value", {.maxValueBytes = 1000}, "SELECT zeroblob(5000)", "larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SqliteDatabase db(file, c.limits);
    EXPECT_NE(LimitMessageOf([&] { db.ExecuteQuery(c.sql); }).find(c.message), std::string::npos)
        << LimitMessageOf([&] { db.ExecuteQuery(c.sql); });
    EXPECT_FALSE(db.IsOpen());
  }

  // Declared before the database that is given its address, so the flag is destroyed after it.
  // Being true from the start, it ends the endless query without a second thread.
  std::atomic<bool> cancel{true};
  engine::SqliteDatabase cancelled(file, {.cancel = &cancel});
  EXPECT_EQ(LimitMessageOf([&] { cancelled.ExecuteQuery(endless); }), "the query was cancelled");
}

TEST(SqliteDatabase, AFileIsReadAsDataOnlyAndNothingIsMadeBesideIt) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "t.sqlite";
  test::WriteDatabase(file, "PRAGMA journal_mode=WAL; CREATE TABLE t (a); INSERT INTO t VALUES (1);"
                            "CREATE VIEW v AS SELECT a FROM t;");
  // Guards the starting point: closing the last connection to a write-ahead-log database normally
  // removes this file, and a leftover would make the checks at the end meaningless.
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));
  engine::SqliteDatabase db(file);
  EXPECT_EQ(db.ExecuteQuery("SELECT a FROM t").Rows.size(), 1u);
  // A view is SQL stored in the file, so it is refused although the table under it can be read.
  EXPECT_NE(MessageOf([&] { db.ExecuteQuery("SELECT a FROM v"); }).find("prohibited"), std::string::npos);
  EXPECT_NE(MessageOf([&] { db.ExecuteQuery("INSERT INTO t VALUES (2)"); }).find("readonly"), std::string::npos);
  // A write-ahead-log database, read without its log or shared memory file being made.
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_FALSE(fs::exists(file.string() + "-shm"));
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

}  // namespace
