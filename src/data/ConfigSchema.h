#pragma once
// The ten configuration tables as the game reads them: each record's table, key column and the
// column behind every field with the range its values must lie in. Loading (GameData) and
// checking (ConfigChecker) both go through this one description, so a column the game reads is
// always a column the check verifies.
//
// A table is read only after it has been shown to be a plain stored table (no view, no virtual
// table) whose columns the game reads are stored columns (not generated ones), and then only
// those columns, by name; never "select *", which would hand whatever stands under the table's
// name the chance to compute rows, or pad them with columns nobody reads.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/ArrowConfig.h"
#include "data/BowConfig.h"
#include "data/ChapterConfig.h"
#include "data/ComConfig.h"
#include "data/ConfigCell.h"
#include "data/ConfigProblem.h"
#include "data/HeroConfig.h"
#include "data/LevelConfig.h"
#include "data/MissionConfig.h"
#include "data/PvpLevelConfig.h"
#include "data/QuiverConfig.h"
#include "data/SignConfig.h"
#include "engine/SqliteDatabase.h"

namespace tallowfen {

// Longest text the game takes from a text cell (names, descriptions, tips).
inline constexpr std::size_t kMaxTextBytes = 1000;

// Inclusive bounds of a number column; text columns are bounded by kMaxTextBytes.
struct ConfigRange {
  double least = -std::numeric_limits<double>::max();
  double greatest = std::numeric_limits<double>::max();
};

// A number as the configuration's problems show it: "5", "2.5".
std::string FormatNumber(double value);

template <typename Record>
class RecordSchema {
 public:
  using Field = std::variant<int Record::*, double Record::*, std::string Record::*,
                             std::optional<std::string> Record::*>;
  using Range = ConfigRange;
  struct Column {
    std::string name;
    Field field;
    Range range = {};
  };

  RecordSchema(std::string table, std::string keyColumn, std::vector<Column> columns)
      : table_(std::move(table)), keyColumn_(std::move(keyColumn)), columns_(std::move(columns)) {}

  const std::string& Table() const { return table_; }
  const std::string& KeyColumn() const { return keyColumn_; }
  const std::vector<Column>& Columns() const { return columns_; }

