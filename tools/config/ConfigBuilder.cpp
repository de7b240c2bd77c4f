/*
 * Builds a database from SQL scripts under a temporary name and puts it in place once it has
 * passed the configuration check. Each step hands back an error text, empty for success, and the
 * first failure skips the later steps.
 */
#include "ConfigBuilder.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "data/ConfigChecker.h"

namespace tallowfen {

namespace {

// Runs all statements in sql, stopping at the first that fails. SQLite allocates the error text,
// so it is copied before sqlite3_free releases it.
std::string Exec(sqlite3* db, const std::string& sql, const std::string& origin) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return {};
  std::string message = origin + ": " + (error ? error : sqlite3_errmsg(db));
  sqlite3_free(error);
  return message;
}

std::string RunScripts(const std::filesystem::path& file,
                       const std::vector<std::filesystem::path>& sqlFiles) {
  sqlite3* db = nullptr;
  // A failed open can still leave a handle, which supplies the message and then has to be closed.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::string message = "cannot create " + file.string() + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return message;
  }
  // One transaction spans the scripts, so a script must not contain a BEGIN of its own; SQLite
  // does not nest them.
  std::string failure = Exec(db, "BEGIN", file.string());
  for (const auto& sqlFile : sqlFiles) {
    if (!failure.empty()) break;
    std::ifstream in(sqlFile, std::ios::binary);
    if (!in) {
      failure = "cannot read " + sqlFile.string();
      break;
    }
    std::ostringstream text;
    text << in.rdbuf();
    failure = Exec(db, text.str(), sqlFile.string());
  }
  // After a failure there is no COMMIT, and closing the connection rolls the transaction back.
  if (failure.empty()) failure = Exec(db, "COMMIT", file.string());
  sqlite3_close(db);
  return failure;
}

}  // namespace

std::string ConfigBuilder::Build(const std::filesystem::path& output,
                                 const std::vector<std::filesystem::path>& sqlFiles) {
  std::filesystem::path temp = output;
  temp += ".building";
  std::error_code ec;
  // A leftover from an interrupted run would otherwise be opened with its old tables still in it.
  std::filesystem::remove(temp, ec);

  std::string failure = RunScripts(temp, sqlFiles);
  if (failure.empty()) {
    for (const ConfigProblem& p : ConfigChecker::CheckFile(temp)) failure += p.ToString() + "\n";
    if (!failure.empty()) failure = "the built configuration has problems:\n" + failure;
  }
  if (failure.empty()) {
    // The temporary file sits beside output, so the rename stays within one folder and replaces an
    // older database in one step.
    std::filesystem::rename(temp, output, ec);
    if (ec) failure = "cannot move the database to " + output.string() + ": " + ec.message();
  }
  if (!failure.empty()) std::filesystem::remove(temp, ec);
  return failure;
}

}  // namespace tallowfen
