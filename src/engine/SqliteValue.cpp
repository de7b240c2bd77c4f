/*
 * Turns a result cell into text by visiting its variant, either as a bare storage class name or as
 * a description that includes the content.
 */
#include "engine/SqliteValue.h"

#include <fmt/format.h>

namespace engine {

namespace {

struct ClassName {
  const char* operator()(std::monostate) const { return "NULL"; }
  const char* operator()(std::int64_t) const { return "INTEGER"; }
  const char* operator()(double) const { return "REAL"; }
  const char* operator()(const std::string&) const { return "TEXT"; }
  const char* operator()(const SqliteBlob&) const { return "BLOB"; }
};

struct Describe {
  std::string operator()(std::monostate) const { return "NULL"; }
  std::string operator()(std::int64_t v) const { return fmt::format("INTEGER {}", v); }
  std::string operator()(double v) const { return fmt::format("REAL {}", v); }
  std::string operator()(const std::string& v) const {
    // Counts bytes: a text of 40 is shown whole, one of 41 becomes its first 40 followed by three
    // dots inside the quotes.
    constexpr std::size_t kShown = 40;
    if (v.size() <= kShown) return fmt::format("TEXT \"{}\"", v);
    return fmt::format("TEXT \"{}...\"", v.substr(0, kShown));
  }
  std::string operator()(const SqliteBlob& v) const {
    return fmt::format("BLOB of {} bytes", v.size());
  }
};

}  // namespace

// The result points to a string literal, so it stays valid after value is gone.
const char* StorageClassName(const SqliteValue& value) { return std::visit(ClassName{}, value); }

std::string DescribeValue(const SqliteValue& value) { return std::visit(Describe{}, value); }

}  // namespace engine
