/*
 * Hosts the map's two pages under `root`, the chapter map and one chapter's level board, and
 * decides when to leave for another view. Start picks the page from `enterMode`; messages from the
 * pages then open a board or choose a level. A chosen level goes through the unlock check,
 * PrepareLevel and perhaps a gift offer before the game opens. Each way out passes through Leave,
 * and `leaving_` makes the handlers ignore whatever arrives afterwards.
 */
#include "menus/ViewBigMap.h"

#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "gameplay/GameConfig.h"
#include "menus/MenuTemplates.h"
#include "platform/SDKManager.h"
#include "scene/LevelStart.h"
#include "screens/LayerOderManager.h"

namespace tallowfen {

// Static, so they outlast a single view: the `enterMode` left by one view decides which page the
// next one opens.
engine::PerRuntime<int> ViewBigMap::MapId{0};
engine::PerRuntime<int> ViewBigMap::enterMode{1};
engine::PerRuntime<int> ViewBigMap::gift{0};

namespace {

constexpr const char* kMapSelect = "prefab/ui/mapSelect";
constexpr const char* kStageSelect = "prefab/ui/stageSelect";
constexpr const char* kGiftPanel = "prefab/ui/giftPanel";

// The reset matters as well as the destruction: OnClickBack tests `selectStage` to tell whether a
// board is open.
void DestroyNode(engine::Handle<engine::Node>& node) {
  if (engine::Node* n = node.Get()) engine::Destroy(n);
  node.Reset();
}

}  // namespace

void ViewBigMap::Configure(const engine::TemplateSettings& settings) {
  root = settings.NodeRef("root");
  backNode_ = settings.NodeRef("back");
  shopNode_ = settings.NodeRef("shop");
  if (!root) engine::Log::Warn("{}: the map view has no root for its pages", settings.Source());
}

void ViewBigMap::Awake() {
  engine::Handle<ViewBigMap> self(this);
  auto hook = [self](const engine::Handle<engine::Node>& node, void (ViewBigMap::*method)()) {
    engine::Node* n = node.Get();
    if (engine::Button* b = n ? n->GetComponent<engine::Button>() : nullptr)
      b->onClick.AddListener([self, method] {
        if (ViewBigMap* view = self.Get()) (view->*method)();
      });
  };
  hook(backNode_, &ViewBigMap::OnClickBack);
  hook(shopNode_, &ViewBigMap::OnClickShop);
  subscriptions_.Add(MsgDefine::Msg_ShowStageSelect, this, &ViewBigMap::OnShowStageSelect);
  subscriptions_.Add(MsgDefine::Msg_ClickStageButton, this, &ViewBigMap::OnStageButtonClick);
  subscriptions_.Add(MsgDefine::Msg_StartGame, this, &ViewBigMap::OnStartGame);
}

void ViewBigMap::Start() {
  GameConfig::GetInstance().GameMode = GameConfig::SingleMode;
  if (enterMode == 1) {
    selectMap = CreateFromTemplate(kMapSelect, root.Get(), false);
    StartRoutine(ShowLater(selectMap, SubViewDelay));
  } else {
    GameConfig::GetInstance().MapIndex = MapId;
    selectStage = CreateFromTemplate(kStageSelect, root.Get(), false);
    StartRoutine(ShowLater(selectStage, SubViewDelay));
    // MapId counts from 0 and the message from 1, so a MapId of 2 is sent as 3.
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeMap, std::any(MapId + 1));
    if (gift == 1) StartRoutine(OpenGiftLater());
  }
  backKey_.Enter(*this);
}

// The handle is passed by value and looked up after the wait, so a page destroyed meanwhile, say
// by a quick Back, is skipped.
engine::Routine ViewBigMap::ShowLater(engine::Handle<engine::Node> node, float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (engine::Node* n = node.Get()) n->SetActive(true);
}

engine::Routine ViewBigMap::OpenGiftLater() {
  co_await engine::WaitSeconds(GiftDelay);
  engine::Node* parent = GetNode()->Parent();
  if (engine::Node* panel = CreateFromTemplate(kGiftPanel, parent, true)) panel->SetAsLastSibling();
}

void ViewBigMap::OnShowStageSelect(const std::any& data) {
  // The pointer form of any_cast gives null for a payload that is not exactly an int, and such a
  // message is ignored.
  const int* id = std::any_cast<int>(&data);
  if (!id || leaving_) return;
  GameConfig::GetInstance().MapIndex = *id;
  DestroyNode(selectMap);
  DestroyNode(selectStage);
  selectStage = CreateFromTemplate(kStageSelect, root.Get(), true);
  enterMode = 2;
}

void ViewBigMap::OnStageButtonClick(const std::any& data) {
  const int* id = std::any_cast<int>(&data);
  if (!id || leaving_) return;
  const int chapter = GameConfig::GetInstance().MapIndex + 1;
  // The test flag lets closed levels through; otherwise a locked one stops here, before
  // PrepareLevel runs.
  if (!UserData::GetInstance().IsLevelUnlock(chapter, *id) && !GameData::test) return;
  if (!PrepareLevel(*id)) return;
  // With an offer open the view stays, and OnStartGame leaves later for the level already
  // prepared. If the offer fails, the game opens straight away.
  if (SDKManager::IsGiftAvilable() && OpenGiftPanel()) return;
  Leave("game");
}

bool ViewBigMap::OpenGiftPanel() {
  LayerOderManager& layers = LayerOderManager::GetInstance();
  // Counted before the panel is created, so its own entry shows up as growth: from 1 to 2 the
  // offer stays, still 1 and it is destroyed.
  const std::size_t before = layers.Panels().size();
  engine::Node* panel = CreateFromTemplate(kGiftPanel, GetNode()->Parent(), true);
  if (!panel) return false;
  panel->SetAsLastSibling();
  // A working offer takes the back key while it is up and ends with "Msg_StartGame"; one that
  // does not would leave the player on the map with a level chosen and no way to start it.
  if (layers.Panels().size() > before) return true;
  engine::Log::Warn("the gift box offer cannot be answered; the level starts without it");
  engine::Destroy(panel);
  return false;
}

void ViewBigMap::OnStartGame() {
  if (leaving_) return;
  Leave("game");
}

void ViewBigMap::Leave(const char* view) {
  // Set before the message goes out, so nothing set off by it can make the view leave twice.
  leaving_ = true;
  // The name is wrapped as a std::string, so a receiver must cast to that type and not to const
  // char*.
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string(view)));
  engine::Destroy(GetNode());
}

void ViewBigMap::OnClickBack() {
  if (leaving_) return;
  enterMode = 1;
  // Back goes one level at a time: from a board to the chapter map, and from the chapter map to
  // the start view.
  if (selectStage) {
    DestroyNode(selectStage);
    selectMap = CreateFromTemplate(kMapSelect, root.Get(), true);
    return;
  }
  Leave("start");
}

void ViewBigMap::OnClickShop() {
  if (leaving_) return;
  Leave("shop");
}

void ViewBigMap::OnBack() { OnClickBack(); }

}  // namespace tallowfen
