#pragma once
// The turn banner of a duel: whose turn it is and the number of the shot about to be taken.
// It shows itself each time the scene activates it, hides itself a second later and then lets
// the turn begin ("Msg_Player1Shoot").

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class TurnCtrl : public engine::Component {
 public:
  static constexpr float ShowTime = 1.0f;

  engine::Handle<engine::Node> YouTurn;
  engine::Handle<engine::Node> Player1Turn;
  std::array<engine::Handle<engine::Node>, 5> turns;

  // Node references "YouTurn", "Player1Turn" and the list "turns" (badges of shots 1 … 5).
  void Configure(const engine::TemplateSettings& settings);

  // The banner for the current turn, as it shows on activation.
  void Refresh();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Begin();
  engine::Routine HideLater();

  engine::RoutineId wait_;
};

}  // namespace tallowfen
