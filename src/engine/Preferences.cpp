/*
 * Stores int and string preferences in one SQLite table, behind an in-memory layer of writes the
 * disk refused. Opening checks the file first, sets a damaged one aside, then opens the database
 * and creates the table, falling back to a memory database if that setup fails. A lookup asks the
 * refused writes first, then the flag of a refused clear, and only then the table. Setters and
 * deletions first check whether anything would change, then run their SQL through a wrapper that
 * turns a FileError into a remembered value.
 */
#include "engine/Preferences.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PreferencesFile.h"

namespace engine {
namespace {

// One prepared statement, finalised on scope exit.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // If this throws, the destructor does not run, but SQLite leaves the statement null when
    // preparing fails, so nothing leaks.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw FileError(fmt::format("preferences: {}", sqlite3_errmsg(db)));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the string need
  // not outlive the call.
  void Bind(int i, const std::string& s) { sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); }
  void Bind(int i, int v) { sqlite3_bind_int(stmt_, i, v); }
  // True when a row is ready, false when the statement has finished. Any other result throws the
  // FileError that TryWrite catches for writes.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw FileError(fmt::format("preferences: {}", sqlite3_errmsg(db_)));
  }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

Preferences::Preferences(const std::filesystem::path& file, bool scratch) : file_(file) {
  const std::string name = file.empty() ? ":memory:" : file.string();
  if (!file.empty() && file.has_parent_path()) Files::EnsureWritableDir(file.parent_path());
  if (!file.empty()) {
    // Measured before the database is opened, since creating the table makes the file grow. An
    // absent file has no size, which compares unequal to 0, so it does not count as empty.
    emptyAtOpen_ = Files::FileSize(file) == std::optional<std::uintmax_t>(0);
    if (emptyAtOpen_)
      Log::Info("the preferences \"{}\" are empty (a first start stopped before it wrote them): no preferences yet",
                file.string());
    // Must come before the open below: a damaged file is moved away first, and SQLITE_OPEN_CREATE
    // then makes a new one under the old name.
    SetAsideIfDamaged();
  }
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, so the message is read from it
    // before it is closed. The handle is null only when memory ran out.
    const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw FileError(fmt::format("cannot open preferences \"{}\": {}", name, msg));
  }
  // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  try {
    SetUp(!file.empty(), scratch);
  } catch (const FileError& e) {
    if (file.empty()) throw;
    // A disk that cannot take even the new file's table (full, failing): the run goes on with
    // its preferences in memory.
    Log::Error("cannot set up the preferences \"{}\" ({}); they are kept for this run only", name, e.what());
    sqlite3_close(db_);
    db_ = nullptr;
    // If even the memory database cannot be opened, the bare throw passes on the original setup
    // error.
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw;
    SetUp(false, scratch);
  }
}

void Preferences::SetUp(bool onDisk, bool scratch) {
  // A write-ahead log keeps every write atomic without syncing on each commit: the log is synced
  // when it is folded back into the file (at the latest when the game closes), and a crash loses
  // at most the last writes, never the file.
  // Setting up a new file holds nothing worth a sync yet.
  if (onDisk) {
    Exec("PRAGMA synchronous=OFF");
    Exec("PRAGMA journal_mode=WAL");
  }
  // Values keep their kind: an int read as a string (or the other way) gives the default.
  Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
       "int_value INTEGER, text_value TEXT)");
  // Comes after the table is created, so that step runs unsynced. A scratch file stays at OFF.
  if (onDisk && !scratch) Exec("PRAGMA synchronous=NORMAL");
}

Preferences::~Preferences() { sqlite3_close(db_); }

void Preferences::SetAsideIfDamaged() {
  const std::optional<std::string> damage = preferences_file::FindDamage(file_, kMaxFileBytes);
  if (!damage) return;
  setAside_ = preferences_file::SetAside(file_);
  Log::Error("the preferences \"{}\" could not be read ({}); they were moved to \"{}\" and the game starts with "
             "default preferences",
             file_.string(), *damage, setAside_->string());
}

void Preferences::Exec(const char* sql) const {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw FileError(fmt::format("preferences: {}", msg));
  }
}

const Preferences::Unsaved* Preferences::UnsavedValue(const std::string& key) const {
  const auto it = unsaved_.find(key);
  return it == unsaved_.end() ? nullptr : &it->second;
}

