#pragma once
// The shop's aids page: the quiver upgrade, the perfect-aim charge and the three arrow trails,
// each shown as a picture with its description, price or state, and one action button.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/QuiverPanel.h"
#include "menus/ShopToggleGroup.h"

namespace tallowfen {

class ComPanel : public engine::Component {
 public:
  static constexpr int ItemCount = 5;
  static constexpr int QuiverItem = 1;
  static constexpr int MiaozhunItem = 2;
  static constexpr int MaxQuiverLevel = 5;

  engine::Handle<engine::Text> comName, Price, Equip, desc;
  engine::Handle<engine::Node> PriceRoot;
  engine::Handle<engine::Button> coin;
  int index = 1;
  engine::Handle<engine::Node> quiver, miaozhun, eff1, eff2, eff3;
  engine::Handle<QuiverPanel> quiverpanel;
  engine::Handle<engine::Node> desc1;
  engine::Handle<ShopToggleGroup> tgroup;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickLeft();
  void OnClickRight();
  void OnEquipClick();
  void Refresh();

  // What the action button would charge for the item on show now (0 when it charges nothing).
  int CurrentPrice() const;

 protected:
  void Awake() override;

 private:
  void ShowPrice(int price);
  void ShowState(const char* state, bool interactable);

  engine::Handle<engine::Node> nameNode_, priceNode_, equipNode_, descNode_, coinNode_, leftNode_, rightNode_,
      quiverPanelNode_, tgroupNode_;
};

}  // namespace tallowfen
