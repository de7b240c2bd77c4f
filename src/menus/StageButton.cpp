/*
 * Fills one level button from the player's record and the level's config, and reports a tap as a
 * message carrying the level's id. Resolve takes the widgets once, on whichever of Awake and Init
 * comes first; Init then chooses between the closed and the open look.
 */
#include "menus/StageButton.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "engine/ui/Button.h"

namespace tallowfen {

namespace {

void Show(const engine::Handle<engine::Node>& node, bool shown) {
  if (engine::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void StageButton::Configure(const engine::TemplateSettings& settings) { settings_ = settings; }

void StageButton::Awake() { Resolve(); }

void StageButton::Resolve() {
  if (resolved_) return;
  // Marks the work as done so that a later call cannot add a second click listener, which would
  // send each tap twice.
  resolved_ = true;
  LevelTxt = settings_.Get<engine::Text>("LevelTxt");
  Unlock = settings_.NodeRef("Unlock");
  star1 = settings_.NodeRef("star1");
  star2 = settings_.NodeRef("star2");
  star3 = settings_.NodeRef("star3");
  metal = settings_.NodeRef("metal");
  normal = settings_.NodeRef("normal");
  if (settings_.Has("bonusLocked")) bonusLocked = settings_.NodeRef("bonusLocked");
  if (engine::Button* button = GetNode()->GetComponent<engine::Button>()) {
    engine::Handle<StageButton> self(this);
    button->onClick.AddListener([self] {
      if (StageButton* b = self.Get()) b->OnClickLevel();
    });
  }
}

void StageButton::Init(const LevelData& record, const LevelConfig& level) {
  // The board may fill its buttons before they have woken.
  Resolve();
  data = record;
  config = level;
  // Ids divisible by 5 are bonus levels unless 30 divides them too: 5, 10 and 25 are, 30 and 60
  // are not.
  const bool bonus = config.id % 5 == 0 && config.id % 30 != 0;
  if (bonus) Show(normal, false);
  if (engine::Text* t = LevelTxt.Get()) t->text = std::to_string(config.Level);
  // IsOpen reads `data`, so the record has to be stored before this test.
  if (!IsOpen()) {
    if (!GameData::test) Show(Unlock, false);
    Show(bonusLocked, bonus);
    return;
  }
  Show(bonusLocked, false);
  Show(Unlock, true);
  if (engine::Button* button = GetNode()->GetComponent<engine::Button>()) button->SetInteractable(true);
  Show(metal, data.Metal);
  // Stars add up: a record of 2 shows the first two and hides the third.
  Show(star1, data.Star >= 1);
  Show(star2, data.Star >= 2);
  Show(star3, data.Star >= 3);
}

void StageButton::OnClickLevel() {
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ClickStageButton, std::any(config.id));
}

}  // namespace tallowfen
