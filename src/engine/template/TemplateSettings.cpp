/*
 * Gives a component typed access to its settings without ever failing: a value that does not fit
 * is logged and replaced by the fallback or an empty list. Single values go through Scalar and
 * lists through Numbers or Strings, and the float, int and vector getters add range checks on top.
 * Node references take another path: they are read from resolved_, which Resolve must have filled
 * beforehand, and not from values_.
 */
#include "engine/template/TemplateSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine {

// The keys come out sorted by name, as the map holds them, not in the order they were set.
std::vector<std::string> TemplateSettings::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

void TemplateSettings::WrongKind(std::string_view key, const char* wanted) const {
  Log::Warn("{}: setting \"{}\" is not {}", source_.empty() ? std::string("settings") : source_, key, wanted);
}

// Returns null both for a missing key, silently, and for a list, with a log line. A list of one
// entry is refused as well, so [5] does not pass as 5. The pointer refers into values_ and lasts
// only until that key is set again.
const TemplateScalar* TemplateSettings::Scalar(std::string_view key, const char* wanted) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (it->second.isList || it->second.items.size() != 1) {
    WrongKind(key, wanted);
    return nullptr;
  }
  return &it->second.items.front();
}

double TemplateSettings::Number(std::string_view key, double fallback) const {
  const TemplateScalar* v = Scalar(key, "a number");
  if (!v) return fallback;
  // No conversion between kinds: true is not read as 1, nor the string "5" as 5.
  if (const double* d = std::get_if<double>(v)) return *d;
  WrongKind(key, "a number");
  return fallback;
}

namespace {

// Past float's range a setting would turn into infinity.
bool FitsFloat(double d) { return std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()); }

}  // namespace

float TemplateSettings::Float(std::string_view key, float fallback) const {
  const double d = Number(key, fallback);
  if (!FitsFloat(d)) {
    WrongKind(key, "a number in float's range");
    return fallback;
  }
  return static_cast<float>(d);
}

int TemplateSettings::Int(std::string_view key, int fallback) const {
  const double d = Number(key, fallback);
  // Outside int's range the conversion would be undefined, not merely wrong.
  if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<int>::min()) ||
      d > static_cast<double>(std::numeric_limits<int>::max())) {
    WrongKind(key, "a whole number");
    return fallback;
  }
  return static_cast<int>(d);
}

bool TemplateSettings::Bool(std::string_view key, bool fallback) const {
  const TemplateScalar* v = Scalar(key, "true or false");
  if (!v) return fallback;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  WrongKind(key, "true or false");
  return fallback;
}

std::string TemplateSettings::String(std::string_view key, std::string fallback) const {
  const TemplateScalar* v = Scalar(key, "a string");
  if (!v) return fallback;
  if (const std::string* s = std::get_if<std::string>(v)) return *s;
  WrongKind(key, "a string");
  return fallback;
}

// A single number counts as a list of one. One entry of another kind discards the whole list, so
// callers do not get a shortened list with shifted positions.
std::vector<double> TemplateSettings::Numbers(std::string_view key) const {
  std::vector<double> out;
  auto it = values_.find(key);
  if (it == values_.end()) return out;
  for (const auto& item : it->second.items) {
    if (const double* d = std::get_if<double>(&item)) {
      out.push_back(*d);
    } else {
      WrongKind(key, "a list of numbers");
      return {};
    }
  }
  return out;
}

std::vector<std::string> TemplateSettings::Strings(std::string_view key) const {
  std::vector<std::string> out;
  auto it = values_.find(key);
  if (it == values_.end()) return out;
  for (const auto& item : it->second.items) {
    if (const std::string* s = std::get_if<std::string>(&item)) {
      out.push_back(*s);
    } else {
      WrongKind(key, "a list of strings");
      return {};
    }
  }
  return out;
}

glm::vec2 TemplateSettings::Vec2(std::string_view key, glm::vec2 fallback) const {
  // Tested first so that a missing key stays quiet; Numbers would return an empty list for it,
  // which the size check below would log.
  if (!Has(key)) return fallback;
  const auto n = Numbers(key);
  if (n.size() != 2 || !std::all_of(n.begin(), n.end(), FitsFloat)) {
    WrongKind(key, "a list of 2 numbers in float's range");
    return fallback;
  }
  return {static_cast<float>(n[0]), static_cast<float>(n[1])};
}

glm::vec3 TemplateSettings::Vec3(std::string_view key, glm::vec3 fallback) const {
  if (!Has(key)) return fallback;
  const auto n = Numbers(key);
  if (n.size() != 3 || !std::all_of(n.begin(), n.end(), FitsFloat)) {
    WrongKind(key, "a list of 3 numbers in float's range");
    return fallback;
  }
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

// For a list of references this gives the first one.
Node* TemplateSettings::NodeRef(std::string_view key) const {
  auto it = resolved_.find(key);
  if (it == resolved_.end() || it->second.empty()) return nullptr;
  return it->second.front().Get();
}

std::vector<Node*> TemplateSettings::NodeRefs(std::string_view key) const {
  std::vector<Node*> out;
  auto it = resolved_.find(key);
  if (it == resolved_.end()) return out;
  // Nodes that are gone stay in as null, so positions still match the list in the template.
  for (const auto& h : it->second) out.push_back(h.Get());
  return out;
}

}  // namespace engine
