/*
 * Maps clip names to the functions that synthesise them, through one constant table that serves
 * both listing and lookup. Nothing is cached: each Synthesise call runs the recipe again and hands
 * the caller a new Clip.
 */
#include "soundsynth/ClipCatalog.h"

#include <array>
#include <stdexcept>
#include <string>

#include "soundsynth/EffectClips.h"
#include "soundsynth/MusicClips.h"

namespace tallowfen::soundsynth {

namespace {

constexpr std::array kRecipes = {
    ClipRecipe{"tap", false, MakeTap},         ClipRecipe{"pull", false, MakePull},
    ClipRecipe{"fly", false, MakeFly},         ClipRecipe{"shoot", false, MakeShoot},
    ClipRecipe{"bonus", false, MakeBonus},     ClipRecipe{"boom", false, MakeBoom},
    ClipRecipe{"great", false, MakeGreat},     ClipRecipe{"switch", false, MakeSwitch},
    ClipRecipe{"match", false, MakeMatch},     ClipRecipe{"equip", false, MakeEquip},
    ClipRecipe{"success", false, MakeSuccess}, ClipRecipe{"fail", false, MakeFail},
    ClipRecipe{"BGmenu", true, MakeBGmenu},    ClipRecipe{"BG1", true, MakeBG1},
    ClipRecipe{"BG2", true, MakeBG2},          ClipRecipe{"BG3", true, MakeBG3},
    ClipRecipe{"BG4", true, MakeBG4},
};

}  // namespace

// The span points into a table with static storage, so it stays valid for the whole run.
std::span<const ClipRecipe> ClipCatalog::All() { return kRecipes; }

Clip ClipCatalog::Synthesise(std::string_view name) {
  for (const ClipRecipe& recipe : kRecipes) {
    if (recipe.name != name) continue;
    Clip clip = recipe.make();
    // The table's name replaces whatever the recipe put in the clip, so the result carries the
    // name it was asked for.
    clip.name = std::string(name);
    return clip;
  }
  throw std::invalid_argument("no sound clip is called \"" + std::string(name) + "\"");
}

}  // namespace tallowfen::soundsynth
