/*
 * Runs the aiming hand frame by frame and swaps its nocked arrow. Start records the rest angle,
 * builds the look, which also mounts an arrow, and sets the idle animation. From then on Update
 * adds the sway in mode 1 and, while isShoot is set, carries the released arrow forward. A shot
 * passes from Shoot through Release to ReturnArrow, which puts the arrow back under its holding
 * node and hides the hand. The arrow handle may be empty at any of these steps, so it is checked
 * before use.
 */
#include "scene/Breath.h"

#include "core/Settings.h"

#include <string>

#include "core/MSGCenter.h"
#include "core/MicData.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "screens/LoadingManager.h"

namespace tallowfen {
namespace {

constexpr float kArrowSpeed = 15.0f;        // units per second while it leaves the bow
constexpr float kArrowLeaveSeconds = 0.08f;  // then it is hidden and put back
constexpr float kArrowBackSeconds = 0.02f;

void PlayEffect(const char* name) {
  MSGCenter::GetInstance().RunListener(MsgDefine::PLAY_EFFECT, std::any(MicData(name, false)));
}

void PlaceAtZero(engine::Node* node) {
  node->SetLocalPosition(glm::vec3(0.0f));
  node->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  node->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

void Breath::Configure(const engine::TemplateSettings& settings) {
  zhunxingTrans = settings.NodeRef("zhunxingTrans");
  if (!zhunxingTrans) engine::Log::Error("{}: Breath has no sight node (zhunxingTrans)", settings.Source());
}

void Breath::Awake() { subscriptions_.Add(MsgDefine::Msg_ChangeArrow, this, &Breath::ChangeArrow); }

void Breath::Start() {
  myTransform = GetNode();
  // Taken before the first sway step, because ResetAngle turns the hand back to this value.
  originAngle = GetNode()->LocalEulerAngles();
  handAnim = GetNode()->GetComponent<engine::Animator>();
  _CreateAvtar();
  Idle();
  // The opponent stands beside the player's place.
  if (Mode == 2) GetNode()->SetLocalPosition(GetNode()->LocalPosition() + glm::vec3(-1.0f, 0.0f, 0.0f));
}

void Breath::Update() {
  const float dt = engine::Runtime::Current().GetTime().DeltaTime();
  if (Mode == 1) Sway(dt);
  if (isShoot) Release(dt);
}

// Turns the hand in legs: when counter is 0 a random diagonal is picked, the same step is added
// until limite seconds have passed, then counter drops to 0 for the next leg. At speed 0.5 with
// frames of 0.02 s the step is 0.01 degrees per axis, about 0.25 degrees over a leg of 0.5 s.
void Breath::Sway(float dt) {
  // Right after Ctrl(false) shortened the leg, the hand holds still until the next draw.
  if (counter >= limite) return;
  if (counter == 0.0f) {
    engine::Random& random = engine::Runtime::Current().GetRandom();
    const float sx = random.Range(-1.0f, 1.0f) > 0.0f ? 1.0f : -1.0f;
    const float sy = random.Range(-1.0f, 1.0f) > 0.0f ? 1.0f : -1.0f;
    // The leg keeps the step of its first frame.
    dir = glm::vec3(sx * speed * dt, sy * speed * dt, 0.0f);
  }
  counter += dt;
  if (dir.x != 0.0f) {
    engine::Node* node = GetNode();
    node->SetLocalEulerAngles(node->LocalEulerAngles() + dir);
  }
  if (counter >= limite) counter = 0.0f;
}

void Breath::Release(float dt) {
  shootCounter += dt;
  engine::Node* a = arrow.Get();
  // The arrow points along its negative up axis, so this moves it tip first, about 15 * 0.08 = 1.2
  // units in all.
  if (a) a->SetPosition(a->Position() - a->Up() * (kArrowSpeed * dt));
  if (shootCounter < kArrowLeaveSeconds) return;
  // Cleared before the routine starts; otherwise Update would keep calling Release and start
  // further returns.
  isShoot = false;
  shootCounter = 0.0f;
  if (a) a->SetActive(false);
  StartRoutine(ReturnArrow());
}

engine::Routine Breath::ReturnArrow() {
  co_await engine::WaitSeconds(kArrowBackSeconds);
  // Looked up after the wait, since ChangeArrow may have replaced the arrow in the meantime.
  if (engine::Node* a = arrow.Get()) {
    a->SetActive(true);
    if (engine::Node* parent = arrowParent.Get()) {
      a->SetParent(parent, false);
      PlaceAtZero(a);
    }
  }
  // The arrow's and the camera's return sequences show the hand again for the next shot.
  GetNode()->SetActive(false);
}

void Breath::Ctrl(bool drawing) {
  if (drawing) {
    limite = 1.0f;
    GameConfig& round = GameConfig::GetInstance();
    speed = static_cast<float>(round.breathLimite) * 0.01f;
    // The aim assist steadies the player's hand (the opponent's never sways anyway), and the
    // round is marked as assisted.
    if (Mode == 1 && Settings::GetInstance().AimAssist()) {
      speed *= AssistedSway;
      round.AimAssisted = true;
    }
  } else {
    limite = 0.5f;
    speed = 0.3f;
  }
}

void Breath::Idle() {
  if (engine::Animator* anim = handAnim.Get()) {
    anim->SetBool("idle", true);
    anim->SetBool("lakai", false);
    anim->SetBool("she", false);
  }
}

void Breath::LaKai() {
  engine::Animator* anim = handAnim.Get();
  if (!anim) return;
  anim->SetBool("idle", false);
  anim->SetBool("she", false);
  anim->SetBool("lakai", true);
  PlayEffect("pull");
}

void Breath::Shoot() {
  if (engine::Animator* anim = handAnim.Get()) {
    anim->SetBool("she", true);
    anim->SetBool("idle", false);
    anim->SetBool("lakai", false);
    PlayEffect("fly");
  }
  // Taken out from under the hand so that the sway no longer carries it. This runs without an
  // animator too, so the release never depends on the animation.
  if (engine::Node* a = arrow.Get()) a->SetParent(GetNode()->Parent(), true);
  isShoot = true;
}

void Breath::ResetAngle() { GetNode()->SetLocalEulerAngles(originAngle); }

glm::vec3 Breath::GetZhunxingPos() const {
  const engine::Node* sight = zhunxingTrans.Get();
  return sight ? sight->Position() : GetNode()->Position();
}

glm::vec3 Breath::GetHandArrowPos() const {
  const engine::Node* a = arrow.Get();
  return a ? a->Position() : GetNode()->Position();
}

void Breath::EquipBowArrow() { MountEquip(GetNode(), arrowParentName); }

// Finds the holding node by name below root and hangs a new arrow on it. If the node or the model
// is missing, arrow stays as it was and GetHandArrowPos falls back to the hand.
void Breath::MountEquip(engine::Node* root, const std::string& name) {
  engine::Node* parent = root ? root->FindDeep(name) : nullptr;
  if (!parent) {
    engine::Log::Warn("aiming hand \"{}\": no node \"{}\" to hold the arrow", root ? root->Name() : "", name);
    return;
  }
  arrowParent = parent;
  const GameConfig& round = GameConfig::GetInstance();
  const int kind = Mode == 2 ? round.PlayerData.EquipArrow : round.DefWind.id;
  const std::string path = "prefab/arrow/jian_" + std::to_string(kind);
  engine::Node* model = engine::Resources::Instantiate(Template(path), parent, false);
  if (!model) return;
  PlaceAtZero(model);
  arrow = model;
}

void Breath::ChangeArrow(const std::any&) {
  engine::Node* a = arrow.Get();
  if (!a) return;
  engine::Destroy(a);
  // Emptied first, so that a failed mounting does not leave the handle on the destroyed arrow.
  arrow.Reset();
  EquipBowArrow();
}

// Takes the loader's cached copy if there is one and loads the resource otherwise.
engine::ResourcePtr Breath::Template(const std::string& path) {
  if (LoadingManager* loader = LoadingManager::FindInstance())
    if (engine::ResourcePtr cached = loader->GetObject(path)) return cached;
  return engine::Resources::Load(path);
}

}  // namespace tallowfen
