#pragma once
// Text the game shows may carry fullwidth punctuation ("？") that the bundled DejaVu faces do not
// have. Rather than draw an empty box, such a character is drawn as its ordinary-width twin
// (U+FF01…U+FF5E map onto U+0021…U+007E, and the ideographic space onto a space).

#include <functional>
#include <string>

namespace engine::sdl {

// Replaces every fullwidth form for which hasGlyph answers false by its narrow twin. Invalid
// UTF-8 is passed through untouched.
std::string FoldMissingFullwidth(const std::string& utf8, const std::function<bool(char32_t)>& hasGlyph);

}  // namespace engine::sdl
