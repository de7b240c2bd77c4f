// The SQLite access object the configuration and the tools read through.
#include <gtest/gtest.h>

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
