#pragma once
// Configuration databases for the data tests: built from SQL text with the sqlite3 library,
// either from the shipped content (with a change applied) or from a tiny hand-made set.

#include <sqlite3.h>

#include "support/SqliteFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {


// Every content/config/*.sql file, in name order.
inline std::string ShippedConfigSql() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TALLOWFEN_SOURCE_DIR) / "content" /
                                           "config"))
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string sql;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::ostringstream text;
    text << in.rdbuf();
    sql += text.str() + "\n";
  }
  return sql;
}

// The database the build put into the packaged assets.
inline std::filesystem::path ShippedDatabase() {
  return std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets" / "Raroder_config.sqlite";
}

// The shipped database copied to path, with sql run on the copy (quicker than building it anew).
inline void WriteShippedWith(const std::filesystem::path& path, const std::string& sql) {
  std::filesystem::copy_file(ShippedDatabase(), path, std::filesystem::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path.string());
  }
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

// A small configuration whose columns have no declared type, so every cell keeps the storage
// class it is inserted with. Chapter 1 holds levels 1, 2, 2 again and 3 (in that row order);
// chapter 2 holds level 31.
inline std::string SmallConfigSql() {
  return R"sql(
CREATE TABLE signconfig (day, coin);
INSERT INTO signconfig VALUES (1, 20), (2, 30), (3, 40), (4, 50), (5, 60), (6, 80), (7, 150);

CREATE TABLE levelconfig (id, chapter, level, metalscore, taskonescore, tasktwotype, tasktwoscore,
  taskthreetype, taskthreescore, jianbatype, handspeed, breathspeed, movespeed, windmin, windmax,
  arrownum, hitchance, jianbax, jianbadistance, tip);
INSERT INTO levelconfig VALUES
  (1, 1, 1, 32, 25, 2, 1, 4, 2, 1, 10, 10, 20, 0.0, 0.5, 5, 5, 0.0, 10.0, 'Hold to draw.'),
  (2, 1, 2, 33, 26, 2, 1, 4, 2, 2, 11, 12, 25, 0.5, 1.5, 5, 6, -0.5, 12.5, NULL),
  (2, 1, 2, 99, 99, 3, 3, 5, 3, 4, 19, 19, 99, 4.0, 5.0, 9, 9, 1.0, 19.0, 'a later copy'),
  (3, 1, 3, 34, 27, 3, 1, 5, 1, 1, 10, 14, 20, 1.0, 2.0, 5, 5, 0.2, 14.0, ''),
  (31, 2, 1, 42, 33, 2, 2, 3, 1, 1, 11, 20, 20, 0.5, 1.5, 6, 6, 0.0, 18.0, NULL);

CREATE TABLE chapterconfig (chapter, name, unlockstar);
INSERT INTO chapterconfig VALUES (1, 'Green Meadow', 0), (2, 'Autumn Woods', 40);

CREATE TABLE bowconfig (id, name, power, price);
INSERT INTO bowconfig VALUES (1, 'Hunter Bow', 20, 100), (2, 'Ash Longbow', 30, 500);

CREATE TABLE arrowconfig (id, name, defend, price);
INSERT INTO arrowconfig VALUES (1, 'Plain Arrow', 0.0, 0), (2, 'Fletched Arrow', 1.5, 20);

CREATE TABLE comconfig (id, name, price);
INSERT INTO comconfig VALUES (1, 'Quiver', 150), (2, 'Perfect Aim', 60);

CREATE TABLE quiverconfig (id, price);
INSERT INTO quiverconfig VALUES (1, 150), (2, 300);

CREATE TABLE heroconfig (id, name, price);
INSERT INTO heroconfig VALUES (1, 'Rowan', 100), (2, 'Wren', 600);

CREATE TABLE missionconfig (id, name, "desc", reward, time, pic);
INSERT INTO missionconfig VALUES (1, 'Gather Feathers', 'Back in 5 minutes.', 30, 300, 'mission1');

CREATE TABLE pvpconfig (id, name, jianbatype, handspeed, breathspeed, movespeed, level, fee,
  windmin, windmax, jianbadistance);
INSERT INTO pvpconfig VALUES (1, 'Village Green', 1, 10, 15, 25, 7, 50, 0.0, 1.0, 18.0),
  (2, 'River Ford', 2, 11, 25, 30, 8, 100, 0.5, 2.0, 28.0);
)sql";
}

}  // namespace test
