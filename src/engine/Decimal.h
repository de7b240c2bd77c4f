#pragma once
// Plain decimal numbers as text, read and written the same on every standard library (some have
// std::from_chars and std::to_chars for integers only).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "12", "0.5", "-3", ".5", and with exponent also "1e3", "2.5E-4"; nothing else: no "+", hex,
// "inf", "nan", spaces or trailing text.
std::optional<double> ParseDecimal(std::string_view text, bool exponent);

// The shortest text that reads back as the same value ("0.5", "2", "1e-07").
std::string ShortestDecimal(double value);
std::string ShortestDecimal(float value);

}  // namespace engine
