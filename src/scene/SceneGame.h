#pragma once
// The controller of the one scene the whole game runs in. Menus and rounds are views loaded into
// it: it shows the loading panel on "Msg_GoTo", builds the view that finished loading on
// "Msg_LoadDone", builds and tears down a round's scenery, target, hands, arrows, hero and HUD,
// retries a round in place and opens the end-of-round panels.
//
// The class is split by concern over several files:
//   SceneGame.cpp        creation and removal, managers, message handlers, focus
//   SceneGameViews.cpp   views, cameras, loading panel, the tutorial's start
//   SceneGameRound.cpp   building and removing a round's objects, retries
//   SceneGamePanels.cpp  the HUD, the stage information and the end-of-round panels
//   SceneGameLoop.cpp    the frame loop, touch input and the entrance into the shooting view
//   SceneGameShot.cpp    the shot sequence, wind, the next shot, the PVP turns

#include <any>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "camera/ShotScene.h"
#include "core/MsgSubscription.h"
#include "engine/PerRuntime.h"
#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Tween.h"
#include "scene/RoundWatch.h"
#include "screens/SceneBase.h"

namespace tallowfen {

class Breath;

class SceneGame : public SceneBase, public ShotScene {
 public:
  // Makes the type available to templates under the name "SceneGame".
  static void RegisterType();
  // The controller of the running scene, or null.
  static SceneGame* Current();

  // Scene data: "StartCamera", "ShootCamera", "SightCamera", "UIRoot" (node references).
  void Configure(const engine::TemplateSettings& settings);

  // ---- cameras (scene data) and their positions when the scene started ---------------------------
  engine::Handle<engine::Node> StartCamera;  // menus and the hero's stand
  engine::Handle<engine::Node> ShootCamera;  // the shooting view; carries the arrow camera
  engine::Handle<engine::Node> SightCamera;  // world map and PVP screen; carries Aroud
  glm::vec3 StartPos{0.0f};
  glm::vec3 ShootPos{0.0f};
  glm::vec3 SightPos{0.0f};
  // The aiming backdrop every aiming ray hits (layer "Water"); its front lies in the target face's plane.
  engine::Handle<engine::Node> Water;
  // The zoom of the shooting camera while drawing; null when none runs.
  engine::TweenPtr CameraViewTween;

  // ---- UI ------------------------------------------------------------------------------------------
  engine::Handle<engine::Node> UIRoot;
  engine::Handle<engine::Node> loadingPanel;  // the child "loadingPanel" of UIRoot
  engine::Handle<engine::Node> startPanel;
  engine::Handle<engine::Node> shopPanel;
  engine::Handle<engine::Node> pvpPanel;
  engine::Handle<engine::Node> bigMapPanel;
  engine::Handle<engine::Node> stageInfoPanel;
  engine::Handle<engine::Node> gamePanel;  // the round's HUD
  engine::Handle<engine::Node> winPanel;
  engine::Handle<engine::Node> losePanel;
  engine::Handle<engine::Node> pausePanel;

  // ---- the round's objects -------------------------------------------------------------------------
  engine::Handle<engine::Node> Hero;  // the standing hero model
  engine::Handle<engine::Animator> HeroAnimator;
  engine::Handle<engine::Node> handRoot;  // the player's hand
  engine::Handle<Breath> hand;
  engine::Handle<engine::Node> handRootPlayer1;  // the PVP opponent's hand
  engine::Handle<Breath> handPlayer1;
  engine::Handle<engine::Node> cj;  // the scenery of the round or view
  // Every arrow created in the round, in creation order; landed arrows stay in it.
  std::vector<engine::Handle<engine::Node>> arrows;
  engine::Handle<engine::Node> JianBa;  // the target

  // ---- round and touch state -----------------------------------------------------------------------
  bool isInitedGame = false;  // the round's objects exist
  bool ruchang = false;       // the shooting view has been entered for this round
  bool canRuchang = false;    // a touch may enter the shooting view
  bool canOp = true;          // the player may start a shot
  float errLimite = 0.5f;     // minimum drawing time, seconds, for a release to shoot
  float count = 0.0f;         // drawing time counted so far
  bool timeOut = false;       // the PVP shot timer ran out for the player
  bool validTouch = false;    // a draw is in progress
  glm::vec2 curTouchPos{-999.0f, -999.0f};   // the drag's anchor, screen pixels
  glm::vec2 curTouchPos2{-999.0f, -999.0f};  // the latest touch sample
  // The tutorial has not been finished (preference "PlayerGuide" is not 1), read on creation.
  static engine::PerRuntime<bool> isGuide;

  // ---- what the arrow and the arrow camera reach (ShotScene) ----------------------------------
  engine::Node* GetShootCamera() const override { return ShootCamera.Get(); }
  engine::Node* GetJianBa() const override { return JianBa.Get(); }
  glm::vec3 GetHandArrowPos(int side) const override;
  void ShowHand(int side) override;
  void HideHero() override;

  // ---- views (SceneGameViews.cpp) ------------------------------------------------------------------
  void OnGoTo(const std::any& data);
  void OnLoadOver();
  void InitStartView();
  void InitMapView();
  void InitShopView();
  void InitPvpView();
  void InitPauseView();
  void ResetCameraPos();
  void SightCameraPos();
  engine::Routine DelayRemoveLoading();
  engine::Routine GotoGuide();
  // The view names the loader is showing or loading ("" before it exists).
  static std::string CurView();

