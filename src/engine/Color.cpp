/*
 * Turns colour text into a Color: a leading # selects the hex form, and other text is looked up as
 * a name regardless of case.
 */
#include "engine/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so the six-digit form is opaque.
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]);
      const int lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // "#FF8000" yields 255, 128 and 0, the middle one from 8 * 16 + 0.
      bytes[i / 2] = hi * 16 + lo;
    }
    return ColorFromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
  // hence the unsigned cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, Color> names[] = {
      {"white", Colors::White}, {"black", Colors::Black}, {"red", Colors::Red},   {"green", Colors::Green},
      {"blue", Colors::Blue},   {"yellow", Colors::Yellow}, {"grey", Colors::Grey}, {"gray", Colors::Grey},
      {"clear", Colors::Clear},
  };
  for (const auto& [name, color] : names)
    if (lower == name) return color;
  return std::nullopt;
}

}  // namespace engine
