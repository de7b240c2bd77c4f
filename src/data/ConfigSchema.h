#pragma once
// The ten configuration tables as the game reads them: each record's table, key column and the
// column behind every field. Loading (GameData) and checking (ConfigChecker) both go through
// this one description, so a column the game reads is always a column the check verifies.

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

template <typename Record>
class RecordSchema {
 public:
  using Field = std::variant<int Record::*, double Record::*, std::string Record::*,
                             std::optional<std::string> Record::*>;
  struct Column {
    std::string name;
    Field field;
  };

  RecordSchema(std::string table, std::string keyColumn, std::vector<Column> columns)
      : table_(std::move(table)), keyColumn_(std::move(keyColumn)), columns_(std::move(columns)) {}

  const std::string& Table() const { return table_; }
  const std::string& KeyColumn() const { return keyColumn_; }
  std::string Query() const { return "select * from " + table_; }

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
      std::string problem = ReadField(row.at(c.name), out, c.field);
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
  static std::string ReadField(const engine::SqliteValue& cell, Record& out, const Field& field) {
    if (auto* f = std::get_if<int Record::*>(&field)) return ReadIntCell(cell, out.*(*f));
    if (auto* f = std::get_if<double Record::*>(&field)) return ReadRealCell(cell, out.*(*f));
    std::optional<std::string> text;
    std::string problem = ReadTextCell(cell, text);
    if (!problem.empty()) return problem;
    if (auto* f = std::get_if<std::optional<std::string> Record::*>(&field)) {
      out.*(*f) = std::move(text);
    } else {
      // Plain text fields have no "absent" state: a NULL name reads as the empty text.
      out.*std::get<std::string Record::*>(field) = text.value_or(std::string{});
    }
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
