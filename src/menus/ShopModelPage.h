#pragma once
// A shop page that shows one of its goods at a time as a turning 3D model on the display stand
// (bows, heroes): the name, the price or the equip state, and the one action button that buys
// and equips, or only equips what is owned. The pages differ in their catalogue and in what
// equipping tells the rest of the game.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/ShopToggleGroup.h"

namespace tallowfen {

class ShopModelPage : public engine::Component {
 public:
  engine::Handle<engine::Text> Price;
  engine::Handle<engine::Text> Equip;
  engine::Handle<engine::Node> PriceRoot;
  engine::Handle<engine::Button> coin;
  // The shine at the display's foot (a UI element of the page) and the stand in the world.
  engine::Handle<engine::Node> effect;
  engine::Handle<engine::Node> stand;
  engine::Handle<ShopToggleGroup> tgroup;
  int index = 1;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickLeft();
  void OnClickRight();
  void OnEquipClick();
  void Refresh();

  // The models on the stand, item 1 first.
  const std::vector<engine::Handle<engine::Node>>& Models() const { return models_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual int Count() const = 0;
  virtual std::string ModelPath(int item) const = 0;
  virtual std::string ModelCentre() const { return {}; }
  virtual float ModelScale() const { return 1.0f; }
  virtual std::string ItemName(int item) const = 0;
  virtual int ItemPrice(int item) const = 0;
  virtual bool Owned(int item) const = 0;
  virtual bool Equipped(int item) const = 0;
  virtual void Unlock(int item) = 0;
  virtual void EquipItem(int item) = 0;
  // After an item was equipped (bought or not): tell whoever shows it.
  virtual void AfterEquip() = 0;
  virtual void RefreshExtra() {}
  virtual engine::Text* NameText() const = 0;

  std::vector<engine::Handle<engine::Node>> models_;

 private:
  void ShowCurrent();
  void Hook(const engine::Handle<engine::Node>& node, void (ShopModelPage::*method)());

  engine::Handle<engine::Node> priceNode_, equipNode_, coinNode_, tgroupNode_, leftNode_, rightNode_;
};

}  // namespace tallowfen
