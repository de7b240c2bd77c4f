#pragma once
// Every clip the game plays, by the name it asks for ("music/" + name).

#include <span>
#include <string_view>

#include "soundsynth/Clip.h"

namespace tallowfen::soundsynth {

struct ClipRecipe {
  std::string_view name;
  bool looped;  // music: a seamless loop; otherwise a one-shot effect
  Clip (*make)();
};

class ClipCatalog {
 public:
  static std::span<const ClipRecipe> All();
  // Throws std::invalid_argument for a name the game does not use.
  static Clip Synthesise(std::string_view name);
};

}  // namespace tallowfen::soundsynth
