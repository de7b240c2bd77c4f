#pragma once
// The small SQLite access object the configuration is read through. Each ExecuteQuery opens the
// file, runs one statement to the end and closes the connection again, so a file replaced on
// disk between queries is simply picked up. The file is opened read-only: the game never writes
// its configuration, and a missing file is reported instead of being created empty.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/SqliteException.h"
#include "engine/SqliteValue.h"

struct sqlite3;

namespace engine {

// One result row: column name -> cell. A NULL cell is present with the empty value.
using SqliteRow = std::map<std::string, SqliteValue>;

struct SqliteTable {
  std::vector<std::string> Columns;  // in statement order, also for a result without rows
  std::vector<SqliteRow> Rows;       // in the order SQLite returned them
};

class SqliteDatabase {
 public:
  explicit SqliteDatabase(std::filesystem::path file);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  const std::filesystem::path& FilePath() const { return file_; }
  bool IsOpen() const { return db_ != nullptr; }

  // Throws SqliteException "There is already an open connection" when open, and
  // "Could not open database file: <path>" when the file cannot be opened.
  void Open();
  void Close();

  // Opens, prepares and steps sql, closes; throws SqliteException with SQLite's message when the
  // statement fails.
  SqliteTable ExecuteQuery(const std::string& sql);
  // The same on a connection the caller opened (and closes); throws
  // "SQLite database is not open." when it is not.
  SqliteTable ExecuteOnOpen(const std::string& sql);

 private:
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

}  // namespace engine
