/*
 * Keeps two item buttons and a pop-out arrow list in step with the round and the player's coins,
 * and turns clicks into purchase requests or tutorial steps. Awake resolves the widgets and
 * remembers Item1's first picture and both items' places; after that RefreshUI redraws from
 * GameConfig and UserData whenever Msg_GameUIRefresh arrives. The bar takes no coins itself: it
 * hands a purchase to the function stored in OpenPurchase. For a tutorial the item is moved under
 * an overlay, and its own click brings it back. Entry k of the list, counted from 0, stands for
 * arrow kind k + 2.
 */
#include "hud/ItemBar.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"
#include "hud/GuidePanel.h"
#include "hud/UiHooks.h"
#include "scene/RoundWatch.h"

namespace tallowfen {

namespace {

engine::Preferences& Prefs() { return engine::Runtime::Current().Prefs(); }

// The images that make an item's picture: those on and under its "Icon" child.
std::vector<engine::Image*> PictureOf(engine::Node* item) {
  std::vector<engine::Image*> images;
  engine::Node* icon = item ? item->FindDeep("Icon") : nullptr;
  if (!icon) return images;
  std::vector<engine::Node*> open{icon};
  while (!open.empty()) {
    engine::Node* n = open.back();
    open.pop_back();
    if (auto* image = n->GetComponent<engine::Image>()) images.push_back(image);
    auto kids = n->Children();
    // Pushed in reverse so that they come off the stack in sibling order. SetWindPicture pairs the
    // images of two items by their position in this list, so the order has to follow the same rule
    // for both.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) open.push_back(*it);
  }
  return images;
}

int MiaozhunPrice() {
  const ComConfig* item = GameData::GetInstance().comData.Find(ItemBar::MiaozhunItem);
  return item ? item->Price : 0;
}

int ArrowPrice(int kind) {
  const ArrowConfig* arrow = GameData::GetInstance().arrowData.Find(kind);
  return arrow ? arrow->Price : 0;
}

// Needs a single-player round on the given level and a preference still at 0, which is also the
// value of a key never written. GameData::test waives the preference alone.
bool Guide(int levelId, const char* key) {
  const GameConfig& round = GameConfig::GetInstance();
  if (round.GameMode != GameConfig::SingleMode || round.config.id != levelId) return false;
  // A round started for play-testing skips the tutorials, the item tutorials too.
  if (const RoundWatch* watch = RoundWatch::Current(); watch && watch->PlayTest()) return false;
  return Prefs().GetInt(key, 0) == 0 || GameData::test;
}

}  // namespace

bool ItemBar::GuideOneApplies() { return Guide(6, PrefKeys::Guide1); }
bool ItemBar::GuideTwoApplies() { return Guide(3, PrefKeys::Guide2); }

std::string ItemBar::DefendText(double defend) {
  // Rounded half away from zero, thousands grouped with commas.
  const long long whole = std::llround(defend);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  // Works from the right so that the positions still to come don't shift: 1234567 gets its first
  // comma at 4, giving 1234,567, then one at 1, giving 1,234,567. Three digits start at 0 and get
  // none.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return (whole < 0 ? "-" : "") + digits;
}

void ItemBar::Configure(const engine::TemplateSettings& settings) {
  Item1 = settings.NodeRef("Item1");
  Item2 = settings.NodeRef("Item2");
  miaozhunNode_ = settings.NodeRef("miaozhun");
  for (engine::Node* n : settings.NodeRefs("winds")) windNodes_.emplace_back(n);
  WindBtnPanel = settings.NodeRef("WindBtnPanel");
  warn = settings.NodeRef("warn");
  Windbuff = settings.NodeRef("Windbuff");
  windTxtNode_ = settings.NodeRef("windTxt");
  ScoreBuff = settings.NodeRef("ScoreBuff");
  closeNode_ = settings.NodeRef("closeWinds");
  pvp = settings.Bool("pvp", false);
  if (windNodes_.size() != WindKinds)
    engine::Log::Warn("{}: the item bar lists {} special arrows, not {}", settings.Source(), windNodes_.size(), WindKinds);
}

void ItemBar::Awake() {
  miaozhun = ui::Widget<engine::Button>(miaozhunNode_);
  windTxt = ui::Widget<engine::Text>(windTxtNode_);
  for (std::size_t k = 0; k < winds.size() && k < windNodes_.size(); ++k)
    winds[k] = ui::Widget<engine::Button>(windNodes_[k]);
  using Click = void (ItemBar::*)();
  static constexpr Click kWindClicks[WindKinds] = {&ItemBar::OnWind1BtnClick, &ItemBar::OnWind2BtnClick,
                                                   &ItemBar::OnWind3BtnClick, &ItemBar::OnWind4BtnClick,
                                                   &ItemBar::OnWind5BtnClick};
  for (std::size_t k = 0; k < windNodes_.size() && k < WindKinds; ++k) {
    ui::OnClick(windNodes_[k].Get(), this, kWindClicks[k]);
    // The list shows what each kind costs, from the configuration.
    engine::Node* price = windNodes_[k] ? windNodes_[k]->FindDeep("Price") : nullptr;
    if (auto* label = ui::Widget<engine::Text>(price)) label->text = std::to_string(ArrowPrice(static_cast<int>(k) + 2));
  }
  ui::OnClick(Item1.Get(), this, &ItemBar::OnOutWindClick);
  ui::OnClick(miaozhunNode_.Get(), this, &ItemBar::OnClickMiaozhun);
  ui::OnClick(closeNode_.Get(), this, &ItemBar::ClosewindBtnPanel);
  // Has to be copied before the first RefreshUI, which may already paint another arrow's picture
  // over it. SetWindPicture restores kind 1 from this copy.
  for (engine::Image* image : PictureOf(Item1.Get())) item1Picture_.emplace_back(image->sprite, image->color);
  if (engine::Node* n = Item1.Get()) item1Index_ = n->SiblingIndex();
  if (engine::Node* n = Item2.Get()) item2Index_ = n->SiblingIndex();
  ui::Show(WindBtnPanel, false);
  subscriptions_.Add(MsgDefine::Msg_GameUIRefresh, this, &ItemBar::RefreshUI);
  if (!pvp) subscriptions_.Add(MsgDefine::Msg_DetecGuide, this, &ItemBar::OnDetecGuide);
}

void ItemBar::Start() { RefreshUI(); }

void ItemBar::RefreshUI() {
  if (pvp)
    RefreshPvp();
  else
    RefreshSingle();
}

void ItemBar::RefreshSingle() {
  const GameConfig& round = GameConfig::GetInstance();
  const UserData& user = UserData::GetInstance();
  if (round.IsSpLevel()) {
    ui::Show(Item1, false);
    ui::Show(Item2, false);
  }
  const bool guide = GuideOneApplies();
  if (user.HaveMiaozhun()) {
    ui::Show(ScoreBuff, true);
    // Once the item is owned, the button is off except during the tutorial, whose click must get
    // through. Without the item, the tutorial also waives the price.
    ui::SetInteractable(miaozhun.Get(), guide);
  } else {
    ui::Show(ScoreBuff, false);
    ui::SetInteractable(miaozhun.Get(), user.GetCoin() >= MiaozhunPrice() || guide);
  }
  RefreshArrows();
  ui::Show(warn, !round.BowRangeEnough);
}

void ItemBar::RefreshPvp() {
  const GameConfig& round = GameConfig::GetInstance();
  const UserData& user = UserData::GetInstance();
  // Turn 1 is taken as this player's. In the other turn some widgets are left as they were rather
  // than reset, such as warn while the range is too short; EnableItems hides warn and both items
  // for that turn.
  const bool mine = round.turn == 1;
  if (user.HaveMiaozhun()) {
    ui::Show(Item2, mine);
    if (mine) ui::SetInteractable(miaozhun.Get(), false);
    ui::Show(ScoreBuff, true);
  } else {
    ui::Show(ScoreBuff, false);
    if (user.GetCoin() < MiaozhunPrice())
      ui::SetInteractable(miaozhun.Get(), false);
    else if (mine)
      ui::SetInteractable(miaozhun.Get(), true);
  }
  RefreshArrows();
  if (round.BowRangeEnough)
    ui::Show(warn, false);
  else if (mine)
    ui::Show(warn, true);
}

void ItemBar::RefreshArrows() {
  const GameConfig& round = GameConfig::GetInstance();
  const int kind = round.DefWind.id;
  if (kind == 1) {
    ui::Show(Windbuff, false);
    SetWindPicture(1);
  } else {
    SetWindPicture(kind);
    ui::Show(Windbuff, true);
    ui::SetText(windTxt, "-" + DefendText(round.DefWind.Defend));
  }
  const int coins = UserData::GetInstance().GetCoin();
  for (int k = 0; k < WindKinds; ++k)
    ui::SetInteractable(winds[k].Get(), coins >= ArrowPrice(k + 2) && k + 2 != kind);
}

void ItemBar::SetWindPicture(int kind) {
  std::vector<engine::Image*> target = PictureOf(Item1.Get());
  // Kind 4 copies the picture of windNodes_[2]. Kind 1, or a kind the list has no entry for, falls
  // through to the picture saved in Awake. Images without a partner keep what they had.
  if (kind >= 2 && kind - 2 < static_cast<int>(windNodes_.size())) {
    std::vector<engine::Image*> source = PictureOf(windNodes_[kind - 2].Get());
    for (std::size_t i = 0; i < target.size() && i < source.size(); ++i) {
      target[i]->sprite = source[i]->sprite;
      target[i]->color = source[i]->color;
    }
    return;
  }
  for (std::size_t i = 0; i < target.size() && i < item1Picture_.size(); ++i) {
    target[i]->sprite = item1Picture_[i].first;
    target[i]->color = item1Picture_[i].second;
  }
}

// In pvp, the argument counts during turn 1; in the other turn both items and warn are hidden
// whatever it says. In single play, a level for which IsSpLevel holds keeps its items as they are.
void ItemBar::EnableItems(bool on) {
  const GameConfig& round = GameConfig::GetInstance();
  if (pvp) {
    if (round.turn == 1) {
      ui::Show(Item1, on);
      ui::Show(Item2, on);
      if (UserData::GetInstance().HaveMiaozhun()) ui::SetInteractable(miaozhun.Get(), false);
      ui::Show(warn, on && !round.BowRangeEnough);
    } else {
      ui::Show(Item1, false);
      ui::Show(Item2, false);
      ui::Show(warn, false);
    }
  } else if (!round.IsSpLevel()) {
    ui::Show(Item1, on);
    ui::Show(Item2, on);
    ui::Show(warn, on && !round.BowRangeEnough);
  }
  // A list left open must not stay over the view while the items are away.
  if (!ui::Shown(Item1)) ClosewindBtnPanel();
}

void ItemBar::OnOutWindClick() {
  if (!pvp && GuideTwoApplies()) {
    // The item leaves the overlay before Msg_RemoveGuide goes out, because GuidePanel answers by
    // destroying its node, and an item still under it would go too. This click ends the tutorial
    // and doesn't open the list.
    TakeBack(Item1, item1Index_);
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_RemoveGuide);
    Prefs().SetInt(PrefKeys::Guide2, 1);
    return;
  }
  open = !open;
  ui::Show(WindBtnPanel, open);
}

