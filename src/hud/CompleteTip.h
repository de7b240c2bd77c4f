#pragma once
// A short banner that unrolls sideways, stays a moment, rolls up and removes itself: the task
// and level tips of a round. The creator sets `txt` before the banner's first frame.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class CompleteTip : public engine::Component {
 public:
  static constexpr float OpenDelay = 0.2f;
  static constexpr float OpenTime = 0.2f;
  static constexpr float ShowTime = 2.5f;  // from the first frame to the roll-up
  static constexpr float CloseTime = 0.2f;

  engine::Node* myTransform = nullptr;
  engine::Handle<engine::Text> showTxt;
  std::string txt;

  // "showTxt": the banner's text.
  void Configure(const engine::TemplateSettings& settings);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Show();
  engine::Handle<engine::Node> showTxtNode_;
};

}  // namespace tallowfen
