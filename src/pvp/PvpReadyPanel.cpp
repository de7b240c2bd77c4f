/*
 * Lets the player pick a stage and pay for a match. curIndex is the stage shown and config the
 * copy InitUI takes of its settings; the arrows change curIndex and call InitUI again to redraw.
 * Play passes config to BookMatch, which charges the fee and fills GameConfig, and then either
 * asks the menu for the matching layer or puts up the shortage prompt.
 */
#include "pvp/PvpReadyPanel.h"

#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"
#include "hud/UiHooks.h"

namespace tallowfen {

void PvpReadyPanel::Configure(const engine::TemplateSettings& settings) {
  titleNode_ = settings.NodeRef("Title");
  feeNode_ = settings.NodeRef("fee");
  awardNode_ = settings.NodeRef("award");
  onlineNode_ = settings.NodeRef("online");
  left_ = settings.NodeRef("LeftBtn");
  right_ = settings.NodeRef("RightBtn");
  play_ = settings.NodeRef("PlayBtn");
}

void PvpReadyPanel::Awake() {
  Title = ui::Widget<engine::Text>(titleNode_);
  fee = ui::Widget<engine::Text>(feeNode_);
  award = ui::Widget<engine::Text>(awardNode_);
  online = ui::Widget<engine::Text>(onlineNode_);
  ui::OnClick(left_.Get(), this, &PvpReadyPanel::OnClickLeft);
  ui::OnClick(right_.Get(), this, &PvpReadyPanel::OnClickRight);
  ui::OnClick(play_.Get(), this, &PvpReadyPanel::OnClickPlay);
}

void PvpReadyPanel::Start() { InitUI(); }

void PvpReadyPanel::InitUI() {
  const GameData& data = GameData::GetInstance();
  if (const PvpLevelConfig* stage = data.pvpData.Find(curIndex))
    config = *stage;
  else
    engine::Log::Error("PvpReadyPanel: the configuration has no PVP stage {}", curIndex);
  ui::SetText(Title, config.name);
  ui::SetText(fee, std::to_string(config.Fee));
  ui::SetText(award, std::to_string(2 * config.Fee));
  // Drawn anew by each InitUI, so the figure is rolled again with every turn of the carousel.
  ui::SetText(online, std::to_string(engine::Runtime::Current().GetRandom().Range(OnlineMin, OnlineEnd)));
}

void PvpReadyPanel::OnClickRight() {
  // Wraps around: 1, 2, 3, 4, then 1 again.
  curIndex = curIndex >= StageCount ? 1 : curIndex + 1;
  InitUI();
}

void PvpReadyPanel::OnClickLeft() {
  curIndex = curIndex <= 1 ? StageCount : curIndex - 1;
  InitUI();
}

// Kinds 1 and 2 have templates of their own and kind 4 gets no path; other kinds go into the name,
// so 5 gives jianba_sp_5.
std::string PvpReadyPanel::TargetPath(int jianbaMode) {
  if (jianbaMode == 1) return "prefab/jianba/jianba_guding_1";
  if (jianbaMode == 2) return "prefab/jianba/jianba_yidong_1";
  if (jianbaMode == 4) return "";
  return "prefab/jianba/jianba_sp_" + std::to_string(jianbaMode);
}

bool PvpReadyPanel::BookMatch(const PvpLevelConfig& stage) {
  UserData& user = UserData::GetInstance();
  // Checked before anything is written, so a refusal leaves both the purse and the round
  // untouched. A purse exactly equal to the fee is enough.
  if (user.GetCoin() < stage.Fee) return false;
  GameConfig& round = GameConfig::GetInstance();
  round.pvpConfig = stage;
  user.AddCoin(-stage.Fee);
  round.JianBa = TargetPath(stage.JianbaMode);
  round.RandomBulls();
  return true;
}

void PvpReadyPanel::OnClickPlay() {
  if (config.id == 0) return;  // no stage to play (logged when the carousel was filled)
  if (!BookMatch(config)) {
    // The prompt goes over the whole menu: under the menu's own parent, on top.
    engine::Node* host = GetNode();
    // Climbs at most three parents and stops early at a node without one.
    for (int up = 0; up < 3 && host && host->Parent(); ++up) host = host->Parent();
    if (engine::ResourcePtr prompt = engine::Resources::Load("prefab/ui/coinNotEnoughPanel"))
      if (engine::Node* panel = engine::Resources::Instantiate(prompt, host)) panel->SetAsLastSibling();
    return;
  }
  // Kept last because PvpPanel answers this message by destroying the carousel.
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ShowPvpMatch);
}

}  // namespace tallowfen
