#pragma once
// The round is lost: retry or back to the map. The panel shows no figures.

#include "engine/template/TemplateSettings.h"
#include "menus/RoundPanel.h"

namespace tallowfen {

class LosePanel : public RoundPanel {
 public:
  void Configure(const engine::TemplateSettings& settings);

  void OnClickRetry();
  void OnClickMenu();
  void OnBack() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace tallowfen
