// The frame loop of the scene: building the round when the round state asks for it, the
// entrance into the shooting view, and in it the draw, the aim and the release by touch.
#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "core/TipInfo.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"
#include "scene/Breath.h"
#include "scene/ShotRules.h"
#include "scene/SceneGame.h"
#include "screens/TipsManager.h"

namespace tallowfen {
namespace {

// Runs the scene frame by frame as a chain of gates in Update: build the round, enter the shooting
// view, then draw, aim and release. A press sets the drag's anchor, each held frame adds drawing
// time and turns the hand by the drag, and letting go either shoots or calls the draw off. The
// mouse and the first touch are tested side by side, so one path serves both. isInitedGame,
// ruchang, canOp and validTouch decide how far a frame gets. A draw must end with
// ResetStartTouchPos, or the next press sets no anchor.
engine::Input& In() { return engine::Runtime::Current().GetInput(); }

bool FirstTouchIs(engine::TouchPhase phase) { return In().TouchCount() > 0 && In().GetTouch(0).phase == phase; }

void Send(const char* id, bool flag) { MSGCenter::GetInstance().RunListener(id, std::any(flag)); }

}  // namespace

void SceneGame::Update() {
  WatchTheDate();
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
  if (timeOut && validTouch) {
    // The PVP shot timer has already booked the shot as a miss (and taken the player's turn, so
    // this runs whatever canOp says): the draw in progress is called off.
    if (Breath* h = hand.Get()) h->Idle();
    StopZoom(true);
    ResetStartTouchPos();
    Send(MsgDefine::Msg_EnableCircle, false);
    return;
  }
  // In a duel only the player's turn takes touches, and only once its banner has gone.
  if (!canOp || (round.GameMode == GameConfig::PvpMode && (round.turn == 2 || !turnStarted_))) return;
  const bool began = TouchBegan();
  if (began && TouchOverUI()) return;
  if (began && round.CanShoot()) StartDraw();
  if (!validTouch) return;
  if (TouchLost()) {
    // Focus lost, the system took the touch, the window went: the draw is called off as a tap is.
    CallOffDraw();
    return;
  }
  if (TouchPressed() && validTouch) {
    count += engine::Runtime::Current().GetTime().DeltaTime();
    GetCurTouchPos();
    Aim();
    if (count >= shot_rules::SelfRelease) {
      Release();
      ResetStartTouchPos();
      Send(MsgDefine::Msg_EnableCircle, false);
    }
  }
  if (TouchReleased() && validTouch) {
    if (count > errLimite) {
      Release();
      ResetStartTouchPos();
      Send(MsgDefine::Msg_EnableCircle, false);
    } else {
      // Too short to be a shot.
      CallOffDraw();
    }
  }
}

void SceneGame::CallOffDraw() {
  // The HUD comes back, the hand rests, the zoom goes back, the touch is forgotten.
  Send(MsgDefine::Msg_EnableBlank, true);
  if (Breath* h = hand.Get()) h->Idle();
  StopZoom(true);
  ResetStartTouchPos();
  Send(MsgDefine::Msg_EnableCircle, false);
}

void SceneGame::StartDraw() {
  SetStartTouchPos();
  if (Breath* h = hand.Get()) {
    h->Ctrl(true);
    h->LaKai();
  }
  Send(MsgDefine::Msg_EnableBlank, false);
  Send(MsgDefine::Msg_EnableCircle, true);
  StopZoom(false);
  engine::Node* cameraNode = ShootCamera.Get();
  engine::Camera* camera = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  engine::Handle<engine::Camera> cam(camera);
  CameraViewTween = engine::Tweens::To<float>(
      [cam] { return cam ? cam.Get()->fieldOfView : shot_rules::FieldOfView; },
      [cam](const float& v) {
        if (cam) cam.Get()->fieldOfView = v;
      },
      shot_rules::DrawFieldOfView, shot_rules::ZoomSeconds, cameraNode);
  CameraViewTween->OnComplete([this] { CameraViewTween.reset(); });
}

void SceneGame::StopZoom(bool wide) {
  if (CameraViewTween) CameraViewTween->Kill();
  CameraViewTween.reset();
  if (!wide) return;
  if (engine::Node* n = ShootCamera.Get())
    if (auto* camera = n->GetComponent<engine::Camera>()) camera->fieldOfView = shot_rules::FieldOfView;
}

// Leaves the drag state alone: callers clear it afterwards with ResetStartTouchPos.
void SceneGame::Release() {
  SendDir();
  StartRoutine(Shoot());
}

bool SceneGame::TouchBegan() const {
  return In().GetMouseButtonDown(0) || FirstTouchIs(engine::TouchPhase::Began);
}

bool SceneGame::TouchPressed() const { return In().GetMouseButton(0) || FirstTouchIs(engine::TouchPhase::Moved); }

bool SceneGame::TouchReleased() const {
  return In().GetMouseButtonUp(0) || FirstTouchIs(engine::TouchPhase::Ended);
}

bool SceneGame::TouchLost() const {
  // The mouse is touch 0 too: a cancelled press shows as the first touch cancelled, and nothing
  // left down without a release means the same.
  if (FirstTouchIs(engine::TouchPhase::Canceled)) return true;
  return In().TouchCount() == 0 && !In().GetMouseButton(0) && !In().GetMouseButtonUp(0);
}

bool SceneGame::TouchOverUI() const {
  if (In().GetMouseButtonDown(0)) return In().IsPointerOverUI(-1);
  if (In().TouchCount() > 0) return In().IsPointerOverUI(In().GetTouch(0).fingerId);
  return In().IsPointerOverUI(-1);
}

void SceneGame::SetStartTouchPos() {
  const glm::vec2 none(-999.0f, -999.0f);
  // (-999, -999) stands for "no anchor". When mouse and touch report the same press, the mouse
  // sets the anchor and the touch test below then fails.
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
    // A draw of keys or pad measures its direction from the new anchor too.
    In().AnchorAimPointer(curTouchPos);
  }
  if (FirstTouchIs(engine::TouchPhase::Moved)) {
    curTouchPos = In().GetTouch(0).position;
    validTouch = true;
  }
}

