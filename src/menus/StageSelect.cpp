/*
 * Fills a chapter's board by pairing each level button with the player's stored record and the
 * level's configuration. The chapter comes from ViewBigMap::MapId, so that has to be set before
 * the board is created. All the work happens once, in Awake; another chapter needs a new board.
 */
#include "menus/StageSelect.h"

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "gameplay/GameConfig.h"
#include "menus/StageButton.h"
#include "menus/ViewBigMap.h"

namespace tallowfen {

void StageSelect::Configure(const engine::TemplateSettings& settings) { settings_ = settings; }

void StageSelect::Awake() {
  MapName = settings_.Get<engine::Text>("MapName");
  StageRoot = settings_.NodeRef("StageRoot");
  for (engine::Node* n : settings_.NodeRefs("objs")) objs.emplace_back(n);
  if (objs.size() != static_cast<std::size_t>(GameConfig::LevelNum))
    engine::Log::Warn("{}: {} level buttons for {} levels", settings_.Source(), objs.size(), GameConfig::LevelNum);
  settings_ = engine::TemplateSettings();

  // MapId counts from 0, while chapters are looked up from 1.
  const int chapter = ViewBigMap::MapId + 1;
  const GameData& config = GameData::GetInstance();
  if (engine::Text* t = MapName.Get())
    if (const ChapterConfig* info = config.chapterData.Find(chapter)) t->text = info->Name;
  const UserData& user = UserData::GetInstance();
  for (std::size_t i = 0; i < objs.size(); ++i) {
    engine::Node* n = objs[i].Get();
    StageButton* button = n ? n->GetComponent<StageButton>() : nullptr;
    if (!button) continue;
    // Level ids run on across chapters instead of restarting: with 30 levels a chapter, MapId 2
    // and i 4 give 4 + 1 + 60 = 65.
    const int id = static_cast<int>(i) + 1 + ViewBigMap::MapId * GameConfig::LevelNum;
    button->Init(user.GetLevelInfo(chapter, id), config.GetLevelInfo(chapter, id));
  }
}

}  // namespace tallowfen
