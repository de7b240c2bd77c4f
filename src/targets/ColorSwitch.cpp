/*
 * Steps a colour number through 1, 2, 3 on a timer and crossfades the matching images. Update
 * counts game time while change is set and calls ChangeColor at each Period; the message handler
 * flips change. The numbers live in the runtime's global storage, so every switch reads and
 * advances the same pair. RefreshColor sets the images at once, while ChangeColor animates them
 * and plays the sound.
 */
#include "targets/ColorSwitch.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "gameplay/GameConfig.h"
#include "core/MicData.h"

namespace tallowfen {

namespace {

struct ColorSwitchColors {
  int curColor = 1;
  int lastColor = 1;
};

ColorSwitchColors& Colors() { return engine::Runtime::Current().Global<ColorSwitchColors>(); }

float GroupAlpha(const engine::Image& image) { return image.color.a; }

void SetGroupAlpha(engine::Node* node, float alpha) {
  for (engine::Graphic* g : node->GetComponentsInChildren<engine::Graphic>(true)) g->SetAlpha(alpha);
}

// The image's graphics fading together to alpha over the fade time.
engine::TweenPtr FadeGroup(engine::Image& image, float to) {
  engine::Node* node = image.GetNode();
  return engine::Tweens::Float(node, GroupAlpha(image), to, ColorSwitch::ActTime,
                               [node](float a) { SetGroupAlpha(node, a); });
}

}  // namespace

int& ColorSwitch::curColor() { return Colors().curColor; }
int& ColorSwitch::lastColor() { return Colors().lastColor; }

void ColorSwitch::Configure(const engine::TemplateSettings& settings) {
  Red = settings.Get<engine::Image>("Red");
  Yellow = settings.Get<engine::Image>("Yellow");
  Blue = settings.Get<engine::Image>("Blue");
  if (!Red || !Yellow || !Blue) engine::Log::Warn("{}: ColorSwitch needs the images Red, Yellow and Blue", settings.Source());
}

// The swap takes two steps of ActTime, 0.6 seconds together, so a ColorTime of 2 gives a period of
// 2.6 and leaves the new colour fully shown for about 2.
float ColorSwitch::Period() { return static_cast<float>(GameConfig::GetInstance().ColorTime) + 0.6f; }

engine::Image* ColorSwitch::ImageOf(int color) const {
  switch (color) {
    case 1: return Red.Get();
    case 2: return Yellow.Get();
    case 3: return Blue.Get();
    default: return nullptr;
  }
}

void ColorSwitch::Awake() {
  subscriptions_.Add(MsgDefine::Msg_EnableJianbaMove, this, &ColorSwitch::EnableChange);
}

void ColorSwitch::Start() {
  // Starting at the threshold makes the first change happen as soon as the switch is seen.
  counter = Period();
  RefreshColor();
}

void ColorSwitch::Update() {
  // The counter is kept while held: stopped at 1.0 of 2.6 seconds, it has 1.6 left when cycling
  // resumes.
  if (!change) return;
  if (counter >= Period()) {
    counter = 0.0f;
    ChangeColor();
  } else {
    counter += engine::Runtime::Current().GetTime().DeltaTime();
  }
}

void ColorSwitch::EnableChange(const std::any& data) {
  const bool* flag = std::any_cast<bool>(&data);
  if (!flag) {
    engine::Log::Warn("{}: payload is not a bool", MsgDefine::Msg_EnableJianbaMove);
    return;
  }
  change = *flag;
}

void ColorSwitch::RefreshColor() {
  for (int color = 1; color <= 3; ++color) {
    engine::Image* image = ImageOf(color);
    if (!image) continue;
    // Running tweens go first, or they would keep writing over the scale and alpha set here.
    engine::CurrentTweens().KillTweensOf(image->GetNode());
    image->GetNode()->SetLocalScale(glm::vec3(1.0f));
    SetGroupAlpha(image->GetNode(), color == curColor() ? 1.0f : 0.0f);
  }
}

void ColorSwitch::ChangeColor() {
  // Saved before the step, since the fade-out below finds the old image through lastColor.
  lastColor() = curColor();
  curColor() = curColor() >= 3 ? 1 : curColor() + 1;

  if (engine::Image* old = ImageOf(lastColor())) {
    engine::Node* node = old->GetNode();
    // A swap still under way ends where it was going before this one begins.
    engine::CurrentTweens().KillTweensOf(node, true);
    auto grow = engine::Tweens::ScaleTo(node, 1.2f, ActTime);
    grow->SetEase(engine::Ease::OutBack);
    auto seq = engine::Sequence::Create();
    seq->SetTarget(node);
    seq->Append(grow);
    // FadeGroup reads the image's alpha at this call, so the earlier tweens must already be
    // finished above or the fade would start from a half-way value.
    seq->Append(FadeGroup(*old, 0.0f));
  }
  if (engine::Image* now = ImageOf(curColor())) {
    engine::Node* node = now->GetNode();
    engine::CurrentTweens().KillTweensOf(node, true);
    // The image was left at 1.2 when it last faded out, so it needs its normal size before it
    // reappears.
    node->SetLocalScale(glm::vec3(1.0f));
    auto seq = engine::Sequence::Create();
    seq->SetTarget(node);
    // Waits out the old image's growth, so that one fades out while this one fades in.
    seq->AppendInterval(ActTime);
    seq->Append(FadeGroup(*now, 1.0f));
  }
  MSGCenter::GetInstance().RunListener(MsgDefine::PLAY_EFFECT, MicData("switch", false));
}

}  // namespace tallowfen
