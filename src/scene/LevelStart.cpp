/*
 * Turns a level number into its chapter, looks up the configuration, and only then writes the
 * round state, so a failed lookup leaves the last round's values alone.
 */
#include "scene/LevelStart.h"

#include <exception>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {

std::string TargetPathFor(int jianbaMode, int chapter) {
  if (jianbaMode == 1) return chapter == 3 ? "prefab/jianba/xueren" : "prefab/jianba/jianba_guding_1";
  if (jianbaMode == 2) return "prefab/jianba/jianba_yidong_1";
  if (jianbaMode == 4) return "";
  return "prefab/jianba/jianba_sp_" + std::to_string(jianbaMode);
}

bool PrepareLevel(int levelId) {
  // Levels are numbered from 1 through the chapters: were LevelNum 20, level 20 would be in
  // chapter 1 and level 21 in chapter 2. Numbers below 1 give chapter 0, which skips the lookup
  // and is refused below.
  const int chapter = levelId >= 1 ? (levelId - 1) / GameConfig::LevelNum + 1 : 0;
  LevelConfig config;
  try {
    if (chapter >= 1) config = GameData::GetInstance().GetLevelInfo(chapter, levelId);
  } catch (const std::exception& e) {
    engine::Log::Error("there is no level {} ({})", levelId, e.what());
    return false;
  }
  if (config.id != levelId || levelId < 1) {
    engine::Log::Error("there is no level {}", levelId);
    return false;
  }
  GameConfig& round = GameConfig::GetInstance();
  round.GameMode = GameConfig::SingleMode;
  round.MapIndex = chapter - 1;
  round.LevelId = levelId;
  round.data = UserData::GetInstance().GetLevelInfo(chapter, levelId);
  round.config = config;
  round.JianBa = TargetPathFor(config.JianbaMode, chapter);
  round.SelectCJ = "prefab/cj/scene-" + std::to_string(chapter);
  // Comes last, to replace the chapter's target and scenery.
  if (round.IsSpLevel()) {
    round.SelectCJ = "prefab/cj/scene-1";
    round.JianBa = "prefab/jianba/jiazi";
  }
  return true;
}

}  // namespace tallowfen
