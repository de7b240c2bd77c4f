// The shot: the wind of each shot, the aim point, the release, the next shot and the PVP turns.
#include <algorithm>
#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"
#include "scene/SceneGame.h"

namespace tallowfen {

void SceneGame::StartManAnimate() { canRuchang = true; }

void SceneGame::CalWind() {
  GameConfig& round = GameConfig::GetInstance();
  const bool single = round.GameMode == GameConfig::SingleMode;
  const float wmin = static_cast<float>(single ? round.config.WindMin : round.pvpConfig.WindMin);
  const float wmax = static_cast<float>(single ? round.config.WindMax : round.pvpConfig.WindMax);
  engine::Random& random = engine::Runtime::Current().GetRandom();
  const float w = random.Range(std::min(wmin + 0.1f, 5.0f), wmax);
  round.Wind = std::min(w, 5.0f);
  round.WindDir = random.Range(0, 2);
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeWind);
}

// The rest of the shot sequence (draw, release, next shot, PVP turns) arrives with the frame
// loop's shooting half; until then a round stops at its first shot.
void SceneGame::OnReady() {}
void SceneGame::OnReadyPVP() {}
void SceneGame::ContinueGame() {}
void SceneGame::Player1ToShoot() {}
void SceneGame::SendDir() {}

engine::Routine SceneGame::Shoot() { co_return; }
engine::Routine SceneGame::Player1ShootCase(float, float) { co_return; }
engine::Routine SceneGame::PlayerShoot() { co_return; }

}  // namespace tallowfen
