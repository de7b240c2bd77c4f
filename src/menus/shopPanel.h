#pragma once
// The shop view: three pages (bows, heroes, aids) switched by the tabs, a back button, and a
// place on the back-key stack for as long as it is open.

#include <string>
#include <vector>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Toggle.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class shopPanel : public engine::Component, public LayerOderInterface {
 public:
  engine::Handle<engine::Node> BowPanel, ArrowPanel, ComPanel;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickBack();
  void OnBack() override;
  // The view the back button leads to: the one shown before the shop, the map for a round.
  static std::string BackView();

 protected:
  void Awake() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  void OnChangeTab(const std::any& data);
  void ShowPage(const std::string& tab);

  std::vector<engine::Handle<engine::Node>> tabs_;
  engine::Handle<engine::Node> backNode_;
  MsgSubscriptions subscriptions_;
  bool leaving_ = false;
};

}  // namespace tallowfen
