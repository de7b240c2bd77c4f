#pragma once
// The reward of a watched video in a round: one more arrow. OK (or back) adds it and the round
// goes on.

#include "engine/template/TemplateSettings.h"
#include "menus/RoundPanel.h"

namespace tallowfen {

class earnPanel : public RoundPanel {
 public:
  void Configure(const engine::TemplateSettings& settings);

  void OnClickOK();
  void OnBack() override;

 protected:
  void Awake() override;
};

}  // namespace tallowfen
