#pragma once
// What the three kinds of target (Jianba, AnimalJianba, SpecialJianba) share: where a target of
// the round stands, its backstop wall, the ring flash, the hit sounds and the handlers of the
// messages they all answer.

#include <any>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/MsgDefine.h"
#include "core/MsgSubscription.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace tallowfen {

struct JianbaParts {
  static constexpr const char* WallPath = "prefab/wall/wall";
  // The tag of the face's collider that the arrow scores against.
  static constexpr const char* Tag = "jianba";
  static constexpr const char* ShanPrefix = "shan_";
  // How long a ring flash shows, in real seconds: slow motion must not stretch it.
  static constexpr float BlinkTime = 0.9f;

  // The round's target distance (the duel's in PVP) and sideways offset (none in PVP).
  static float Distance();
  static float LateralX();
  // Depth of a target of the round: distance - PreLen.
  static float Depth();

  // The backstop for a target standing at depth z: beside the target rather than under it, so a
  // target that falls over does not tip its wall; null when the template cannot be had.
  static engine::Node* SetWall(engine::Node* target, float z);

  // Lights "shan_<ring>" under shan and returns it, for the target to hide after BlinkTime; a
  // miss lights nothing.
  static engine::Node* ShowFlash(const engine::Component& owner, engine::Node* shan, int ring);
  // Hides the flash after BlinkTime, unless it has gone by then.
  static engine::Routine DelayHide(engine::Handle<engine::Node> node);

  // The bull's-eye: the target's own clip; rings 9 and 10: "great", both only with effects on.
  static void PlayPerfect(engine::AudioSource* source);
  static void PlayGreat(engine::AudioSource* source);

  // The target's sound source with looping off, or null.
  static engine::AudioSource* TakeSource(engine::Node* target);

  // Payloads of "Msg_JianbaBlink" and "Msg_EnableJianbaMove"; empty (with a warning) when the
  // payload has another type.
  static std::optional<int> RingOf(const std::any& data);
  static std::optional<bool> FlagOf(const std::any& data);

  // The handlers behind every kind's OnJianbaBlink and OnJianbaMoveEnable. Blink lights the
  // ring's flash under shan and has owner hide it after BlinkTime; a payload of another type
  // changes nothing.
  static void Blink(engine::Component& owner, engine::Node* shan, const std::any& data);
  static void MoveEnable(bool& yidong, const std::any& data);

  // Subscribes the target to the messages every kind answers: "Msg_JianbaPerfect",
  // "Msg_JianbaGreate" and "Msg_JianbaBlink". Each kind adds the one of its own.
  template <typename Target>
  static void Listen(MsgSubscriptions& subscriptions, Target* target) {
    subscriptions.Add(MsgDefine::Msg_JianbaPerfect, target, &Target::OnJianbaPerfect);
    subscriptions.Add(MsgDefine::Msg_JianbaGreate, target, &Target::OnJianbaGreate);
    subscriptions.Add(MsgDefine::Msg_JianbaBlink, target, &Target::OnJianbaBlink);
  }
};

}  // namespace tallowfen
