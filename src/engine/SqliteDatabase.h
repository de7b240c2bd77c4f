#pragma once
// The small SQLite access object the configuration is read through. Each ExecuteQuery opens the
// file, runs one statement to the end and closes the connection again, so a file replaced on
// disk between queries is simply picked up.
//
// A configuration database may come from outside (an update server, a file handed to the check
// tool), so a connection treats the file as untrusted data, never as code:
//  - it is opened read-only and immutable: no lock, no journal, no "-wal"/"-shm" file is ever
//    created or read beside it, and a missing file is reported instead of being created empty;
//  - views and triggers are switched off, the schema is not trusted to call functions, and the
//    defensive flag refuses anything that could alter the file;
//  - every statement runs under a budget (SqliteLimits): virtual-machine steps, wall-clock
//    seconds, bytes and rows of the result, and the size of a single value; temporary data stays
//    in memory, and SQLite's heap as a whole is capped for the process (kHeapLimitBytes), so a
//    hostile file ends in an error, never in a hang or a full disk.

#include <atomic>
#include <cstddef>
#include <cstdint>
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

// The budget of one statement. The defaults are far above what the game's own configuration
// needs (a few hundred rows, a few hundred kilobytes) and far below what would stall a device.
struct SqliteLimits {
  std::int64_t maxSteps = 200'000'000;      // virtual-machine instructions
  double maxSeconds = 20.0;                 // wall clock
  std::size_t maxResultBytes = 64u << 20;   // text and blob bytes of the whole result
  std::size_t maxRows = 1'000'000;
  int maxValueBytes = 1 << 20;              // one text or blob, also inside the statement
  // Set from another thread to stop a running statement early.
  const std::atomic<bool>* cancel = nullptr;
};

class SqliteDatabase {
 public:
  // Cap on SQLite's heap for the whole process, set at the first open (unless one is already
  // set). The game's own databases use a few megabytes.
  static constexpr std::int64_t kHeapLimitBytes = 256ll << 20;

  explicit SqliteDatabase(std::filesystem::path file, SqliteLimits limits = {});
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  const std::filesystem::path& FilePath() const { return file_; }
  const SqliteLimits& Limits() const { return limits_; }
  bool IsOpen() const { return db_ != nullptr; }

  // Throws SqliteException "There is already an open connection" when open, and
  // "Could not open database file: <path>" when the file cannot be opened.
  void Open();
  void Close();

  // Opens, prepares and steps sql, closes; throws SqliteException with SQLite's message when the
  // statement fails, or naming the limit it ran past.
  SqliteTable ExecuteQuery(const std::string& sql);
  // The same on a connection the caller opened (and closes); throws
  // "SQLite database is not open." when it is not.
  SqliteTable ExecuteOnOpen(const std::string& sql);

 private:
  struct Budget;
  static int OnProgress(void* budget);

  std::filesystem::path file_;
  SqliteLimits limits_;
  sqlite3* db_ = nullptr;
};

}  // namespace engine
