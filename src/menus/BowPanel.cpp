/*
 * Answers the bow-specific questions that ShopModelPage leaves to its subclasses. Names, prices
 * and power come from the catalogue in GameData, while owning and equipping go through UserData.
 * An id the catalogue lacks gives an empty name, a price of INT_MAX and an empty bar instead of a
 * null access.
 */
#include "menus/BowPanel.h"

#include <any>
#include <climits>

#include "core/MSGCenter.h"
#include "core/MicData.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"

namespace tallowfen {

namespace {
// A bow the catalogue lacks cannot be bought.
const BowConfig* Bow(int id) { return GameData::GetInstance().bowData.Find(id); }
}  // namespace

void BowPanel::Configure(const engine::TemplateSettings& settings) {
  ShopModelPage::Configure(settings);
  nameNode_ = settings.NodeRef("bowName");
  progressNode_ = settings.NodeRef("progress");
}

// The label and bar are found before the base Awake runs, so a refresh made from there can already
// reach them.
void BowPanel::Awake() {
  if (engine::Node* n = nameNode_.Get()) bowName = n->GetComponent<engine::Text>();
  if (engine::Node* n = progressNode_.Get()) progress = n->GetComponent<engine::Image>();
  ShopModelPage::Awake();
}

std::string BowPanel::ModelPath(int item) const { return "prefab/bow/bow_" + std::to_string(item); }
std::string BowPanel::ItemName(int item) const { return Bow(item) ? Bow(item)->Name : std::string(); }
int BowPanel::ItemPrice(int item) const { return Bow(item) ? Bow(item)->Price : INT_MAX; }
bool BowPanel::Owned(int item) const { return UserData::GetInstance().HaveOwnBow(item); }
bool BowPanel::Equipped(int item) const { return UserData::GetInstance().HaveEquipBow(item); }
void BowPanel::Unlock(int item) { UserData::GetInstance().UnlockBow(item); }
void BowPanel::EquipItem(int item) { UserData::GetInstance().EquipBow(item); }

void BowPanel::AfterEquip() {
  MSGCenter::GetInstance().RunListener(MsgDefine::PLAY_EFFECT, std::any(MicData("equip", false)));
}

void BowPanel::RefreshExtra() {
  // The fill is a fraction of FullPower: a power of 20 gives 20 / 50 = 0.4.
  if (engine::Image* bar = progress.Get()) bar->SetFillAmount(Bow(index) ? static_cast<float>(Bow(index)->Power) / FullPower : 0.0f);
}

}  // namespace tallowfen
