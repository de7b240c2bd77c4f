#pragma once
// One cell of a query result, typed by the cell's SQLite storage class. NULL is the empty state.
// Integers are kept at full 64-bit width so that narrowing them is a checked step, not a silent
// truncation.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using SqliteBlob = std::vector<std::uint8_t>;
using SqliteValue = std::variant<std::monostate, std::int64_t, double, std::string, SqliteBlob>;

// "NULL", "INTEGER", "REAL", "TEXT" or "BLOB".
const char* StorageClassName(const SqliteValue& value);

// The cell as readable text for error messages (texts quoted and shortened).
std::string DescribeValue(const SqliteValue& value);

}  // namespace engine