  // ---- the round (SceneGameRound.cpp) --------------------------------------------------------------
  void InitGame();
  void InitGamePVP();
  void SetCJ();
  void SetCJ(const std::string& path);
  void ChangeMap(const std::any& data);
  void UnloadCJ();
  void SetJianBa();
  void SetJianBaAnim();
  // Stands the aiming backdrop's front in the plane of the target's face.
  void PlaceWater();
  void UnloadJianBa();
  void SetHand();
  void UnloadHand();
  void SetMan();
  void UnloadMan();
  void SetArrow();
  void SetArrowPlayer1();
  void ChangeArrow();
  void DestroyLastArrow();
  void UnloadArrow();
  void UnloadGame();
  void ReTry();
  void ReTryPVP();
  void OnChangeHero();

  // ---- panels (SceneGamePanels.cpp) ----------------------------------------------------------------
  void SetUI();
  void RetryUI();
  void UnloadUI();
  void ShowWinPanel();
  void ShowWinPanelSp();
  void ShowLosePanel();
  void ShowPvpOver();
  void ShowComment();
  void ShowVideo();

  // ---- frame loop and touch (SceneGameLoop.cpp) ----------------------------------------------------
  void Ruchang();
  bool TouchBegan() const;
  bool TouchPressed() const;
  bool TouchReleased() const;
  bool TouchOverUI() const;
  // The press that drew has gone without a release (cancelled, or nothing is down any more).
  bool TouchLost() const;
  // Ends a draw without a shot: the hand idle, the zoom and the HUD back, the touch reset.
  void CallOffDraw();
  void SetStartTouchPos();
  void ResetStartTouchPos();
  void ResetStartTouchPosOutRange();
  void GetCurTouchPos();
  // One pressed frame of a draw: the drag turns the hand like a joystick, within its limits.
  void Aim();
  // An aim angle (0 … 360 notation) kept within `below` degrees one way and `above` the other.
  static float ClampAimAngle(float angle, float below, float above);

  // ---- the shot (SceneGameShot.cpp) ----------------------------------------------------------------
  void OnReady();
  void OnReadyPVP();
  void StartManAnimate();
  void ContinueGame();
  void Player1ToShoot();
  void CalWind();
  void SendDir();
  // PVP: shows the HUD's turn banner, which starts the turn when it hides.
  void ShowTurnText();
  engine::Routine Shoot();
  engine::Routine Player1ShootCase(float a, float b);
  engine::Routine PlayerShoot();
  // Where the sight's line from the shooting camera meets the aiming backdrop, before the wind;
  // the line's far end (100 units out) when it meets nothing. The backdrop is first stood in the
  // target face's plane; SightPoint reads it as it stands and moves nothing.
  glm::vec3 AimPoint();
  glm::vec3 SightPoint() const;

  // What observers read (the built-in player, the monkey, the run's summary): RoundWatch.
  const RoundWatch& Watch() const { return watch_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  friend class RoundWatch;

  // A template from the view cache, else loaded at once (a view built before its load).
  static engine::ResourcePtr Template(const std::string& path);
  // An instance of path attached to the scene keeping the template's transform as its world
  // transform; null (and nothing created) when the path is no template.
  engine::Node* CreateInScene(const std::string& path);
  // An instance of path under UIRoot at sibling index (-1: last), shown or hidden.
  engine::Node* CreatePanel(const std::string& path, int index, bool active);
  static void DestroyNode(engine::Handle<engine::Node>& node);
  void CreateHero();
  // Goes to SceneHooks::startLevel's round (once); false (with a log line) when there is no such level.
  bool StartPlayTest();
  // Goes to SceneHooks::startPvp's duel (once, through SceneHooks::bookDuel); false when there is none to go to.
  bool StartDuelPlayTest();
  engine::Routine EnterPlayTest();
  void SetAroudEnabled(bool enabled);
  // A touch starts a draw: the hand draws, the HUD steps aside, the camera zooms in.
  void StartDraw();
  // Stops the drawing zoom; wide: back to the normal field of view.
  void StopZoom(bool wide);
  // The player lets go: the aim point goes out and the shot routine starts.
  void Release();
  // The round is over: its panel, and the run's counters.
  void EndRound();

  // Runs the sign-in week's day test when the local date changes while the game runs.
  void WatchTheDate();
  float dateCheck_ = 0.0f;
  int date_ = 0;  // the local date last looked at, yyyymmdd; 0 before the first look

  // A view is loading (from "Msg_GoTo", or the loader's first view, until "Msg_LoadDone").
  bool loadInFlight_ = true;
  // The round was asked for by SceneHooks::startLevel: it skips the tutorial and the stage information and
  // enters the shooting view as soon as it is built.
  bool playTest_ = false;
  // PVP: this turn's banner has gone ("Msg_Player1Shoot"); until then nobody shoots, so a
  // release made while the banner is up cannot be followed by a second one in the same turn.
  bool turnStarted_ = false;
  // The run so far.
  int shotCount_ = 0;   // releases of either side
  int roundCount_ = 0;  // rounds played to their end
  int lastScore_ = 0;   // the last finished round's score (its total on a loss)
  bool lastWon_ = false;
  int duelCount_ = 0;   // duels played to their result (counted in roundCount_ too)
  int duelsWon_ = 0;    // of which won or drawn
  RoundWatch watch_{*this};
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
