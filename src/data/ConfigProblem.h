#pragma once
// One fault found in the configuration database, located by table, row and column so that the
// person fixing the content can go straight to the cell.

#include <stdexcept>
#include <string>

namespace tallowfen {

struct ConfigProblem {
  std::string table;
  int row = 0;          // 1-based position in the table's query result; 0 for the table as a whole
  std::string key;      // the row's key as "id 31", when it could be read
  std::string column;   // empty when the problem concerns the whole row or table
  std::string message;

  // "levelconfig, row 31 (id 31), column jianbadistance: <message>"
  std::string ToString() const {
    std::string out = table;
    if (row > 0) {
      out += ", row " + std::to_string(row);
      if (!key.empty()) out += " (" + key + ")";
    }
    if (!column.empty()) out += ", column " + column;
    out += ": " + message;
    return out;
  }
};

// A cell of the configuration that cannot be read as its column's type, or a missing column.
class ConfigDataError : public std::runtime_error {
 public:
  explicit ConfigDataError(ConfigProblem problem)
      : std::runtime_error(problem.ToString()), problem_(std::move(problem)) {}
  const ConfigProblem& Problem() const { return problem_; }

 private:
  ConfigProblem problem_;
};

}  // namespace tallowfen
