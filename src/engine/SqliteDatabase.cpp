/*
 * Runs one SQL query against a read-only SQLite file and returns the whole result as a table,
 * under caps on time, steps, memory, rows and bytes. ExecuteQuery opens the file, calls
 * ExecuteOnOpen and closes again. Open applies the connection limits, while ExecuteOnOpen hooks a
 * Budget into SQLite's progress callback, so that OnProgress can stop a running statement and
 * leave the reason for the exception. Exceeding the budget, the heap or the result size throws
 * SqliteLimitError, other query errors SqliteException.
 */
#include "engine/SqliteDatabase.h"

#include "engine/Files.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// How many virtual-machine instructions run between two looks at the budget.
constexpr int kProgressPeriod = 100;

// Statements have to be finalized before Close, because sqlite3_close refuses to close a
// connection that still has one.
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
      // The byte count is asked for after the text, so it counts the UTF-8 form; using it keeps
      // embedded zero bytes.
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

// An estimate for maxResultBytes: a 10-byte string counts 10 plus sizeof(SqliteValue), a number or
// null just the latter. Column names and container overhead are not counted.
std::size_t CellBytes(const SqliteValue& cell) {
  if (const auto* s = std::get_if<std::string>(&cell)) return s->size() + sizeof(SqliteValue);
  if (const auto* b = std::get_if<SqliteBlob>(&cell)) return b->size() + sizeof(SqliteValue);
  return sizeof(SqliteValue);
}

// "file:" URI of path opened read-only and immutable. Only the bytes that mean something in a
// URI are escaped; everything else is taken as it stands.
std::string ImmutableUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    // Left as they are, '%' would start an escape, '?' the parameters and '#' the fragment; "a
    // b#1.db" becomes "file:a%20b%231.db".
    if (c == '%' || c == '?' || c == '#' || c <= 0x20 || c == 0x7f) uri += fmt::format("%{:02X}", c);
    else uri.push_back(static_cast<char>(c));
  }
  // immutable=1 makes SQLite skip locks and change checks, so the file must not change while it is
  // open.
  return uri + "?mode=ro&immutable=1";
}

void CapSqliteHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Passing -1 only asks for the current limit. The limit holds for the whole process, and one
    // already set is kept.
    if (sqlite3_hard_heap_limit64(-1) <= 0) sqlite3_hard_heap_limit64(SqliteDatabase::kHeapLimitBytes);
  });
}

// What a connection to an untrusted file may do. The numbers are generous for the game's
// configuration (ten small tables of at most twenty columns, queries of one line).
void Restrict(sqlite3* db, const SqliteLimits& limits) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, limits.maxValueBytes);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 100000);
  sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 200);
  sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 100);
  sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 8);
  sqlite3_limit(db, SQLITE_LIMIT_VDBE_OP, 100000);
  sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 8);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100);
  sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 16);
  sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
  sqlite3_limit(db, SQLITE_LIMIT_WORKER_THREADS, 0);
  // Temporary tables and sorts stay in (capped) memory instead of growing a file on disk; the
  // page cache stays small; corrupt cells are caught while reading.
  sqlite3_exec(db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-8192; PRAGMA mmap_size=0; PRAGMA cell_size_check=ON;",
               nullptr, nullptr, nullptr);
}

}  // namespace

struct SqliteDatabase::Budget {
  const SqliteLimits& limits;
  Clock::time_point deadline;
  std::int64_t steps = 0;
  std::string exceeded;  // why the statement was stopped
};

int SqliteDatabase::OnProgress(void* raw) {
  auto& budget = *static_cast<Budget*>(raw);
  // Counted in blocks of 100, so a limit of 250 stops at the third call, with 300.
  budget.steps += kProgressPeriod;
  if (budget.limits.cancel && budget.limits.cancel->load(std::memory_order_relaxed))
    budget.exceeded = "the query was cancelled";
  else if (budget.steps > budget.limits.maxSteps)
    budget.exceeded = fmt::format("the query ran past its limit of {} steps", budget.limits.maxSteps);
  else if (Clock::now() > budget.deadline)
    budget.exceeded = fmt::format("the query ran past its limit of {:g} s", budget.limits.maxSeconds);
  // Nonzero makes SQLite abort the running call with an error, after which fail() turns exceeded
  // into the exception.
  return budget.exceeded.empty() ? 0 : 1;
}

