#pragma once
// Colours are RGBA floats in 0 … 1, as glm::vec4 so that tweens and maths work on them directly
// (.r .g .b .a read naturally).

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace Colors

// From 0 … 255 channels.
constexpr Color ColorFromBytes(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// "#RRGGBB", "#RRGGBBAA" (either case) or one of the names white, black, red, green, blue,
// yellow, grey/gray, clear; no result for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
