/*
 * Keeps no state of its own: what changes is the nodes, sound source or flag that a target passes
 * in. Placement is worked out from GameConfig, and the target hands its depth on to SetWall so
 * that both stand at the same z. A ring message runs from Blink through RingOf and ShowFlash to
 * DelayHide, and ends early when there is no ring to light or no node for it.
 */
#include "targets/JianbaParts.h"

#include <utility>

#include "screens/LoadingManager.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gameplay/GameConfig.h"
#include "platform/SoundManager.h"

namespace tallowfen {

float JianbaParts::Distance() {
  const GameConfig& round = GameConfig::GetInstance();
  const double d = round.GameMode == GameConfig::PvpMode ? round.pvpConfig.JianBaDistance : round.config.JianBaDistance;
  return static_cast<float>(d);
}

float JianbaParts::LateralX() {
  const GameConfig& round = GameConfig::GetInstance();
  return round.GameMode == GameConfig::PvpMode ? 0.0f : static_cast<float>(round.config.JianBaX);
}

float JianbaParts::Depth() { return Distance() - GameConfig::PreLen; }

engine::Node* JianbaParts::SetWall(engine::Node* target, float z) {
  // The view loader has the wall cached for the game view; a target built elsewhere loads it.
  engine::ResourcePtr res = LoadingManager::GetInstance().GetObject(WallPath);
  if (!res) res = engine::Resources::Load(WallPath);
  if (!res) return nullptr;  // already reported by the loader
  engine::Node* made = engine::Resources::Instantiate(res, target->Parent());
  // The wall stays at x = 0 even when LateralX shifts the target; only the depth is shared.
  if (made) made->SetPosition(glm::vec3(0.0f, 0.0f, z));
  return made;
}

engine::Node* JianbaParts::ShowFlash(const engine::Component& owner, engine::Node* shan, int ring) {
  if (ring == 0 || !shan) return nullptr;
  // Ring 9 looks for "shan_9"; a face without that node gets a warning and no flash.
  engine::Node* flash = shan->Find(ShanPrefix + std::to_string(ring));
  if (!flash) {
    engine::Log::Warn("{}: no flash {}{} under {}", owner.Name(), ShanPrefix, ring, shan->Name());
    return nullptr;
  }
  flash->SetActive(true);
  return flash;
}

engine::Routine JianbaParts::DelayHide(engine::Handle<engine::Node> node) {
  // The coroutine is a lambda without captures (its handle is copied into the frame): clang 14
  // cannot compile a coroutine that is a free or static function under -fsanitize=function with
  // coverage ("Cannot represent a difference across sections"); a member function it can.
  return [](engine::Handle<engine::Node> hidden) -> engine::Routine {
    // The handle is a parameter because a capture would live in the temporary lambda, which is
    // gone when the coroutine resumes. Unlike a raw pointer, it can tell after the wait that the
    // node no longer exists.
    co_await engine::WaitRealSeconds(BlinkTime);
    if (engine::Node* n = hidden.Get()) n->SetActive(false);
  }(std::move(node));
}

void JianbaParts::PlayPerfect(engine::AudioSource* source) {
  SoundManager& sound = SoundManager::GetInstance();
  if (!source || !sound.EffectsAudible()) return;
  // Set before each play, so a changed effects volume applies from the next hit.
  source->SetVolume(sound.EffectShare());
  source->Play();
}

void JianbaParts::PlayGreat(engine::AudioSource* source) {
  if (!source) return;
  SoundManager& sound = SoundManager::GetInstance();
  if (sound.EffectsAudible()) source->PlayOneShot(sound.GetAudioClip("great"), sound.EffectShare());
}

engine::AudioSource* JianbaParts::TakeSource(engine::Node* target) {
  auto* source = target->GetComponent<engine::AudioSource>();
  if (source) source->loop = false;
  return source;
}

std::optional<int> JianbaParts::RingOf(const std::any& data) {
  // The pointer form of any_cast gives null instead of throwing and matches the exact type, so a
  // long or an empty payload is refused. The optional keeps that case apart from ring 0, a miss.
  if (const int* ring = std::any_cast<int>(&data)) return *ring;
  engine::Log::Warn("{}: payload is not a ring", MsgDefine::Msg_JianbaBlink);
  return std::nullopt;
}

void JianbaParts::Blink(engine::Component& owner, engine::Node* shan, const std::any& data) {
  if (auto ring = RingOf(data))
    if (engine::Node* flash = ShowFlash(owner, shan, *ring)) owner.StartRoutine(DelayHide(flash));
}

void JianbaParts::MoveEnable(bool& yidong, const std::any& data) {
  // `yidong` is the target's own field, so the change takes effect the next time its Update runs.
  if (auto flag = FlagOf(data)) yidong = *flag;
}

std::optional<bool> JianbaParts::FlagOf(const std::any& data) {
  if (const bool* flag = std::any_cast<bool>(&data)) return *flag;
  engine::Log::Warn("{}: payload is not a flag", MsgDefine::Msg_EnableJianbaMove);
  return std::nullopt;
}

}  // namespace tallowfen
