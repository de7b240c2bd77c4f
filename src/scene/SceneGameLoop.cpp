// The frame loop of the scene: building the round when the round state asks for it, and the
// entrance into the shooting view; touch input and aiming.
#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "core/TipInfo.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"
#include "scene/Breath.h"
#include "scene/SceneGame.h"
#include "screens/TipsManager.h"

namespace tallowfen {
namespace {

engine::Input& In() { return engine::Runtime::Current().GetInput(); }

bool FirstTouchIs(engine::TouchPhase phase) { return In().TouchCount() > 0 && In().GetTouch(0).phase == phase; }

}  // namespace

void SceneGame::Update() {
  GameConfig& round = GameConfig::GetInstance();
  if (!isInitedGame) {
    if (round.StartInitGame) {
      if (round.GameMode == GameConfig::PvpMode)
        InitGamePVP();
      else
        InitGame();
    }
    return;
  }
  if (!ruchang) {
    if (round.GameMode != GameConfig::SingleMode || (canRuchang && TouchBegan())) Ruchang();
    return;
  }
  // The shooting view's draw, aim and release come with the shot sequence.
}

bool SceneGame::TouchBegan() const {
  return In().GetMouseButtonDown(0) || FirstTouchIs(engine::TouchPhase::Began);
}

bool SceneGame::TouchPressed() const { return In().GetMouseButton(0) || FirstTouchIs(engine::TouchPhase::Moved); }

bool SceneGame::TouchReleased() const {
  return In().GetMouseButtonUp(0) || FirstTouchIs(engine::TouchPhase::Ended);
}

bool SceneGame::TouchOverUI() const { return In().IsPointerOverUI(-1); }

void SceneGame::SetStartTouchPos() {
  const glm::vec2 none(-999.0f, -999.0f);
  if (In().GetMouseButtonDown(0) && curTouchPos == none) {
    curTouchPos = In().MousePosition();
    validTouch = true;
    count = 0.0f;
  }
  if (FirstTouchIs(engine::TouchPhase::Began) && curTouchPos == none) {
    curTouchPos = In().GetTouch(0).position;
    validTouch = true;
    count = 0.0f;
  }
}

void SceneGame::ResetStartTouchPos() {
  validTouch = false;
  curTouchPos = glm::vec2(-999.0f, -999.0f);
  curTouchPos2 = glm::vec2(-999.0f, -999.0f);
  count = 0.0f;
}

void SceneGame::ResetStartTouchPosOutRange() {
  if (In().GetMouseButton(0)) {
    curTouchPos = In().MousePosition();
    validTouch = true;
  }
  if (FirstTouchIs(engine::TouchPhase::Moved)) {
    curTouchPos = In().GetTouch(0).position;
    validTouch = true;
  }
}

void SceneGame::GetCurTouchPos() { curTouchPos2 = In().MousePosition(); }

void SceneGame::Aim() {}

void SceneGame::Ruchang() {
  GameConfig& round = GameConfig::GetInstance();
  MSGCenter& msg = MSGCenter::GetInstance();
  if (engine::Node* hud = gamePanel.Get()) hud->SetActive(true);
  if (engine::Node* hero = Hero.Get()) hero->SetActive(false);
  if (engine::Node* n = StartCamera.Get()) n->SetActive(false);
  if (engine::Node* n = ShootCamera.Get()) n->SetActive(true);
  const bool single = round.GameMode == GameConfig::SingleMode;
  if (single) {
    if (engine::Node* h = handRoot.Get()) h->SetActive(true);
  } else {
    const bool mine = round.turn == 1;
    if (engine::Node* h = handRoot.Get()) h->SetActive(mine);
    if (engine::Node* h = handRootPlayer1.Get()) h->SetActive(!mine);
    if (engine::Node* n = ShootCamera.Get()) n->SetLocalEulerAngles(mine ? glm::vec3(0.0f) : glm::vec3(0.0f, -40.0f, 0.0f));
  }
  PlaceWater();
  CalWind();
  ruchang = true;
  if (single) {
    if (round.config.Tip && !round.config.Tip->empty()) TipsManager::GetInstance().PushTip(TipInfo(*round.config.Tip, 1));
    msg.RunListener(MsgDefine::Msg_DetecGuide);
  }
  if (round.BowRangeEnough) {
    msg.RunListener(MsgDefine::Msg_EnableBlank, std::any(true));
    msg.RunListener(MsgDefine::Msg_EnableBuff, std::any(true));
  } else {
    CreatePanel("prefab/ui/bowRangePanel", -1, true);
  }
}

}  // namespace tallowfen
