#include "engine/SqliteDatabase.h"

#include <sqlite3.h>

#include <memory>
#include <utility>

namespace engine {

namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

SqliteValue ReadCell(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
      return bytes ? SqliteBlob(bytes, bytes + size) : SqliteBlob{};
    }
    default:
      return std::monostate{};
  }
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file) : file_(std::move(file)) {}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Open() {
  if (db_) throw SqliteException("There is already an open connection");
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);  // sqlite hands out a handle even on failure
    throw SqliteException("Could not open database file: " + file_.string());
  }
  db_ = db;
}

void SqliteDatabase::Close() {
  if (!db_) return;
  sqlite3_close(db_);
  db_ = nullptr;
}

SqliteTable SqliteDatabase::ExecuteQuery(const std::string& sql) {
  Open();
  try {
    SqliteTable result = ExecuteOnOpen(sql);
    Close();
    return result;
  } catch (...) {
    Close();
    throw;
  }
}

SqliteTable SqliteDatabase::ExecuteOnOpen(const std::string& sql) {
  if (!db_) throw SqliteException("SQLite database is not open.");

  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(raw);
    throw SqliteException(sqlite3_errmsg(db_));
  }
  if (!raw) throw SqliteException("no SQL statement in \"" + sql + "\"");
  Statement stmt(raw);

  SqliteTable table;
  const int columns = sqlite3_column_count(stmt.get());
  table.Columns.reserve(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) table.Columns.emplace_back(sqlite3_column_name(stmt.get(), c));

  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw SqliteException(sqlite3_errmsg(db_));
    SqliteRow row;
    for (int c = 0; c < columns; ++c) row.emplace(table.Columns[static_cast<std::size_t>(c)],
                                                   ReadCell(stmt.get(), c));
    table.Rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace engine
