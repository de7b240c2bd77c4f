/*
 * Matches the text by hand against a small grammar and calls strtod only once all of it has
 * matched, so the wider syntax strtod accepts never gets through; writing relies on fmt's shortest
 * round-trip form.
 */
#include "engine/Decimal.h"

#include <fmt/format.h>

#include <cstdlib>

namespace engine {
namespace {

bool Digits(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i > start;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, bool exponent) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const bool whole = Digits(text, i);
  bool fraction = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = Digits(text, i);
  }
  // Either side of the point may be empty but not both: "5." and ".5" pass, "." and "-" do not.
  if (!whole && !fraction) return std::nullopt;
  if (exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (!Digits(text, i)) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // The C locale's decimal point: the program never sets another locale.
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::string ShortestDecimal(double value) { return fmt::format("{}", value); }
std::string ShortestDecimal(float value) { return fmt::format("{}", value); }

}  // namespace engine
