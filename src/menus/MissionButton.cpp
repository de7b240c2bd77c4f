/*
 * Drives a button through three states taken from the mission stored in UserData: a new one on
 * offer, one running, one ready to collect. InitUI works out the state and sets nodes, caption,
 * fill and clickability; Awake calls it first, and the mission messages call it again. Update
 * redraws the countdown about once a second and hands over to InitUI when the time is up. A click
 * creates a mission panel and gives it the mode and mission kind.
 */
#include "menus/MissionButton.h"

#include "core/MsgDefine.h"
#include "core/UtilFunction.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "menus/MissionPanel.h"

namespace tallowfen {

namespace {
// A handle with no live node is skipped, so one absent piece does not stop the rest from being
// drawn.
void Show(const engine::Handle<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}
}  // namespace

// Only node handles are kept here. Awake turns them into components, so this has to run first.
void MissionButton::Configure(const engine::TemplateSettings& settings) {
  CangetMission = settings.NodeRef("CangetMission");
  CangetReward = settings.NodeRef("CangetReward");
  Doing = settings.NodeRef("Doing");
  progressObj = settings.NodeRef("progressObj");
  timeNode_ = settings.NodeRef("time");
  progressNode_ = settings.NodeRef("progressImage");
  selfNode_ = settings.NodeRef("self");
  caption_ = settings.NodeRef("caption");
}

void MissionButton::Awake() {
  if (engine::Node* n = timeNode_.Get()) time = n->GetComponent<engine::Text>();
  if (engine::Node* n = progressNode_.Get()) progressImage = n->GetComponent<engine::Image>();
  // Without a "self" setting the button is looked for on this component's own node.
  engine::Node* button = selfNode_ ? selfNode_.Get() : GetNode();
  self = button ? button->GetComponent<engine::Button>() : nullptr;
  if (engine::Button* b = self.Get()) {
    // The listener holds a handle instead of `this`, so a click that outlives the component finds
    // null and does nothing.
    engine::Handle<MissionButton> me(this);
    b->onClick.AddListener([me] {
      if (MissionButton* m = me.Get()) m->OnClickMission();
    });
  }
  subscriptions_.Add(MsgDefine::Msg_GetMission, this, &MissionButton::OnMissionChanged);
  subscriptions_.Add(MsgDefine::Msg_CompleteMission, this, &MissionButton::OnMissionChanged);
  InitUI();
}

// A kind that is not configured gives 0, which would make the mission count as finished at once.
// InitUI therefore turns unknown kinds away before it compares times.
int MissionButton::MissionTime() const {
  const MissionConfig* m = GameData::GetInstance().MissionData.Find(missionType);
  return m ? m->time : 0;
}

void MissionButton::ShowTime(bool on) {
  if (engine::Text* t = time.Get()) t->GetNode()->SetActive(on);
  Show(caption_, !on);
}

// The text counts down while the fill grows: with a total of 600 and 150 elapsed, timeOffset is
// 450 and the fill 0.25. The test on total keeps a zero length from being divided by.
void MissionButton::ShowRemaining(int elapsed) {
  const int total = MissionTime();
  timeOffset = total - elapsed;
  if (engine::Text* t = time.Get()) t->text = UtilFunction::ConvertToTimeStr(timeOffset);
  ShowTime(true);
  if (engine::Image* fill = progressImage.Get()) fill->SetFillAmount(total > 0 ? static_cast<float>(elapsed) / total : 1.0f);
}

// Works from the stored mission, not from what the button showed before, so it can be called again
// at any time. Each of the three branches sets all the nodes, the fill, `complete` and the button,
// because nothing resets them in between.
void MissionButton::InitUI() {
  UserData& user = UserData::GetInstance();
  missionType = user.GetLastMissionType();
  lastTime = user.GetLastMissionTime();
  engine::Button* button = self.Get();
  if (missionType != 0 && !GameData::GetInstance().MissionData.contains(missionType)) {
    // A kind this configuration does not know can never finish: offer a new mission instead.
    engine::Log::Warn("mission kind {} is not in the configuration; offering a new one", missionType);
    missionType = 0;
  }
  if (missionType == 0) {
    Show(CangetMission, true);
    Show(CangetReward, false);
    Show(Doing, false);
    complete = false;
    if (button) button->SetInteractable(true);
    ShowTime(false);
    Show(progressObj, true);
    if (engine::Image* fill = progressImage.Get()) fill->SetFillAmount(1.0f);
    return;
  }
  const int elapsed = UserData::GetInstance().MissionElapsed();
  // Strictly less: with a length of 600, an elapsed 599 is still running and 600 is complete.
  // Update's test for nothing remaining switches at the same point.
  if (elapsed < MissionTime()) {
    Show(CangetMission, false);
    Show(CangetReward, false);
    Show(Doing, true);
    Show(progressObj, true);
    ShowRemaining(elapsed);
    complete = false;
    if (button) button->SetInteractable(false);
    return;
  }
  Show(CangetMission, false);
  Show(CangetReward, true);
  Show(Doing, false);
  if (engine::Text* t = time.Get()) t->text = "COMPLETE";
  ShowTime(true);
  complete = true;
  if (button) button->SetInteractable(true);
  Show(progressObj, true);
  if (engine::Image* fill = progressImage.Get()) fill->SetFillAmount(1.0f);
}

void MissionButton::Update() {
  // Unscaled time keeps the countdown moving when the game's time scale is slowed or zero.
  counter += engine::Runtime::Current().GetTime().UnscaledDeltaTime();
  if (counter < 1.0f) return;
  // Dropping the part beyond one second causes no drift, since the elapsed time is read afresh
  // from UserData and not summed here.
  counter = 0.0f;
  if (missionType == 0 || complete) return;
  const int elapsed = UserData::GetInstance().MissionElapsed();
  if (MissionTime() - elapsed <= 0)
    InitUI();
  else
    ShowRemaining(elapsed);
}

void MissionButton::OnClickMission() {
  UserData& user = UserData::GetInstance();
  int kind = 0, mode = 0;
  if (user.GetLastMissionType() == 0) {
    kind = user.RandMission();
    mode = MissionPanel::ModeOffer;
  } else {
    // A running mission is not for collecting yet (the button is off then, this is the guard).
    if (!user.IsLastMissionComplete()) return;
    kind = missionType;
    mode = MissionPanel::ModeCollect;
  }
  // The panel goes under the grandparent, outside the button's own container, or under the parent
  // when there is no grandparent.
  engine::Node* parent = GetNode()->Parent() ? GetNode()->Parent()->Parent() : nullptr;
  if (!parent) parent = GetNode()->Parent();
  engine::Node* node = engine::Resources::Instantiate(engine::Resources::Load("prefab/ui/missionPanel"), parent);
  if (!node) {
    engine::Log::Error("no mission panel \"prefab/ui/missionPanel\"");
    return;
  }
  // MissionPanel writes its card in Start, so both fields must be set before that runs. Set later,
  // the card would show its defaults, an offer of mission 1.
  if (MissionPanel* panel = node->GetComponent<MissionPanel>()) {
    panel->mode = mode;
    panel->curIndex = kind;
  }
}

}  // namespace tallowfen
