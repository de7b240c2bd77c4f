/*
 * Builds the rack by dealing shuffled places to the boxes, then stands the rack and its wall at
 * one depth and announces the rack as the round's target. After that it reacts to hit messages:
 * OnShowBox moves the one shared effect node to the hit and starts HideBoxEff, which switches it
 * off. The wall is no child of the rack, so OnDestroy removes it.
 */
#include "targets/Jiazi.h"

#include <utility>

#include "screens/LoadingManager.h"
#include "core/MsgDefine.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {

namespace {
// Must match the number of entries in `pos`. It serves the warning only; Start bounds the dealing
// by the lists themselves.
constexpr std::size_t kPlaces = 9;
}

// Columns are 1 apart in x, rows 0.84 apart in z: 2.1, 1.26 and 0.42.
Jiazi::Jiazi()
    : pos{{-1.0f, 0.0f, 2.1f},  {0.0f, 0.0f, 2.1f},  {1.0f, 0.0f, 2.1f},
          {-1.0f, 0.0f, 1.26f}, {0.0f, 0.0f, 1.26f}, {1.0f, 0.0f, 1.26f},
          {-1.0f, 0.0f, 0.42f}, {0.0f, 0.0f, 0.42f}, {1.0f, 0.0f, 0.42f}} {}

void Jiazi::Configure(const engine::TemplateSettings& settings) {
  preLen = settings.Float("preLen", preLen);
  boxs.clear();
  // Null references are dropped here, so they use up no place on the grid.
  for (engine::Node* box : settings.NodeRefs("boxs"))
    if (box) boxs.emplace_back(box);
  if (boxs.size() > kPlaces) {
    engine::Log::Warn("{}: a rack has {} places, {} boxes given; the rest stay where they are", settings.Source(),
                      kPlaces, boxs.size());
  }
  boxeff = settings.NodeRef("boxeff");
}

void Jiazi::Reshuffle(std::vector<glm::vec3>& list) {
  engine::Random& random = engine::Runtime::Current().GetRandom();
  // The size is cast before the subtraction, so an empty list starts at -1 and makes no pass.
  // Range must exclude its upper end: with nine entries the first pass picks k from 0 to 8.
  for (int j = static_cast<int>(list.size()) - 1; j >= 0; --j) {
    const int k = random.Range(0, j + 1);
    std::swap(list[k], list[j]);
  }
}

void Jiazi::Awake() { subscriptions_.Add(MsgDefine::Msg_ShowBoxEff, this, &Jiazi::OnShowBox); }

void Jiazi::Start() {
  // The places are shuffled, not the boxes, so a rack of five boxes leaves four random gaps.
  Reshuffle(pos);
  for (std::size_t i = 0; i < boxs.size() && i < pos.size(); ++i)
    if (engine::Node* box = boxs[i].Get()) box->SetLocalPosition(pos[i]);

  GameConfig& round = GameConfig::GetInstance();
  // With a distance of 30 and preLen 16 the rack stands at z = 14.
  const glm::vec3 place(0.0f, 0.0f, static_cast<float>(round.config.JianBaDistance) - preLen);
  GetNode()->SetPosition(place);
  SetWall(place);
  Announce();
}

void Jiazi::SetWall(const glm::vec3& worldPosition) {
  // The view loader has the wall cached for the game view; a rack built elsewhere loads it.
  engine::ResourcePtr res = LoadingManager::GetInstance().GetObject(WallPath);
  if (!res) res = engine::Resources::Load(WallPath);
  if (!res) return;  // already reported by the loader
  // Beside the rack rather than under it, so that it stands upright whatever the rack's turn.
  engine::Node* made = engine::Resources::Instantiate(res, GetNode()->Parent());
  if (!made) return;
  made->SetPosition(worldPosition);
  wall = made;
}

void Jiazi::OnDestroy() {
  if (engine::Node* w = wall.Get()) engine::Destroy(w);
}

void Jiazi::OnShowBox(const std::any& data) {
  const auto* p = std::any_cast<glm::vec3>(&data);
  if (!p) {
    engine::Log::Warn("{}: payload is not a position", MsgDefine::Msg_ShowBoxEff);
    return;
  }
  engine::Node* eff = boxeff.Get();
  if (!eff) return;
  eff->SetActive(true);
  eff->SetPosition(*p);
  // A burst already under way starts over at the new place.
  if (auto* animator = eff->GetComponent<engine::Animator>(); animator && !animator->CurrentState().empty())
    animator->Play(animator->CurrentState());
  StartRoutine(HideBoxEff());
}

engine::Routine Jiazi::HideBoxEff() {
  co_await engine::WaitRealSeconds(BoxEffTime);
  if (engine::Node* eff = boxeff.Get()) eff->SetActive(false);
}

}  // namespace tallowfen