void SceneGame::GetCurTouchPos() {
  // A finger is no mouse: it moves no mouse position.
  curTouchPos2 = In().GetMouseButton(0) || In().TouchCount() == 0 ? In().MousePosition() : In().GetTouch(0).position;
}

void SceneGame::Aim() {
  engine::Node* node = handRoot.Get();
  if (!node) return;
  const glm::vec2 d = curTouchPos2 - curTouchPos;
  const float length = glm::length(d);
  if (length <= 0.0f) return;
  // Like a joystick: the hand turns while the finger is away from the anchor, faster the farther.
  const glm::vec3 axis = glm::normalize(glm::vec3(-d.y, d.x, 0.0f));
  const float rate = shot_rules::AimRate(length, GameConfig::GetInstance().handSpeed);
  const float dt = engine::Runtime::Current().GetTime().DeltaTime();
  const glm::vec3 old = node->LocalEulerAngles();
  const glm::vec3 turned = old + axis * dt * rate;
  const float e = ClampAimAngle(turned.x, 4.0f, 4.0f);
  const float f = ClampAimAngle(turned.y, 9.0f, 5.0f);
  if (e != turned.x || f != turned.y) ResetStartTouchPosOutRange();
  node->SetLocalEulerAngles(glm::vec3(e, f, old.z));
}

// With below 9 and above 5: 7 becomes 5, 345 becomes 351, 355 stays, and -12 (a turn that went
// under 0 in this frame) becomes -9.
float SceneGame::ClampAimAngle(float angle, float below, float above) {
  // Angles come in the node's 0 … 360 notation: just under 360 is a small turn the other way.
  if (angle < -below) return -below;
  if (angle > 180.0f && angle < 360.0f - below) return 360.0f - below;
  if (angle > above && angle < 180.0f) return above;
  return angle;
}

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
    ShowTurnText();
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
