#pragma once
// The item bar of a round's HUD (single-player and duel): the wind item with its list of five
// special arrow kinds, the perfect-aim item, the buffs of what is active and the warning that
// the bow is too short for the target. Buying goes through the purchase confirmation; on two
// early single-player levels an overlay (GuidePanel) points at one item, which is then free.
//
// The component sits on the HUD's root node next to the HUD itself; the HUD switches the items
// on and off as a whole (EnableItems), the bar redraws itself on "Msg_GameUIRefresh".

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgSubscription.h"
#include "data/ArrowConfig.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class ItemBar : public engine::Component {
 public:
  static constexpr int WindKinds = 5;  // special arrow kinds 2 … 6
  static constexpr int MiaozhunItem = 2;  // the perfect-aim charge in the item table
  static constexpr const char* GuideTemplate = "prefab/ui/guide";

  engine::Handle<engine::Node> Item1;
  engine::Handle<engine::Node> Item2;
  engine::Handle<engine::Button> miaozhun;
  std::array<engine::Handle<engine::Button>, WindKinds> winds;
  engine::Handle<engine::Node> WindBtnPanel;
  bool open = false;
  engine::Handle<engine::Node> warn;
  engine::Handle<engine::Node> Windbuff;
  engine::Handle<engine::Text> windTxt;
  engine::Handle<engine::Node> ScoreBuff;
  // The duel's rules: items follow whose turn it is, and there are no tutorials.
  bool pvp = false;

  // Node references "Item1", "Item2", "miaozhun", the list "winds", "WindBtnPanel", "warn",
  // "Windbuff", "windTxt", "ScoreBuff", "closeWinds" (the list's close button); bool "pvp".
  // An item's picture is the images under its child "Icon".
  void Configure(const engine::TemplateSettings& settings);

  void RefreshUI();
  void OnDetecGuide();
  void OnOutWindClick();
  void OnWindBtnClick(int k);  // k = 1 … 5: arrow kind k + 1
  void OnWind1BtnClick() { OnWindBtnClick(1); }
  void OnWind2BtnClick() { OnWindBtnClick(2); }
  void OnWind3BtnClick() { OnWindBtnClick(3); }
  void OnWind4BtnClick() { OnWindBtnClick(4); }
  void OnWind5BtnClick() { OnWindBtnClick(5); }
  void OnClickMiaozhun();
  // The item tutorial's overlay while it is up (and which item it points at: 1 perfect aim,
  // 2 the wind arrows), for the built-in player, which taps the item as a player is asked to.
  engine::Node* GuideOverlay() const { return guide_.Get(); }
  int GuideMode() const;
  void ClosewindBtnPanel();
  // The HUD's "Msg_EnableBlank" share for the items and the warning.
  void EnableItems(bool on);

  // Opens the purchase confirmation under `host` for (type, id, price); the menus own that
  // panel, so the composition root sets this for each run.
  using Purchase = std::function<void(engine::Node* host, int type, int id, int price)>;
  static Purchase& OpenPurchase();

  // Whether the perfect-aim (1) and wind (2) item tutorials are due for the round.
  static bool GuideOneApplies();
  static bool GuideTwoApplies();
  // A wind reduction as the buff shows it: a whole number with group separators.
  static std::string DefendText(double defend);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RefreshSingle();
  void RefreshPvp();
  void RefreshArrows();
  void SetWindPicture(int kind);
  void OpenBuy(int type, int id, int price);
  // Puts an item back where the template had it, under the HUD.
  void TakeBack(engine::Handle<engine::Node>& item, int index);
  engine::Node* CreateGuide(int mode);

  engine::Handle<engine::Node> miaozhunNode_, windTxtNode_, closeNode_;
  std::vector<engine::Handle<engine::Node>> windNodes_;
  // Item1's own picture, and where the items sit among the HUD's children.
  std::vector<std::pair<std::string, engine::Color>> item1Picture_;
  int item1Index_ = -1, item2Index_ = -1;
  engine::Handle<engine::Node> guide_;  // the tutorial overlay while it is up
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
