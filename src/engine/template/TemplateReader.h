#pragma once
// Reading one JSON value of a template document. The reader knows the file, the node and the
// section it is in, so every complaint names all three; a complaint is a TemplateError, which
// ends the reading of that document.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Color.h"

namespace engine {

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TemplateReader {
 public:
  using json = nlohmann::json;

  // element: where the node sits ("Panel/Button", "" for the document itself); section: the key
  // the value sits under ("image", "animator.states", "" for the node).
  TemplateReader(const json& j, const std::string& source, std::string element, std::string section = "")
      : j_(j), source_(source), element_(std::move(element)), section_(std::move(section)) {}

  const json& Json() const { return j_; }
  const std::string& Source() const { return source_; }
  const std::string& Element() const { return element_; }
  const std::string& Section() const { return section_; }
  // Another value of the same node: a section's entry ("animator.states") or a key's value.
  TemplateReader In(const json& j, std::string section) const { return {j, source_, element_, std::move(section)}; }
  TemplateReader At(const char* key) const { return In(j_.at(key), Where(key)); }

  [[noreturn]] void Fail(const std::string& problem) const;
  // "\"image.color\" must be a colour …"
  [[noreturn]] void Bad(std::string_view key, std::string_view wanted) const;
  // Fails unless the value is an object. With trueAllowed, `true` stands for all defaults and
  // gives false (nothing to read).
  bool ExpectObject(bool trueAllowed = false) const;

  bool Has(const char* key) const { return j_.contains(key); }
  float Number(const char* key, float fallback) const;
  int Int(const char* key, int fallback) const;
  bool Bool(const char* key, bool fallback) const;
  std::string String(const char* key, std::string fallback) const;
  template <int N>
  glm::vec<N, float> Vec(const char* key, glm::vec<N, float> fallback, bool scalarAllowed = false) const;
  // A 2-vector, or a 3-vector whose third value is the depth.
  glm::vec3 Vec2or3(const char* key, glm::vec3 fallback) const;
  Color ColorValue(const char* key, Color fallback) const;
  template <typename E>
  E Enum(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) const;
  // The value itself, for sections that are a plain flag ("mask": true).
  bool BoolValue() const;

  // A list entry that must be a number in float's range; problem is the complaint otherwise.
  float FloatOf(const json& v, const std::string& problem) const;
  // A whole number in int's range, else no value.
  static std::optional<int> IntOf(const json& v);
  static bool IsFloat(const json& v);

  // Keys the section does not know are most likely typos: say so, but keep the template.
  void WarnUnknown(std::initializer_list<std::string_view> known) const;
  void WarnUnknownKey(std::string_view key) const;

  std::string Where(std::string_view key) const {
    return section_.empty() ? std::string(key) : section_ + "." + std::string(key);
  }

 private:
  float CheckedFloat(const json& v, std::string_view key) const;

  const json& j_;
  const std::string& source_;
  std::string element_;
  std::string section_;
};

template <int N>
glm::vec<N, float> TemplateReader::Vec(const char* key, glm::vec<N, float> fallback, bool scalarAllowed) const {
  if (!j_.contains(key)) return fallback;
  const json& v = j_.at(key);
  if (scalarAllowed && v.is_number()) return glm::vec<N, float>(CheckedFloat(v, key));
  if (!v.is_array() || v.size() != N) Bad(key, fmt::format("a list of {} numbers", N));
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) {
    const json& e = v[static_cast<std::size_t>(i)];
    if (!e.is_number()) Bad(key, fmt::format("a list of {} numbers", N));
    out[i] = CheckedFloat(e, key);
  }
  return out;
}

template <typename E>
E TemplateReader::Enum(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) const {
  if (!j_.contains(key)) return fallback;
  const json& v = j_.at(key);
  if (v.is_string())
    for (const auto& [name, value] : names)
      if (v.get<std::string>() == name) return value;
  std::string list;
  for (const auto& entry : names) list += (list.empty() ? "" : ", ") + fmt::format("\"{}\"", entry.first);
  Bad(key, "one of " + list);
}

}  // namespace engine
