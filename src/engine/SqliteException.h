#pragma once
// Errors raised by the SQLite access object: failed opens, queries on a closed connection and
// statements SQLite refuses (carrying SQLite's own message).

#include <stdexcept>
#include <string>

namespace engine {

class SqliteException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