SqliteDatabase::SqliteDatabase(std::filesystem::path file, SqliteLimits limits)
    : file_(std::move(file)), limits_(limits) {}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Open() {
  if (db_) throw SqliteException("There is already an open connection");
  // A folder or a FIFO under the name makes the data folder unusable (UnusableFileError), and
  // SQLite would wait forever on a FIFO.
  Files::CheckFileOrAbsent(file_);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) throw SqliteException("Could not open database file: " + file_.string());
  CapSqliteHeap();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(ImmutableUri(file_).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);  // sqlite hands out a handle even on failure
    throw SqliteException("Could not open database file: " + file_.string());
  }
  Restrict(db, limits_);
  // Set last, so an Open that fails on the file leaves db_ null.
  db_ = db;
}

void SqliteDatabase::Close() {
  if (!db_) return;
  sqlite3_close(db_);
  db_ = nullptr;
}

SqliteTable SqliteDatabase::ExecuteQuery(const std::string& sql) {
  // Outside the try: if a connection is already open, this throws and leaves that connection open.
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

  // Preparing reads the schema, so the budget covers it as well as the steps.
  Budget budget{limits_, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(limits_.maxSeconds))};
  sqlite3_progress_handler(db_, kProgressPeriod, &SqliteDatabase::OnProgress, &budget);
  // The handler points at budget on this stack, so it must be removed on every way out. Being
  // declared after budget, unhook is destroyed first.
  struct Unhook {
    sqlite3* db;
    ~Unhook() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
  } unhook{db_};
  // Always throws; the code after its calls relies on that. The budget is checked first because a
  // stopped statement would otherwise surface as a plain interrupt error.
  auto fail = [&]() {
    if (!budget.exceeded.empty()) throw SqliteLimitError(budget.exceeded);
    switch (sqlite3_errcode(db_)) {
      case SQLITE_NOMEM:
        throw SqliteLimitError(fmt::format("out of memory (SQLite may use {} MiB)", kHeapLimitBytes >> 20));
      case SQLITE_TOOBIG:
        throw SqliteLimitError(fmt::format("a row or value is larger than {} bytes", limits_.maxValueBytes));
      default:
        throw SqliteException(sqlite3_errmsg(db_));
    }
  };

  sqlite3_stmt* raw = nullptr;
  // With no tail pointer passed, only the first statement in sql is compiled. Blank or
  // comment-only SQL succeeds but leaves raw null.
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    fail();
  }
  if (!raw) throw SqliteException("no SQL statement in \"" + sql + "\"");
  Statement stmt(raw);

  SqliteTable table;
  const int columns = sqlite3_column_count(stmt.get());
  table.Columns.reserve(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) table.Columns.emplace_back(sqlite3_column_name(stmt.get(), c));

  std::size_t bytes = 0;
  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail();
    // Checked before the row is read: exactly maxRows rows pass, one more throws and the partial
    // table is dropped.
    if (table.Rows.size() >= limits_.maxRows)
      throw SqliteLimitError(fmt::format("the result has more than {} rows", limits_.maxRows));
    SqliteRow row;
    for (int c = 0; c < columns; ++c) {
      SqliteValue cell = ReadCell(stmt.get(), c);
      bytes += CellBytes(cell);
      row.emplace(table.Columns[static_cast<std::size_t>(c)], std::move(cell));
    }
    // The total runs over all rows so far and is checked once per row, so it can overshoot by one
    // row before throwing.
    if (bytes > limits_.maxResultBytes)
      throw SqliteLimitError(fmt::format("the result is larger than {} bytes", limits_.maxResultBytes));
    table.Rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace engine
