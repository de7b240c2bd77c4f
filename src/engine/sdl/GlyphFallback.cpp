/*
 * Replaces fullwidth characters that the font lacks with their ASCII counterparts and copies all
 * other bytes unchanged.
 */
#include "engine/sdl/GlyphFallback.h"

namespace engine::sdl {
namespace {

// Decodes the three-byte sequence at i (every fullwidth form is three bytes long).
bool DecodeThree(const std::string& s, std::size_t i, char32_t& cp) {
  // A sequence cut off by the end of the string is not decoded; its bytes are copied as they are.
  if (i + 2 >= s.size()) return false;
  const auto b0 = static_cast<unsigned char>(s[i]);
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  const auto b2 = static_cast<unsigned char>(s[i + 2]);
  if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return false;
  cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (static_cast<char32_t>(b1 & 0x3F) << 6) | (b2 & 0x3F);
  return true;
}

}  // namespace

std::string FoldMissingFullwidth(const std::string& utf8, const std::function<bool(char32_t)>& hasGlyph) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    if (DecodeThree(utf8, i, cp) && ((cp >= 0xFF01 && cp <= 0xFF5E) || cp == 0x3000) && !hasGlyph(cp)) {
      // The fullwidth block runs parallel to ASCII: U+FF21 minus 0xFEE0 is 0x41, "A". The
      // ideographic space U+3000 lies outside it and needs its own case.
      out.push_back(cp == 0x3000 ? ' ' : static_cast<char>(cp - 0xFEE0));
      i += 3;
      continue;
    }
    // Copying one byte at a time cannot cause a false match, since continuation bytes fail the
    // lead-byte test.
    out.push_back(utf8[i]);
    ++i;
  }
  return out;
}

}  // namespace engine::sdl
