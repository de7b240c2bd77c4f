/*
 * Runs the mission card, whose look and button follow from `mode` and `curIndex`, both set by
 * whoever creates the panel before Start fills it. An offer is taken and the card closes. A
 * collected mission is paid first; then the card slides out, is rewritten out there and slides
 * back with a new offer. `turning_` holds off both buttons during that move.
 */
#include "menus/MissionPanel.h"

#include <string>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"

namespace tallowfen {

void MissionPanel::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  buttonTxtNode_ = settings.NodeRef("ButtonTxt");
  titleNode_ = settings.NodeRef("MissionTitle");
  descNode_ = settings.NodeRef("MissionDesc");
  rewardNode_ = settings.NodeRef("MissionReward");
  for (engine::Node* n : settings.NodeRefs("pics")) pics.emplace_back(n);
}

void MissionPanel::Awake() {
  ButtonTxt = Widget<engine::Text>(buttonTxtNode_);
  MissionTitle = Widget<engine::Text>(titleNode_);
  MissionDesc = Widget<engine::Text>(descNode_);
  MissionReward = Widget<engine::Text>(rewardNode_);
  SlidePanel::Awake();
}

void MissionPanel::Fill() {
  if (engine::Text* t = ButtonTxt.Get()) t->text = mode == ModeOffer ? "START" : "COLLECT";
  // Kinds count from 1 and pictures from 0, so kind 3 shows `pics[2]`; a kind without a picture
  // hides them all.
  for (std::size_t i = 0; i < pics.size(); ++i)
    if (engine::Node* n = pics[i].Get()) n->SetActive(static_cast<int>(i) + 1 == curIndex);
  const MissionConfig* m = GameData::GetInstance().MissionData.Find(curIndex);
  if (!m) engine::Log::Warn("mission kind {} is not in the configuration", curIndex);
  if (engine::Text* t = MissionTitle.Get()) t->text = m ? m->name : std::string();
  if (engine::Text* t = MissionDesc.Get()) t->text = m ? m->desc : std::string();
  if (engine::Text* t = MissionReward.Get()) t->text = "+" + std::to_string(m ? m->reward : 0);
}

void MissionPanel::OnClickMid() {
  if (IsClosing() || turning_) return;
  UserData& user = UserData::GetInstance();
  if (mode == ModeOffer) {
    // An offer for an unknown kind cannot be taken, and the card stays open.
    if (!GameData::GetInstance().MissionData.contains(curIndex)) return;
    Close();
    user.GetMission(curIndex);
    return;
  }
  // Only the finished mission on show pays, and only once: the stored mission is cleared by
  // the payment, so a second tap (or a stale card) finds nothing to collect.
  if (user.GetLastMissionType() != curIndex || !user.IsLastMissionComplete()) {
    engine::Log::Warn("mission {} is not ready to collect", curIndex);
    Close();
    return;
  }
  // Paid before the card moves, so the reward does not depend on the animation reaching its end.
  user.CompleteMission(curIndex);
  engine::RectTransform* card = bg.Get();
  // With no card to slide, the next offer is written in place at once.
  if (!card) {
    curIndex = user.RandMission();
    mode = ModeOffer;
    Fill();
    return;
  }
  turning_ = true;
  auto seq = engine::Sequence::Create();
  auto out = engine::Tweens::AnchorPos(card, {0.0f, LeaveY}, SlideTime);
  out->SetEase(engine::Ease::OutSine);
  seq->Append(out);
  engine::Handle<MissionPanel> self(this);
  // Runs after the outward slide, so the texts change while the card is away. The handle covers a
  // panel destroyed in the meantime.
  seq->AppendCallback([self] {
    MissionPanel* panel = self.Get();
    if (!panel) return;
    panel->curIndex = UserData::GetInstance().RandMission();
    panel->mode = ModeOffer;
    panel->Fill();
  });
  seq->AppendInterval(0.1f);
  auto back = engine::Tweens::AnchorPos(card, {0.0f, RestY}, SlideTime);
  back->SetEase(engine::Ease::OutBack);
  seq->Append(back);
  seq->AppendCallback([self] {
    if (MissionPanel* panel = self.Get()) panel->turning_ = false;
  });
  seq->SetTarget(GetNode());
}

void MissionPanel::Close() {
  // The node is captured by itself, so the callback does not need the panel.
  OutToAct([node = GetNode()] { engine::Destroy(node); });
}

void MissionPanel::OnClickClose() {
  // Closing during the turn would set a second slide going on the same card.
  if (!turning_) Close();
}

void MissionPanel::OnBack() { OnClickClose(); }

}  // namespace tallowfen
