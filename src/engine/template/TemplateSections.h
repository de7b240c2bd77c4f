#pragma once
// The registry of the sections a template node may carry next to its own keys, in the order they
// are read and attached. A section kind lives in one unit with its reader and its part; adding
// one means writing it there and listing it here.

#include <span>
#include <string_view>

#include "engine/template/TemplatePart.h"
#include "engine/template/TemplateReader.h"

namespace engine {

// Reads the section's value (a reader over it, named after the key) into zero or more parts.
using TemplateSectionReader = void (*)(const TemplateReader& value, TemplateParts& out);

struct TemplateSection {
  std::string_view key;
  TemplateSectionReader read;
  // A section that cannot sit on the same node, and the complaint when both do.
  std::string_view exclusiveWith = {};
  std::string_view exclusiveProblem = {};
};

std::span<const TemplateSection> TemplateSections();

}  // namespace engine
