/*
 * Switches the shop between its three pages and leads back to a suitable view. A tab reports its
 * name through Msg_ShopChangeTab, and ShowPage then sets both the pages and the pressed look of
 * the tabs from that one name. Leaving goes through OnClickBack for the button and the back key
 * alike.
 */
#include "menus/shopPanel.h"

#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "menus/ChildPanel.h"
#include "screens/LoadingManager.h"

namespace tallowfen {

void shopPanel::Configure(const engine::TemplateSettings& settings) {
  BowPanel = settings.NodeRef("BowPanel");
  ArrowPanel = settings.NodeRef("ArrowPanel");
  ComPanel = settings.NodeRef("ComPanel");
  backNode_ = settings.NodeRef("back");
  for (engine::Node* n : settings.NodeRefs("tabs")) tabs_.emplace_back(n);
  // A missing page is only logged; ShowPage skips empty handles, so the remaining pages still
  // work.
  if (!BowPanel || !ArrowPanel || !ComPanel) engine::Log::Warn("{}: the shop needs BowPanel, ArrowPanel and ComPanel", settings.Source());
}

void shopPanel::Awake() {
  subscriptions_.Add(MsgDefine::Msg_ShopChangeTab, this, &shopPanel::OnChangeTab);
  if (engine::Node* n = backNode_.Get())
    if (engine::Button* b = n->GetComponent<engine::Button>()) {
      engine::Handle<shopPanel> self(this);
      b->onClick.AddListener([self] {
        if (shopPanel* shop = self.Get()) shop->OnClickBack();
      });
    }
  ShowPage("bow");
  backKey_.Enter(*this);
}

void shopPanel::OnChangeTab(const std::any& data) {
  // The pointer form of any_cast gives null for any other type, so such a message is ignored
  // rather than throwing.
  if (const std::string* tab = std::any_cast<std::string>(&data)) ShowPage(*tab);
}

void shopPanel::ShowPage(const std::string& tab) {
  const bool bow = tab == "bow", hero = tab == "arrow";
  if (engine::Node* n = BowPanel.Get()) n->SetActive(bow);
  if (engine::Node* n = ArrowPanel.Get()) n->SetActive(hero);
  if (engine::Node* n = ComPanel.Get()) n->SetActive(!bow && !hero);
  // Only the chosen tab looks pressed; setting them quietly keeps their notices for the player.
  for (auto& t : tabs_) {
    engine::Node* node = t.Get();
    ChildPanel* child = node ? node->GetComponent<ChildPanel>() : nullptr;
    engine::Toggle* toggle = node ? node->GetComponent<engine::Toggle>() : nullptr;
    if (!child || !toggle) continue;
    // Names other than "bow" and "arrow" share the third page. For a tab called "x", both flags
    // are false, ComPanel shows, and every tab named neither "bow" nor "arrow" looks pressed.
    const bool mine = child->name == tab || (!bow && !hero && child->name != "bow" && child->name != "arrow");
    toggle->SetIsOn(mine, false);
  }
}

// For example, "game" gives "map", "loading" gives "start", and "map" comes back unchanged.
std::string shopPanel::BackView() {
  const std::string last = LoadingManager::GetInstance().lastView;
  if (last == "game") return "map";
  // Opened straight away (no view before it), or from itself: the start screen is home.
  if (last.empty() || last == "shop" || last == "loading") return "start";
  return last;
}

void shopPanel::OnClickBack() {
  if (leaving_) return;
  leaving_ = true;
  const std::string view = BackView();
  // The destination is already in a local, so nothing of this view is needed after it is marked
  // for destruction.
  engine::Destroy(GetNode());
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(view));
}

void shopPanel::OnBack() { OnClickBack(); }

}  // namespace tallowfen