template <typename Write>
void Preferences::TryWrite(const std::string& key, Unsaved value, Write write) {
  try {
    write();
    // Reached only when the write did not throw: the table now holds the newer value, so an
    // earlier refused one must stop hiding it.
    unsaved_.erase(key);
  } catch (const FileError& e) {
    Log::Error("cannot save the preference \"{}\" ({}); it is kept for this run", key, e.what());
    unsaved_[key] = std::move(value);
  }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
  // A refused write decides the answer alone, without falling through to the older row. With 3 in
  // the table and a refused SetInt of 5, this returns 5; after a refused deletion it returns the
  // default.
  if (const Unsaved* u = UnsavedValue(key)) return u->present && u->kind == 0 ? u->intValue : defaultValue;
  if (cleared_) return defaultValue;
  Statement st(db_, "SELECT int_value FROM prefs WHERE key = ?1 AND kind = 0");
  st.Bind(1, key);
  return st.Step() ? sqlite3_column_int(st.Get(), 0) : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
  if (Holds(key, 0, value, {})) return;
  TryWrite(key, Unsaved{true, 0, value, {}}, [&] {
    Statement st(db_, "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 0, ?2, NULL)");
    st.Bind(1, key);
    st.Bind(2, value);
    st.Step();
  });
}

bool Preferences::Holds(const std::string& key, int kind, int intValue, const std::string& textValue) const {
  if (const Unsaved* u = UnsavedValue(key)) {
    if (!u->present || u->kind != kind) return false;
    return kind == 0 ? u->intValue == intValue : u->textValue == textValue;
  }
  if (cleared_) return false;
  Statement st(db_, "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1");
  st.Bind(1, key);
  if (!st.Step() || sqlite3_column_int(st.Get(), 0) != kind) return false;
  // The type check matters because SQLite reads NULL as 0, which would otherwise pass for a stored
  // 0.
  if (kind == 0) return sqlite3_column_type(st.Get(), 1) == SQLITE_INTEGER && sqlite3_column_int(st.Get(), 1) == intValue;
  const auto* text = sqlite3_column_text(st.Get(), 2);
  // The length comes from SQLite rather than from a terminator, and is asked for after the text,
  // since fetching the text may convert it. NULL text never counts as held, not even against an
  // empty string.
  return text && std::string_view(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(st.Get(), 2))) == textValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  if (const Unsaved* u = UnsavedValue(key)) return u->present && u->kind == 1 ? u->textValue : defaultValue;
  if (cleared_) return defaultValue;
  Statement st(db_, "SELECT text_value FROM prefs WHERE key = ?1 AND kind = 1");
  st.Bind(1, key);
  if (!st.Step()) return defaultValue;
  const auto* text = sqlite3_column_text(st.Get(), 0);
  // Copied out while the statement is alive, as finalising it frees SQLite's buffer. A row with
  // NULL text gives an empty string, not the default.
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st.Get(), 0)) : std::string();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  if (Holds(key, 1, 0, value)) return;
  TryWrite(key, Unsaved{true, 1, 0, value}, [&] {
    Statement st(db_, "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, NULL, ?2)");
    st.Bind(1, key);
    st.Bind(2, value);
    st.Step();
  });
}

bool Preferences::HasKey(const std::string& key) const {
  if (const Unsaved* u = UnsavedValue(key)) return u->present;
  if (cleared_) return false;
  Statement st(db_, "SELECT 1 FROM prefs WHERE key = ?1");
  st.Bind(1, key);
  return st.Step();
}

void Preferences::DeleteKey(const std::string& key) {
  if (!HasKey(key)) return;
  // The default Unsaved has `present` false, so a refused deletion hides the row still in the
  // table.
  TryWrite(key, Unsaved{}, [&] {
    Statement st(db_, "DELETE FROM prefs WHERE key = ?1");
    st.Bind(1, key);
    st.Step();
  });
}

void Preferences::DeleteAll() {
  // Lookups ask these values before the table, so any left here would still be read after the
  // clear.
  unsaved_.clear();
  Statement any(db_, "SELECT 1 FROM prefs LIMIT 1");
  if (!any.Step()) return;
  try {
    Exec("DELETE FROM prefs");
  } catch (const FileError& e) {
    Log::Error("cannot clear the preferences ({}); they are cleared for this run", e.what());
    // The rows are still in the table; this flag makes key lookups stop before reaching them.
    cleared_ = true;
  }
}

}  // namespace engine
