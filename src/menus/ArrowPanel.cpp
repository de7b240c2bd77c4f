/*
 * Answers the shop page's questions for heroes: names and prices come from the hero table,
 * ownership and the equipped state from the user's data. Equipping ends with a message that the
 * hero changed.
 */
#include "menus/ArrowPanel.h"

#include <climits>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"

namespace tallowfen {

namespace {
const HeroConfig* Hero(int id) { return GameData::GetInstance().HeroData.Find(id); }
}  // namespace

void ArrowPanel::Configure(const engine::TemplateSettings& settings) {
  ShopModelPage::Configure(settings);
  nameNode_ = settings.NodeRef("arrowName");
}

void ArrowPanel::Awake() {
  if (engine::Node* n = nameNode_.Get()) arrowName = n->GetComponent<engine::Text>();
  // Runs after the label is resolved, so NameText already has its answer if the base asks for it.
  ShopModelPage::Awake();
}

std::string ArrowPanel::ModelPath(int item) const { return item == 1 ? "prefab/hero/nan" : "prefab/hero/nv"; }
std::string ArrowPanel::ItemName(int item) const { return Hero(item) ? Hero(item)->name : std::string(); }
// A hero missing from the table costs INT_MAX instead of zero, so it never looks free.
int ArrowPanel::ItemPrice(int item) const { return Hero(item) ? Hero(item)->price : INT_MAX; }
bool ArrowPanel::Owned(int item) const { return UserData::GetInstance().HavaOwnHero(item); }
bool ArrowPanel::Equipped(int item) const { return UserData::GetInstance().HavaEquipHero(item); }
void ArrowPanel::Unlock(int item) { UserData::GetInstance().UnlockHero(item); }
void ArrowPanel::EquipItem(int item) { UserData::GetInstance().EquipHero(item); }
void ArrowPanel::AfterEquip() { MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeHero); }

}  // namespace tallowfen
