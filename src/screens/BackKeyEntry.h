#pragma once
// A screen's or panel's place on the back-key stack, held as a member of its owner: taken with
// Enter when the owner opens, given up with Leave, or at the latest when the entry goes with its
// owner. Nobody pairs LayerOderManager's Push and Remove by hand.
//
//   BackKeyEntry backKey_;               // in the class
//   void Start() override { backKey_.Enter(*this); }

#include "engine/Runtime.h"
#include "screens/LayerOderInterface.h"
#include "screens/LayerOderManager.h"

namespace tallowfen {

class BackKeyEntry {
 public:
  BackKeyEntry() = default;
  ~BackKeyEntry() { Leave(); }
  BackKeyEntry(const BackKeyEntry&) = delete;
  BackKeyEntry& operator=(const BackKeyEntry&) = delete;

  // Puts panel on top of the stack (taking it off where it stood, when it was on already).
  void Enter(LayerOderInterface& panel) {
    Leave();
    LayerOderManager::GetInstance().Push(&panel);
    panel_ = &panel;
  }
  // Takes the panel off the stack now (a no-op when it is not on it, or the stack is gone).
  void Leave() {
    if (!panel_) return;
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull())
      if (LayerOderManager* stack = runtime->FindGlobal<LayerOderManager>()) stack->Remove(panel_);
    panel_ = nullptr;
  }
  bool Entered() const { return panel_ != nullptr; }

 private:
  LayerOderInterface* panel_ = nullptr;
};

}  // namespace tallowfen
