#include "engine/PreferencesFile.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/Files.h"

namespace engine::preferences_file {
namespace {

// The journals SQLite may keep beside a database. A hot journal left beside a new database of
// the same name would be rolled back into it, so it goes with the file it belongs to.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

struct Db {
  sqlite3* db = nullptr;
  ~Db() { sqlite3_close(db); }
};

std::optional<std::string> Query(sqlite3* db, const char* sql, bool wantOk) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::string(sqlite3_errmsg(db));
  std::optional<std::string> problem;
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    problem = sqlite3_errmsg(db);
  } else if (wantOk) {
    const auto* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
    const std::string result = text ? reinterpret_cast<const char*>(text) : "";
    if (result != "ok") problem = "the database is damaged: " + (result.empty() ? std::string("no check result") : result);
  }
  sqlite3_finalize(stmt);
  return problem;
}

// The disk failed (full, failing) rather than the file: that tells nothing of the file, which
// must not be taken for damaged and set aside over it.
bool DiskTrouble(sqlite3* db) {
  const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_OK;
  return code == SQLITE_IOERR || code == SQLITE_FULL;
}

}  // namespace

std::optional<std::string> FindDamage(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  const std::optional<std::uintmax_t> size = Files::FileSize(file);
  if (!size) return std::nullopt;
  // An empty file is a database with nothing in it yet (a first start stopped before its first
  // write leaves one): SQLite opens it as such, with what a log beside it holds.
  if (*size > maxBytes) return fmt::format("the file is larger than the {} bytes preferences may take", maxBytes);

  Db db;
  // Read-write (not read-only), so that SQLite may roll back a journal left by a crash first.
  if (sqlite3_open_v2(file.c_str(), &db.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    if (DiskTrouble(db.db)) return std::nullopt;
    return std::string(db.db ? sqlite3_errmsg(db.db) : "out of memory");
  }
  if (auto problem = Query(db.db, "PRAGMA quick_check", true)) {
    if (DiskTrouble(db.db)) return std::nullopt;
    return problem;
  }
  // A database without the table is fine (the table is made); one with a table of another shape
  // would fail at the first read or write in the middle of a game.
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &stmt,
                         nullptr) != SQLITE_OK) {
    if (DiskTrouble(db.db)) return std::nullopt;
    return std::string(sqlite3_errmsg(db.db));
  }
  const bool hasTable = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  if (hasTable) {
    if (auto problem = Query(db.db, "SELECT key, kind, int_value, text_value FROM prefs LIMIT 0", false))
      return "the preferences table is not the game's: " + *problem;
  }
  return std::nullopt;
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = Files::SetAside(file, ".corrupt");
  for (const char* side : kSideFiles) {
    const std::filesystem::path from = file.string() + side;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
      std::filesystem::rename(from, aside.string() + side, ec);  // best effort: the main file is aside
  }
  return aside;
}

}  // namespace engine::preferences_file
