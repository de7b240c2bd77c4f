#pragma once
// The round is lost: retry or back to the map. The title says what ended it; the panel shows no
// figures.

#include <string>

#include "engine/template/TemplateSettings.h"
#include "menus/RoundPanel.h"

namespace tallowfen {

class LosePanel : public RoundPanel {
 public:
  void Configure(const engine::TemplateSettings& settings);

  void OnClickRetry();
  void OnClickMenu();
  void OnBack() override;

  // The title for a round lost with this many shots left ("OUT OF SHOTS", else "OUT OF ARROWS").
  static std::string TitleText(int shotsLeft);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace tallowfen
