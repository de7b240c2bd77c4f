/*
 * Answers questions about the round by reading the game scene's fields and the shared GameConfig,
 * keeping no copy of its own. Callers get the face from Current, and a later call may give a
 * different answer because the state is read afresh. Phase condenses several scene flags into one
 * value, while the other getters pass on single facts or search the scene's arrows and panels.
 */
#include "scene/RoundWatch.h"

#include "engine/Node.h"
#include "gameplay/GameConfig.h"
#include "scene/Arrow.h"
#include "scene/ShotRules.h"
#include "scene/SceneGame.h"

namespace tallowfen {

// The face belongs to the scene, so the pointer must not be kept beyond the scene's life.
const RoundWatch* RoundWatch::Current() {
  const SceneGame* scene = SceneGame::Current();
  return scene ? &scene->Watch() : nullptr;
}

// The order of the tests matters: an earlier state hides the later flags, so a draw in progress
// reports Drawing whatever canOp says.
RoundPhase RoundWatch::Phase() const {
  if (!scene_.isInitedGame) return RoundPhase::None;
  if (!scene_.ruchang) return RoundPhase::Standing;
  if (scene_.validTouch) return RoundPhase::Drawing;
  const GameConfig& round = GameConfig::GetInstance();
  // In a duel Ready needs both the player's turn and the turn's start. With turn 2, or turn 1
  // before turnStarted_ is set, the phase is Released even while canOp is true.
  const bool mine = round.GameMode == GameConfig::SingleMode || (round.turn == 1 && scene_.turnStarted_);
  return scene_.canOp && mine ? RoundPhase::Ready : RoundPhase::Released;
}

bool RoundWatch::Built() const { return scene_.isInitedGame; }
bool RoundWatch::InShootingView() const { return scene_.ruchang; }
bool RoundWatch::MayEnter() const { return scene_.canRuchang; }
bool RoundWatch::MayShoot() const { return scene_.canOp; }
bool RoundWatch::TurnStarted() const { return scene_.turnStarted_; }
int RoundWatch::Turn() const { return GameConfig::GetInstance().turn; }

bool RoundWatch::Drawing() const { return scene_.validTouch; }
glm::vec2 RoundWatch::Anchor() const { return scene_.curTouchPos; }
glm::vec2 RoundWatch::Finger() const { return scene_.curTouchPos2; }
float RoundWatch::Held() const { return scene_.count; }
// Not clamped: it falls as count grows and would go below zero if count passed SelfRelease.
float RoundWatch::DrawTimeLeft() const { return shot_rules::SelfRelease - scene_.count; }
glm::vec3 RoundWatch::SightPoint() const { return scene_.SightPoint(); }

bool RoundWatch::ArrowFlying() const {
  // Handles whose node is gone and nodes without an Arrow are skipped, so one arrow in flight is
  // enough.
  for (const auto& h : scene_.arrows)
    if (const engine::Node* n = h.Get())
      if (const auto* a = n->GetComponent<Arrow>(); a && a->Flying()) return true;
  return false;
}

engine::Node* RoundWatch::ShootingCamera() const { return scene_.ShootCamera.Get(); }
engine::Node* RoundWatch::Target() const { return scene_.JianBa.Get(); }
bool RoundWatch::Tutorial() const { return SceneGame::isGuide; }
bool RoundWatch::PlayTest() const { return scene_.playTest_; }

engine::Node* RoundWatch::Node(Screen screen) const {
  switch (screen) {
    case Screen::Loading: return scene_.loadingPanel.Get();
    case Screen::Start: return scene_.startPanel.Get();
    case Screen::Shop: return scene_.shopPanel.Get();
    case Screen::Pvp: return scene_.pvpPanel.Get();
    case Screen::BigMap: return scene_.bigMapPanel.Get();
    case Screen::StageInfo: return scene_.stageInfoPanel.Get();
    case Screen::Hud: return scene_.gamePanel.Get();
    case Screen::Win: return scene_.winPanel.Get();
    case Screen::Lose: return scene_.losePanel.Get();
    case Screen::Pause: return scene_.pausePanel.Get();
  }
  // Reached only by a value outside the listed screens; the switch has no default.
  return nullptr;
}

// A panel already asked to be destroyed may still be active for a while, so it is ruled out
// separately. Being active in the hierarchy also demands active parents.
engine::Node* RoundWatch::Shown(Screen screen) const {
  engine::Node* n = Node(screen);
  return n && n->ActiveInHierarchy() && !n->IsDestroyRequested() ? n : nullptr;
}

engine::Node* RoundWatch::UiRoot() const { return scene_.UIRoot.Get(); }
std::string RoundWatch::View() { return SceneGame::CurView(); }

int RoundWatch::Shots() const { return scene_.shotCount_; }
int RoundWatch::Rounds() const { return scene_.roundCount_; }
int RoundWatch::LastScore() const { return scene_.lastScore_; }
bool RoundWatch::LastWon() const { return scene_.lastWon_; }
int RoundWatch::Duels() const { return scene_.duelCount_; }
int RoundWatch::DuelsWon() const { return scene_.duelsWon_; }

}  // namespace tallowfen