void ItemBar::ClosewindBtnPanel() {
  open = false;
  ui::Show(WindBtnPanel, false);
}

void ItemBar::OnWindBtnClick(int k) {
  // k counts from 1 here, not from 0 as in the list: k = 1 is kind 2, found at windNodes_[0].
  const int kind = k + 1;
  GameConfig& round = GameConfig::GetInstance();
  const ArrowConfig* arrow = GameData::GetInstance().arrowData.Find(kind);
  if (!arrow) return;
  if (round.DefWind.id == kind) {
    round.DefWind = *arrow;
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeArrow);
    RefreshUI();
    return;
  }
  if (UserData::GetInstance().GetCoin() < arrow->Price) return;
  OpenBuy(1, kind, arrow->Price);
  ClosewindBtnPanel();
}

void ItemBar::OnClickMiaozhun() {
  if (!pvp && GuideOneApplies()) {
    UserData::GetInstance().AddMiaozhun();
    TakeBack(Item2, item2Index_);
    MSGCenter& center = MSGCenter::GetInstance();
    center.RunListener(MsgDefine::Msg_RemoveGuide);
    center.RunListener(MsgDefine::Msg_GameUIRefresh);
    Prefs().SetInt(PrefKeys::Guide1, 1);
    return;
  }
  const int price = MiaozhunPrice();
  if (UserData::GetInstance().GetCoin() < price) return;
  OpenBuy(2, MiaozhunItem, price);
}

