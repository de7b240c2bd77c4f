/*
 * Adapts the generic model page to heroes through overrides, so the page's flow stays in the base
 * class and only the name label is held here.
 */
#pragma once
// The shop's hero page (its tab is "arrow"): the two archers on the display stand.

#include "menus/ShopModelPage.h"

namespace tallowfen {

class ArrowPanel : public ShopModelPage {
 public:
  // ModelPath tells only item 1 from the rest, so raising this count alone would show the second
  // model again for a third hero.
  static constexpr int HeroCount = 2;

  engine::Handle<engine::Text> arrowName;
  const std::vector<engine::Handle<engine::Node>>& heros() const { return Models(); }

  void Configure(const engine::TemplateSettings& settings);

 protected:
  void Awake() override;
  int Count() const override { return HeroCount; }
  std::string ModelPath(int item) const override;
  std::string ModelCentre() const override { return "Hips"; }
  std::string ItemName(int item) const override;
  int ItemPrice(int item) const override;
  bool Owned(int item) const override;
  bool Equipped(int item) const override;
  void Unlock(int item) override;
  void EquipItem(int item) override;
  void AfterEquip() override;
  engine::Text* NameText() const override { return arrowName.Get(); }

 private:
  engine::Handle<engine::Node> nameNode_;
};

}  // namespace tallowfen
