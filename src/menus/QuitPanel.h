#pragma once
// "Leave the range?" — the desktop's own quit prompt, for a game with no native side to ask.
// Quit ends the run; Stay, the close button and the back key put the prompt away.

#include "engine/template/TemplateSettings.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class QuitPanel : public SlidePanel {
 public:
  static constexpr const char* Path = "prefab/ui/quitPanel";

  void Configure(const engine::TemplateSettings& settings) { ConfigureSlide(settings); }

  void OnClickOk() override;
  void OnClickClose() override;
  void OnBack() override { OnClickClose(); }
};

}  // namespace tallowfen