namespace {

struct ItemBarHooks {
  ItemBar::Purchase openPurchase;
};

}  // namespace

// Returns a reference, so the opener can be stored through it; it is kept per runtime, not per
// bar. While it is empty, OpenBuy logs an error and does nothing more.
ItemBar::Purchase& ItemBar::OpenPurchase() { return engine::Runtime::Current().Global<ItemBarHooks>().openPurchase; }

// type is 1 for an arrow and 2 for MiaozhunItem.
void ItemBar::OpenBuy(int type, int id, int price) {
  engine::Node* host = GetNode()->Parent() ? GetNode()->Parent() : GetNode();
  const Purchase& open = OpenPurchase();
  if (!open) {
    engine::Log::Error("ItemBar: nothing opens the purchase confirmation");
    return;
  }
  open(host, type, id, price);
}

void ItemBar::OnDetecGuide() {
  // Every entrance into the shooting view asks (a retry too); one overlay at a time.
  if (guide_) return;
  if (GuideOneApplies()) {
    if (engine::Node* overlay = CreateGuide(1))
      if (engine::Node* item = Item2.Get()) {
        // The item moves under the overlay to stand above the rest of the HUD. Its click handler
        // goes with it and later brings it back through TakeBack.
        item->SetParent(overlay, false);
        item->SetSiblingIndex(0);
      }
    return;
  }
  if (!GuideTwoApplies()) return;
  GameConfig& round = GameConfig::GetInstance();
  // This tutorial equips kind 6 without a purchase, and the refresh lets Item1 show its picture
  // and value. If the configuration lacks that kind, the current arrow stays.
  if (const ArrowConfig* gale = GameData::GetInstance().arrowData.Find(6)) round.DefWind = *gale;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GameUIRefresh);
  if (engine::Node* overlay = CreateGuide(2))
    if (engine::Node* item = Item1.Get()) {
      item->SetParent(overlay, false);
      item->SetSiblingIndex(0);
    }
}

