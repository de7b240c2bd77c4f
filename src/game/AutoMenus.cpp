#include "game/AutoMenus.h"

#include <string>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "gameplay/GameConfig.h"
#include "menus/StageInfo.h"
#include "menus/ViewBigMap.h"
#include "scene/SceneGame.h"

namespace tallowfen {

namespace {

engine::Node* Shown(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.Get();
  return n && n->ActiveInHierarchy() && !n->IsDestroyRequested() ? n : nullptr;
}

engine::Node* ShownChild(engine::Node& root, const char* name) {
  engine::Node* n = root.FindDeep(name);
  return n && n->ActiveInHierarchy() && !n->IsDestroyRequested() ? n : nullptr;
}

}  // namespace

bool AutoMenus::Press(engine::Node* widget) {
  if (!widget) return false;
  const auto* selectable = widget->GetComponent<engine::Selectable>();
  if (selectable && !selectable->IsInteractableNow()) return false;
  const auto* rect = widget->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  engine::Input& input = engine::Runtime::Current().GetInput();
  const glm::vec2 at = rect->ScreenCenter();
  input.PointerDown(0, at);
  input.PointerUp(0, at);  // the input holds the release for the next frame
  ++presses_;
  wait_ = ReadScreen;
  return true;
}

bool AutoMenus::Step(SceneGame& scene, int level, float dt) {
  if (Shown(scene.loadingPanel)) {
    wait_ = ReadScreen;
    return true;
  }
  engine::Node* start = Shown(scene.startPanel);
  engine::Node* map = Shown(scene.bigMapPanel);
  engine::Node* info = Shown(scene.stageInfoPanel);
  const StageInfo* card = info ? info->GetComponent<StageInfo>() : nullptr;
  if (card && card->IsClosing()) info = nullptr;
  if (!start && !map && !info) return false;
  if (wait_ > 0.0f) {
    wait_ -= dt;
    return true;
  }
  if (start) {
    Press(ShownChild(*start, "start"));
  } else if (map) {
    OnMap(*map, level);
  } else {
    Press(ShownChild(*info, "ok"));
  }
  return true;
}

bool AutoMenus::OnMap(engine::Node& map, int level) {
  const int chapterIndex = (level - 1) / GameConfig::LevelNum;
  if (engine::Node* board = ShownChild(map, "stageSelect")) {
    if (ViewBigMap::MapId != chapterIndex) return Press(ShownChild(map, "back"));
    const int button = level - chapterIndex * GameConfig::LevelNum;
    return Press(ShownChild(*board, ("level" + std::to_string(button)).c_str()));
  }
  engine::Node* pages = ShownChild(map, "mapSelect");
  if (!pages) return false;
  engine::Node* viewNode = ShownChild(*pages, "pageView");
  const auto* view = viewNode ? viewNode->GetComponent<engine::PageView>() : nullptr;
  if (view && view->IsScrolling()) return false;
  if (ViewBigMap::MapId < chapterIndex) return Press(ShownChild(*pages, "right"));
  if (ViewBigMap::MapId > chapterIndex) return Press(ShownChild(*pages, "left"));
  return Press(ShownChild(*pages, ("map" + std::to_string(chapterIndex + 1)).c_str()));
}

}  // namespace tallowfen