  // select "a" as "a", "b" as "b", ... from main."table": exactly the columns the game reads.
  std::string Query() const {
    std::string sql = "select ";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i) sql += ", ";
      sql += QuoteName(columns_[i].name) + " as " + QuoteName(columns_[i].name);
    }
    return sql + " from main." + QuoteName(table_);
  }

  // Shows from the schema alone (running nothing the file defines) that the table is a plain
  // stored table holding every column of the schema as a stored column. Appends a problem for
  // each way it is not. Throws engine::SqliteException when the table does not exist or the
  // schema cannot be read.
  bool VerifyPlainTable(engine::SqliteDatabase& db, std::vector<ConfigProblem>& problems) const {
    const auto entry = db.ExecuteOnOpen("select type, rootpage, sql from main.sqlite_schema where name = " +
                                        QuoteText(table_) + " collate nocase");
    if (entry.Rows.empty()) throw engine::SqliteException("no such table: " + table_);
    const engine::SqliteRow& row = entry.Rows.front();
    const auto* type = std::get_if<std::string>(&row.at("type"));
    const auto* rootpage = std::get_if<std::int64_t>(&row.at("rootpage"));
    if (!type || *type != "table") {
      problems.push_back({table_, 0, {}, {},
                          "is " + (type ? "a " + *type : std::string("an unknown kind of entry")) +
                              ", not a plain table"});
      return false;
    }
    if (!rootpage || *rootpage <= 0) {
      problems.push_back({table_, 0, {}, {}, "is a virtual table, not a plain table"});
      return false;
    }
    // hidden: 0 a stored column, 1 a virtual table's hidden column, 2 and 3 generated columns.
    const auto info = db.ExecuteOnOpen("pragma main.table_xinfo(" + QuoteText(table_) + ")");
    bool ok = true;
    for (const Column& c : columns_) {
      const engine::SqliteRow* found = nullptr;
      for (const engine::SqliteRow& r : info.Rows) {
        const auto* name = std::get_if<std::string>(&r.at("name"));
        if (name && SameName(*name, c.name)) found = &r;
      }
      if (!found) {
        problems.push_back({table_, 0, {}, c.name, "column is missing"});
        ok = false;
        continue;
      }
      const auto* hidden = std::get_if<std::int64_t>(&found->at("hidden"));
      if (!hidden || *hidden != 0) {
        problems.push_back({table_, 0, {}, c.name, "is a generated column, not stored data"});
        ok = false;
      }
    }
    return ok;
  }

  // The schema's columns of every row, on a connection the caller opened, once the table has
  // passed VerifyPlainTable; nothing (with the problems appended) when it has not. Throws
  // engine::SqliteException when a query fails (or runs past the connection's limits).
  std::optional<engine::SqliteTable> Select(engine::SqliteDatabase& db, std::vector<ConfigProblem>& problems) const {
    if (!VerifyPlainTable(db, problems)) return std::nullopt;
    engine::SqliteTable result = db.ExecuteOnOpen(Query());
    if (!CheckColumns(result, problems)) return std::nullopt;
    return result;
  }

  // Every record of the table, opening and closing db. Throws engine::SqliteException when the
  // table cannot be read and ConfigDataError at the first problem of its structure or cells.
  std::vector<Record> Load(engine::SqliteDatabase& db) const {
    db.Open();
    std::vector<ConfigProblem> problems;
    std::optional<engine::SqliteTable> result;
    try {
      result = Select(db, problems);
    } catch (...) {
      db.Close();
      throw;
    }
    db.Close();
    if (!result) throw ConfigDataError(problems.front());
    return ReadAll(*result);
  }

  // Appends a problem for every column of the schema that the result does not have.
  bool CheckColumns(const engine::SqliteTable& result, std::vector<ConfigProblem>& problems) const {
    bool ok = true;
    for (const Column& c : columns_) {
      bool found = false;
      for (const std::string& name : result.Columns) found = found || name == c.name;
      if (!found) {
        problems.push_back({table_, 0, {}, c.name, "column is missing"});
        ok = false;
      }
    }
    return ok;
  }

  // The row's key cell as "id 31", or empty when it is not a readable int.
  std::string KeyText(const engine::SqliteRow& row) const {
    auto it = row.find(keyColumn_);
    int key = 0;
    if (it == row.end() || !ReadIntCell(it->second, key).empty()) return {};
    return keyColumn_ + " " + std::to_string(key);
  }

  // Reads result row `index` into out (fields without a column keep their defaults). Appends a
  // problem for every cell that cannot be read and returns false if there was one. The columns
  // must have passed CheckColumns.
  bool Read(const engine::SqliteTable& result, std::size_t index, Record& out,
            std::vector<ConfigProblem>& problems) const {
    const engine::SqliteRow& row = result.Rows.at(index);
    out = Record{};
    bool ok = true;
    for (const Column& c : columns_) {
      std::string problem = ReadField(row.at(c.name), out, c);
      if (!problem.empty()) {
        problems.push_back({table_, static_cast<int>(index) + 1, KeyText(row), c.name,
                            std::move(problem)});
        ok = false;
      }
    }
    return ok;
  }

  // Every row in result order; throws ConfigDataError at the first problem.
  std::vector<Record> ReadAll(const engine::SqliteTable& result) const {
    std::vector<ConfigProblem> problems;
    if (!CheckColumns(result, problems)) throw ConfigDataError(problems.front());
    std::vector<Record> records(result.Rows.size());
    for (std::size_t i = 0; i < result.Rows.size(); ++i)
      if (!Read(result, i, records[i], problems)) throw ConfigDataError(problems.front());
    return records;
  }

 private:
  static std::string QuoteName(const std::string& name) { return '"' + name + '"'; }
  static std::string QuoteText(const std::string& text) { return "'" + text + "'"; }
  static bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
  }

  static std::string ReadField(const engine::SqliteValue& cell, Record& out, const Column& column) {
    const Field& field = column.field;
    if (auto* f = std::get_if<int Record::*>(&field)) {
      std::string problem = ReadIntCell(cell, out.*(*f));
      return problem.empty() ? CheckRange(out.*(*f), column.range) : problem;
    }
    if (auto* f = std::get_if<double Record::*>(&field)) {
      std::string problem = ReadRealCell(cell, out.*(*f));
      return problem.empty() ? CheckRange(out.*(*f), column.range) : problem;
    }
    std::optional<std::string> text;
    std::string problem = ReadTextCell(cell, text);
    if (!problem.empty()) return problem;
    if (text && text->size() > kMaxTextBytes)
      return "a text of " + std::to_string(text->size()) + " bytes is longer than the " +
             std::to_string(kMaxTextBytes) + " allowed";
    if (auto* f = std::get_if<std::optional<std::string> Record::*>(&field)) {
      out.*(*f) = std::move(text);
    } else {
      // Plain text fields have no "absent" state: a NULL name reads as the empty text.
      out.*std::get<std::string Record::*>(field) = text.value_or(std::string{});
    }
    return {};
  }

  template <typename Number>
  static std::string CheckRange(Number value, const Range& range) {
    if (value < range.least) return FormatNumber(value) + " is below the least allowed value " + FormatNumber(range.least);
    if (value > range.greatest)
      return FormatNumber(value) + " is above the greatest allowed value " + FormatNumber(range.greatest);
    return {};
  }

  std::string table_;
  std::string keyColumn_;
  std::vector<Column> columns_;
};

template <typename Record>
const RecordSchema<Record>& SchemaOf();

template <> const RecordSchema<SignConfig>& SchemaOf<SignConfig>();
template <> const RecordSchema<LevelConfig>& SchemaOf<LevelConfig>();
template <> const RecordSchema<ChapterConfig>& SchemaOf<ChapterConfig>();
template <> const RecordSchema<BowConfig>& SchemaOf<BowConfig>();
template <> const RecordSchema<ArrowConfig>& SchemaOf<ArrowConfig>();
template <> const RecordSchema<ComConfig>& SchemaOf<ComConfig>();
template <> const RecordSchema<QuiverConfig>& SchemaOf<QuiverConfig>();
template <> const RecordSchema<HeroConfig>& SchemaOf<HeroConfig>();
template <> const RecordSchema<MissionConfig>& SchemaOf<MissionConfig>();
template <> const RecordSchema<PvpLevelConfig>& SchemaOf<PvpLevelConfig>();

}  // namespace tallowfen
