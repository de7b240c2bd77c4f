#include "menus/BuySurePanel.h"

#include <fmt/format.h>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {

namespace {

// The shortest decimal text that reads back as the same number ("0.5", "2").
std::string ShortestDecimal(double value) {
  return fmt::format("{}", value);
}

}  // namespace

void BuySurePanel::Configure(const engine::TemplateSettings& settings) {
  ConfigureSlide(settings);
  textNode_ = settings.NodeRef("text");
  descTextNode_ = settings.NodeRef("descText");
}

void BuySurePanel::Awake() {
  text = Widget<engine::Text>(textNode_);
  descText = Widget<engine::Text>(descTextNode_);
  SlidePanel::Awake();
}

std::string BuySurePanel::QuestionText(const BuyData& buy) {
  // The price in the game's orange; the question marks are full width.
  if (buy.BuyType == 1)
    return "Do you want to buy arrows with <color=#ffa300ff>" + std::to_string(buy.price) +
           "</color> coins for this round\xEF\xBC\x9F";
  return "Do you want to buy 1 Bow sight with <color=#ffa300ff>" + std::to_string(buy.price) +
         "</color> coins\xEF\xBC\x9F";
}

std::string BuySurePanel::FunctionText(const BuyData& buy) {
  if (buy.BuyType == 1) return "Function : Wind - " + ShortestDecimal(GameData::GetInstance().arrowData[buy.id].Defend);
  return "Function : The score = 10";
}

int BuySurePanel::ShotsLeft() {
  const GameConfig& round = GameConfig::GetInstance();
  return round.HitNum + round.HitNumPlayer1;
}

void BuySurePanel::Start() {
  openedWithShotsLeft_ = ShotsLeft();
  if (engine::Text* t = text.Get()) t->text = QuestionText(data);
  if (engine::Text* t = descText.Get()) t->text = FunctionText(data);
}

void BuySurePanel::Update() {
  // Every shot or time-out takes one off a side's shots: the turn the question was asked in is
  // over, and what it offered is no longer on offer.
  if (!IsClosing() && ShotsLeft() != openedWithShotsLeft_) Close();
}

void BuySurePanel::OnClickOk() {
  if (IsClosing() || ShotsLeft() != openedWithShotsLeft_) return;
  UserData& user = UserData::GetInstance();
  // The item bar opens this panel only when the purse can pay; should the purse have shrunk since,
  // the purchase is dropped rather than taking the coins below zero.
  if (user.GetCoin() < data.price) {
    engine::Log::Warn("BuySurePanel: {} coins do not pay {}; nothing bought", user.GetCoin(), data.price);
    Close();
    return;
  }
  user.AddCoin(-data.price);
  if (data.BuyType == 2) {
    user.AddMiaozhun();
  } else {
    // For this round only: the player's owned arrows stay as they are.
    GameConfig::GetInstance().DefWind = GameData::GetInstance().arrowData[data.id];
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeArrow);
  }
  OutToAct([node = GetNode()] { engine::Destroy(node); });
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GameUIRefresh);
}

void BuySurePanel::OnClickClose() { Close(); }

void BuySurePanel::OnBack() { Close(); }

void BuySurePanel::Close() {
  OutToAct([node = GetNode()] { engine::Destroy(node); });
}

}  // namespace tallowfen
