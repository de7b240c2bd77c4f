#pragma once
// The shop's bow page: the four bows on the display stand, each with its power bar.

#include "engine/ui/Image.h"
#include "menus/ShopModelPage.h"

namespace tallowfen {

class BowPanel : public ShopModelPage {
 public:
  static constexpr int BowCount = 4;
  // The power that fills the bar.
  static constexpr float FullPower = 50.0f;

  engine::Handle<engine::Text> bowName;
  engine::Handle<engine::Image> progress;
  const std::vector<engine::Handle<engine::Node>>& bows() const { return Models(); }

  void Configure(const engine::TemplateSettings& settings);

 protected:
  void Awake() override;
  int Count() const override { return BowCount; }
  std::string ModelPath(int item) const override;
  std::string ModelCentre() const override { return "Bow"; }
  // A bow is slim: shown larger than a hero to read as well.
  float ModelScale() const override { return 1.25f; }
  std::string ItemName(int item) const override;
  int ItemPrice(int item) const override;
  bool Owned(int item) const override;
  bool Equipped(int item) const override;
  void Unlock(int item) override;
  void EquipItem(int item) override;
  void AfterEquip() override;
  void RefreshExtra() override;
  engine::Text* NameText() const override { return bowName.Get(); }

 private:
  engine::Handle<engine::Node> nameNode_, progressNode_;
};

}  // namespace tallowfen
