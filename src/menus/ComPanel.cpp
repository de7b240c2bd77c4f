/*
 * Presents the shop's aids one at a time and sells or equips the one on show through a single
 * button. Configure only stores nodes; Awake turns them into widgets, hooks the buttons and draws
 * the page, so Configure has to come first. The side arrows move `index` around the ring 1 to 5,
 * and Refresh then rebuilds the page from UserData and the price tables. Purchases go straight
 * into UserData and are followed by the same Refresh, so price, caption and button state follow
 * what the player now owns.
 */
#include "menus/ComPanel.h"

#include <climits>
#include <string>

#include "data/GameData.h"
#include "data/UserData.h"

namespace tallowfen {

namespace {
template <typename T>
T* On(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.Get();
  return n ? n->GetComponent<T>() : nullptr;
}
void Show(const engine::Handle<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}
// An id without a row costs INT_MAX instead of 0, so a gap in the table makes the item
// unaffordable for a smaller purse and never free. QuiverPrice follows the same rule.
int ComPrice(int id) {
  const ComConfig* c = GameData::GetInstance().comData.Find(id);
  return c ? c->Price : INT_MAX;
}
int QuiverPrice(int level) {
  const QuiverConfig* q = GameData::GetInstance().quiverData.Find(level);
  return q ? q->Price : INT_MAX;
}
}  // namespace

void ComPanel::Configure(const engine::TemplateSettings& settings) {
  nameNode_ = settings.NodeRef("comName");
  priceNode_ = settings.NodeRef("Price");
  equipNode_ = settings.NodeRef("Equip");
  descNode_ = settings.NodeRef("desc");
  coinNode_ = settings.NodeRef("coin");
  leftNode_ = settings.NodeRef("left");
  rightNode_ = settings.NodeRef("right");
  quiverPanelNode_ = settings.NodeRef("quiverpanel");
  tgroupNode_ = settings.NodeRef("tgroup");
  PriceRoot = settings.NodeRef("PriceRoot");
  quiver = settings.NodeRef("quiver");
  miaozhun = settings.NodeRef("miaozhun");
  eff1 = settings.NodeRef("eff1");
  eff2 = settings.NodeRef("eff2");
  eff3 = settings.NodeRef("eff3");
  desc1 = settings.NodeRef("desc1");
}

void ComPanel::Awake() {
  comName = On<engine::Text>(nameNode_);
  Price = On<engine::Text>(priceNode_);
  Equip = On<engine::Text>(equipNode_);
  desc = On<engine::Text>(descNode_);
  coin = On<engine::Button>(coinNode_);
  quiverpanel = On<QuiverPanel>(quiverPanelNode_);
  tgroup = On<ShopToggleGroup>(tgroupNode_);
  // The listeners hold a handle and look the page up on each click, so a click that finds the page
  // gone does nothing.
  engine::Handle<ComPanel> self(this);
  auto hook = [self](const engine::Handle<engine::Node>& node, void (ComPanel::*method)()) {
    if (engine::Button* b = On<engine::Button>(node))
      b->onClick.AddListener([self, method] {
        if (ComPanel* page = self.Get()) (page->*method)();
      });
  };
  // The coin node carries the one action button: it buys while a price is shown and equips when
  // the item is already owned.
  hook(coinNode_, &ComPanel::OnEquipClick);
  hook(leftNode_, &ComPanel::OnClickLeft);
  hook(rightNode_, &ComPanel::OnClickRight);
  Refresh();
}

void ComPanel::OnClickLeft() {
  // Positions wrap: left from 1 goes to 5, and right from 5 goes back to 1.
  index = index <= 1 ? ItemCount : index - 1;
  Refresh();
}

void ComPanel::OnClickRight() {
  index = index >= ItemCount ? 1 : index + 1;
  Refresh();
}

void ComPanel::ShowPrice(int price) {
  Show(PriceRoot, true);
  Show(equipNode_, false);
  if (engine::Text* t = Price.Get()) t->text = std::to_string(price);
  // A purse equal to the price is enough. With less, the price stays visible but the button is
  // disabled.
  if (engine::Button* b = coin.Get()) b->SetInteractable(UserData::GetInstance().GetCoin() >= price);
}

// Counterpart of ShowPrice: each switches the other's node off, so a price and a state are not
// shown together.
void ComPanel::ShowState(const char* state, bool interactable) {
  Show(PriceRoot, false);
  Show(equipNode_, true);
  if (engine::Text* t = Equip.Get()) t->text = state;
  if (engine::Button* b = coin.Get()) b->SetInteractable(interactable);
}

void ComPanel::Refresh() {
  UserData& user = UserData::GetInstance();
  // All pictures go off first, so each branch below needs to switch on only its own and none stays
  // behind from the previous item.
  for (auto* pic : {&quiver, &miaozhun, &eff1, &eff2, &eff3}) Show(*pic, false);
  const ComConfig* item = GameData::GetInstance().comData.Find(index);
  if (engine::Text* t = comName.Get()) t->text = item ? item->Name : std::string();
  engine::Text* description = desc.Get();
  if (index == QuiverItem) {
    const int level = user.GetJiandaiLevel();
    if (level >= MaxQuiverLevel) {
      if (description) description->text = "The Initial arrow +" + std::to_string(MaxQuiverLevel);
      ShowState("Max", false);
      if (engine::Text* t = Price.Get()) t->text = "Max";
    } else {
      // Text and price describe the level on sale, not the one owned: at level 2 the page offers
      // +3 at the price of row 3.
      if (description) description->text = "The Initial arrow +" + std::to_string(level + 1);
      ShowPrice(QuiverPrice(level + 1));
    }
    Show(quiver, true);
    // The pictures get the level already owned, unlike the text above.
    if (QuiverPanel* pictures = quiverpanel.Get()) pictures->Refresh(level);
  } else if (index == MiaozhunItem) {
    if (description) description->text = "The score = 10";
    if (user.HaveMiaozhun())
      ShowState("Equipped", false);
    else
      ShowPrice(ComPrice(MiaozhunItem));
    Show(miaozhun, true);
  } else {
    if (description) description->text = "";
    // Items 3, 4 and 5 map to eff1, eff2 and eff3.
    Show(index == 3 ? eff1 : index == 4 ? eff2 : eff3, true);
    if (user.HaveOwnEffect(index)) {
      // An owned trail leaves the button active only while it is not the equipped one.
      const bool equipped = user.HaveEquipEffect(index);
      ShowState(equipped ? "Equipped" : "Equip", !equipped);
    } else {
      ShowPrice(ComPrice(index));
    }
  }
  Show(desc1, index == MiaozhunItem);
  if (ShopToggleGroup* dots = tgroup.Get()) dots->RefreshToggle(index);
}

// Follows the same cases as OnEquipClick, so a change to what a click charges has to be made in
// both. Equipping an owned trail counts as 0.
int ComPanel::CurrentPrice() const {
  UserData& user = UserData::GetInstance();
  if (index == QuiverItem) return user.GetJiandaiLevel() >= MaxQuiverLevel ? 0 : QuiverPrice(user.GetJiandaiLevel() + 1);
  if (index == MiaozhunItem) return user.HaveMiaozhun() ? 0 : ComPrice(MiaozhunItem);
  return user.HaveOwnEffect(index) ? 0 : ComPrice(index);
}

void ComPanel::OnEquipClick() {
  UserData& user = UserData::GetInstance();
  // The button is the guard for the player; the checks here keep a call from elsewhere (or a
  // purse that shrank since the last refresh) from buying past the top level, twice, or on credit.
  if (index == QuiverItem) {
    if (user.GetJiandaiLevel() >= MaxQuiverLevel) return;
    // The price must be read before the upgrade: afterwards level + 1 would point at the following
    // row.
    const int price = QuiverPrice(user.GetJiandaiLevel() + 1);
    if (user.GetCoin() < price) return;
    user.AddCoin(-price);
    user.UpgradeJiandai();
  } else if (index == MiaozhunItem) {
    if (user.HaveMiaozhun()) return;
    const int price = ComPrice(MiaozhunItem);
    if (user.GetCoin() < price) return;
    user.AddCoin(-price);
    user.AddMiaozhun();
  } else if (!user.HaveOwnEffect(index)) {
    const int price = ComPrice(index);
    if (user.GetCoin() < price) return;
    user.AddCoin(-price);
    user.UnlockEffect(index);
    // A newly bought trail is equipped at once, without a second click.
    user.EquipEffect(index);
  } else if (!user.HaveEquipEffect(index)) {
    user.EquipEffect(index);
  }
  // Redrawn after paying, so the next quiver level's price is checked against the reduced purse.
  Refresh();
}

}  // namespace tallowfen
