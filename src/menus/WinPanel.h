#pragma once
// The round is won: the score, the coins it brought, the stars, the medal and the three tasks of
// an ordinary level, or the bonus of a bonus level; retry, the next level, or back to the map.
// The round's result is already worked out and stored when the panel opens.

#include <functional>

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "menus/RoundPanel.h"
#include "menus/RoundTasks.h"

namespace tallowfen {

class WinPanel : public RoundPanel {
 public:
  engine::Handle<engine::Node> normal;
  engine::Handle<engine::Node> sp;
  engine::Handle<engine::Node> Score;
  engine::Handle<engine::Node> Coin;
  engine::Handle<engine::Node> coinSp;
  engine::Handle<engine::Node> star1;
  engine::Handle<engine::Node> star2;
  engine::Handle<engine::Node> star3;
  // The medal, shown when the round earned it.
  engine::Handle<engine::Node> metal;
  engine::Handle<engine::Node> Next;

  // Asks the world map to offer the gift box before the next level (set by the map, which owns
  // that flag); the next-level button calls it when a gift advertisement is ready.
  static std::function<void()>& OfferMapGift();

  void Configure(const engine::TemplateSettings& settings);

  void OnClickRetry();
  void OnClickNext();
  void OnClickMenu();
  void OnBack() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FillNormal();
  // Ends the way out: the advertisement slot goes, the banner comes back, the panel goes.
  void Closed(bool allowEntrance);

  RoundTasks tasks_;
};

}  // namespace tallowfen