engine::Node* ItemBar::CreateGuide(int mode) {
  engine::Node* host = GetNode()->Parent() ? GetNode()->Parent() : GetNode();
  engine::ResourcePtr resource = engine::Resources::Load(GuideTemplate);
  engine::Node* overlay = resource ? engine::Resources::Instantiate(resource, host) : nullptr;
  if (!overlay) {
    engine::Log::Error("ItemBar: no tutorial overlay {}", GuideTemplate);
    return nullptr;
  }
  overlay->SetAsLastSibling();
  guide_ = overlay;
  // Has to be set before GuidePanel::Start, which reads mode to choose the pointer; left alone it
  // is 1.
  if (auto* guide = overlay->GetComponent<GuidePanel>()) guide->mode = mode;
  return overlay;
}

int ItemBar::GuideMode() const {
  engine::Node* overlay = guide_.Get();
  const GuidePanel* guide = overlay ? overlay->GetComponent<GuidePanel>() : nullptr;
  return guide ? guide->mode : 0;
}

void ItemBar::TakeBack(engine::Handle<engine::Node>& item, int index) {
  engine::Node* n = item.Get();
  // An item that was never lifted is already a child of the bar and keeps its place. A returned
  // one gets the index noted in Awake, which restores its order among the siblings.
  if (!n || n->Parent() == GetNode()) return;
  n->SetParent(GetNode(), false);
  if (index >= 0) n->SetSiblingIndex(index);
}

}  // namespace tallowfen
