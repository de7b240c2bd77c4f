#pragma once
// The seven-day sign-in calendar. Its button (and the back key) signs today in, when that is
// still to do, and closes the calendar.

#include <vector>

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "menus/DailyButton.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class DailyPanel : public SlidePanel {
 public:
  std::vector<engine::Handle<DailyButton>> btns;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickSign();
  void OnBack() override { OnClickSign(); }
  // Shows each day as signed, to sign today, or to come.
  void Refresh();

 protected:
  void Awake() override;
  void OnClickOk() override { OnClickSign(); }
  void OnClickClose() override { OnClickSign(); }

 private:
  std::vector<engine::Handle<engine::Node>> btnNodes_;
  // The button's caption: "Sign In" while today is to sign, "OK" once it is signed.
  engine::Handle<engine::Node> okLabel_;
};

}  // namespace tallowfen
