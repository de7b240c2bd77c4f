#pragma once
// Errors raised by the SQLite access object: failed opens, queries on a closed connection and
// statements SQLite refuses (carrying SQLite's own message), and statements past their budget.

#include <stdexcept>
#include <string>

namespace engine {

class SqliteException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A statement stopped because it ran past its connection's budget (steps, seconds, rows, bytes,
// memory or the size of a value): the file is hostile or broken, and trying more statements on
// it only spends more of the same.
class SqliteLimitError : public SqliteException {
 public:
  using SqliteException::SqliteException;
};

}  // namespace engine
