/*
 * Turns one JSON value into checked C++ values. The keyed getters return the fallback when the key
 * is absent; a key that is present with the wrong type, JSON null included, ends in Fail, which
 * throws TemplateError. Numbers pass a range test before they are narrowed to float or int. A
 * value that is not an object looks to the getters as if it had no keys, so section readers call
 * ExpectObject first. An unknown key is only logged.
 */
#include "engine/template/TemplateReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine {

void TemplateReader::Fail(const std::string& problem) const {
  if (element_.empty()) throw TemplateError(fmt::format("template {}: {}", source_, problem));
  throw TemplateError(fmt::format("template {}: node \"{}\": {}", source_, element_, problem));
}

void TemplateReader::Bad(std::string_view key, std::string_view wanted) const {
  Fail(fmt::format("\"{}\" must be {}", Where(key), wanted));
}

// True means there are keys to read; false means a plain true was given and the defaults stand. A
// JSON false, null, number or list throws. Callers that leave trueAllowed off may ignore the
// result, since it can then only be true.
bool TemplateReader::ExpectObject(bool trueAllowed) const {
  if (j_.is_object()) return true;
  if (trueAllowed && j_.is_boolean() && j_.get<bool>()) return false;
  Fail(fmt::format("\"{}\" must be an object{}", section_, trueAllowed ? " (or true)" : ""));
}

bool TemplateReader::IsFloat(const json& v) {
  // A double past float's range would turn into infinity (or worse) on the way in.
  return v.is_number() && std::abs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::optional<int> TemplateReader::IntOf(const json& v) {
  // Unsigned values are tested first because is_number_integer also accepts them, and reading a
  // huge one as int64 would wrap: 18446744073709551615 would come out as -1 and pass the range
  // test below.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  // A number written as 2.0 is parsed as floating point, so it gives no value here.
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

float TemplateReader::CheckedFloat(const json& v, std::string_view key) const {
  if (!IsFloat(v)) Fail(fmt::format("\"{}\" is out of range", Where(key)));
  return v.get<float>();
}

float TemplateReader::FloatOf(const json& v, const std::string& problem) const {
  if (!IsFloat(v)) Fail(problem);
  return v.get<float>();
}

float TemplateReader::Number(const char* key, float fallback) const {
  if (!j_.contains(key)) return fallback;
  const json& v = j_.at(key);
  if (!v.is_number()) Bad(key, "a number");
  return CheckedFloat(v, key);
}

int TemplateReader::Int(const char* key, int fallback) const {
  if (!j_.contains(key)) return fallback;
  const json& v = j_.at(key);
  if (!v.is_number_integer()) Bad(key, "a whole number");
  const auto i = IntOf(v);
  // The type was checked above, so an empty result can only mean a value outside int's range, such
  // as 3000000000.
  if (!i) Fail(fmt::format("\"{}\" is out of range", Where(key)));
  return *i;
}

bool TemplateReader::Bool(const char* key, bool fallback) const {
  if (!j_.contains(key)) return fallback;
  const json& v = j_.at(key);
  if (!v.is_boolean()) Bad(key, "true or false");
  return v.get<bool>();
}

bool TemplateReader::BoolValue() const {
  if (!j_.is_boolean()) Fail(fmt::format("\"{}\" must be true or false", section_));
  return j_.get<bool>();
}

std::string TemplateReader::String(const char* key, std::string fallback) const {
  if (!j_.contains(key)) return fallback;
  const json& v = j_.at(key);
  if (!v.is_string()) Bad(key, "a string");
  return v.get<std::string>();
}

glm::vec3 TemplateReader::Vec2or3(const char* key, glm::vec3 fallback) const {
  if (!j_.contains(key)) return fallback;
  const json& v = j_.at(key);
  // [10, 20] gives (10, 20, 0): the depth becomes zero and is not taken from the fallback.
  if (v.is_array() && v.size() == 2) return glm::vec3(Vec<2>(key, {}), 0.0f);
  return Vec<3>(key, fallback);
}

Color TemplateReader::ColorValue(const char* key, Color fallback) const {
  if (!j_.contains(key)) return fallback;
  static constexpr const char* kWanted = "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b(, a)] in 0 … 1)";
  const json& v = j_.at(key);
  if (v.is_string()) {
    if (auto c = ParseHtmlColor(v.get<std::string>())) return *c;
    Bad(key, kWanted);
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4) ||
      !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
    Bad(key, kWanted);
  // The entries are known to be numbers here, so only their range is left to test. [1, 0, 0] gets
  // alpha 1.
  return Color{CheckedFloat(v[0], key), CheckedFloat(v[1], key), CheckedFloat(v[2], key),
               v.size() == 4 ? CheckedFloat(v[3], key) : 1.0f};
}

void TemplateReader::WarnUnknownKey(std::string_view key) const {
  Log::Warn("template {}: node \"{}\": unknown key \"{}\" ignored", source_, element_, Where(key));
}

// The value must be an object, because key() throws on the iterator of a list or a scalar.
void TemplateReader::WarnUnknown(std::initializer_list<std::string_view> known) const {
  for (auto it = j_.begin(); it != j_.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) WarnUnknownKey(it.key());
}

}  // namespace engine
