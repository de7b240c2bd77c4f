/*
 * Runs a shop page that shows one item at a time, with `index`, counted from 1, as the state its
 * methods share. Awake takes the widgets, hooks the buttons and builds the stand with one model
 * per item. The arrows then move `index`, ShowCurrent switches the models and Refresh rewrites the
 * card. Catalogue, prices and ownership come from the derived page's virtual methods.
 */
#include "menus/ShopModelPage.h"

#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "menus/ShopDisplay.h"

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
}  // namespace

// Takes node references only; Awake turns them into widgets. The dots and the arrows may be
// missing without a warning.
void ShopModelPage::Configure(const engine::TemplateSettings& settings) {
  priceNode_ = settings.NodeRef("Price");
  equipNode_ = settings.NodeRef("Equip");
  PriceRoot = settings.NodeRef("PriceRoot");
  coinNode_ = settings.NodeRef("coin");
  tgroupNode_ = settings.NodeRef("tgroup");
  leftNode_ = settings.NodeRef("left");
  rightNode_ = settings.NodeRef("right");
  if (!coinNode_ || !priceNode_ || !equipNode_ || !PriceRoot)
    engine::Log::Warn("{}: a shop page needs Price, Equip, PriceRoot and coin", settings.Source());
}

void ShopModelPage::Hook(const engine::Handle<engine::Node>& node, void (ShopModelPage::*method)()) {
  engine::Button* button = On<engine::Button>(node);
  if (!button) return;
  // The listener holds a handle instead of `this`, so a click after the page is gone does nothing.
  engine::Handle<ShopModelPage> self(this);
  button->onClick.AddListener([self, method] {
    if (ShopModelPage* page = self.Get()) (page->*method)();
  });
}

void ShopModelPage::Awake() {
  Price = On<engine::Text>(priceNode_);
  Equip = On<engine::Text>(equipNode_);
  coin = On<engine::Button>(coinNode_);
  tgroup = On<ShopToggleGroup>(tgroupNode_);
  Hook(coinNode_, &ShopModelPage::OnEquipClick);
  Hook(leftNode_, &ShopModelPage::OnClickLeft);
  Hook(rightNode_, &ShopModelPage::OnClickRight);
  engine::Node* display = ShopDisplay::CreateStand();
  stand = display;
  if (engine::Node* shine = engine::Resources::Instantiate(engine::Resources::Load("prefab/ui/shopeffect"), GetNode())) {
    shine->SetAsFirstSibling();  // under the page's card and arrows
    effect = shine;
  }
  // Items count from 1 and slots from 0, so a model that could not be made still takes its slot to
  // keep the rest in line.
  for (int i = 1; i <= Count(); ++i) models_.emplace_back(ShopDisplay::CreateModel(display, ModelPath(i), ModelCentre(), ModelScale()));
  ShowCurrent();
  Refresh();
}

void ShopModelPage::OnEnable() { ShowCurrent(); }

// The stand is in the world, not under the page, so disabling the page would leave it in view if
// it were not hidden here.
void ShopModelPage::OnDisable() {
  for (auto& m : models_) Show(m, false);
  Show(effect, false);
  Show(stand, false);
}

void ShopModelPage::OnDestroy() {
  for (auto& m : models_)
    if (engine::Node* n = m.Get()) engine::Destroy(n);
  if (engine::Node* n = effect.Get()) engine::Destroy(n);
  if (engine::Node* n = stand.Get()) engine::Destroy(n);
  models_.clear();
}

void ShopModelPage::ShowCurrent() {
  Show(effect, true);
  Show(stand, true);
  for (std::size_t i = 0; i < models_.size(); ++i) Show(models_[i], static_cast<int>(i) + 1 == index);
}

void ShopModelPage::OnClickLeft() {
  // Wraps round: with 4 items, left from 1 goes to 4, and right from 4 goes to 1.
  index = index <= 1 ? Count() : index - 1;
  ShowCurrent();
  Refresh();
}

void ShopModelPage::OnClickRight() {
  index = index >= Count() ? 1 : index + 1;
  ShowCurrent();
  Refresh();
}

void ShopModelPage::Refresh() {
  const int price = ItemPrice(index);
  if (engine::Text* t = NameText()) t->text = ItemName(index);
  if (engine::Text* t = Price.Get()) t->text = std::to_string(price);
  engine::Button* button = coin.Get();
  if (Owned(index)) {
    Show(PriceRoot, false);
    Show(equipNode_, true);
    const bool equipped = Equipped(index);
    if (engine::Text* t = Equip.Get()) t->text = equipped ? "Equipped" : "Equip";
    if (button) button->SetInteractable(!equipped);
  } else {
    Show(PriceRoot, true);
    Show(equipNode_, false);
    // Coins equal to the price are enough: at a price of 300, 300 coins enable the button and 299
    // do not.
    if (button) button->SetInteractable(UserData::GetInstance().GetCoin() >= price);
  }
  RefreshExtra();
  if (ShopToggleGroup* dots = tgroup.Get()) dots->RefreshToggle(index);
}

// Checks ownership, equip state and coins again instead of relying on the button's state. A
// purchase falls through to equipping, so one click does both, and AfterEquip runs when the card
// is already up to date.
void ShopModelPage::OnEquipClick() {
  UserData& user = UserData::GetInstance();
  if (Owned(index)) {
    if (Equipped(index)) return;
  } else {
    const int price = ItemPrice(index);
    if (user.GetCoin() < price) return;
    Unlock(index);
    user.AddCoin(-price);
  }
  EquipItem(index);
  Refresh();
  AfterEquip();
}

}  // namespace tallowfen
