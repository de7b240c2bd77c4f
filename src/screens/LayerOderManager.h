#pragma once
// The stack of open screens and panels that answer the back key, the most recently opened last.
// The back key ("Msg_KeyBack") goes to the topmost one; with none open it asks the native side
// to confirm quitting. Screens push themselves when they open and remove themselves when they
// are destroyed. One per run (GetInstance).

#include <any>
#include <memory>
#include <vector>

#include "core/MsgSubscription.h"
#include "engine/Object.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class LayerOderManager {
 public:
  // The first call registers OnKeyBack for "Msg_KeyBack" for the rest of the run.
  static LayerOderManager& GetInstance();

  LayerOderManager();

  void Push(LayerOderInterface* panel);
  // Removes the first occurrence; nothing when the panel is not on the stack.
  void Remove(LayerOderInterface* panel);
  void OnKeyBack(const std::any& data);

  // The panels on the stack, bottom first (destroyed ones left out).
  std::vector<LayerOderInterface*> Panels() const;

 private:
  struct Entry {
    LayerOderInterface* panel;
    // Set for panels that live in the scene: a panel destroyed without removing itself must
    // never be called through its stale pointer, so it is dropped instead.
    std::weak_ptr<engine::Object> object;
    bool tracked;
    bool Alive() const;
  };
  void DropDeadOnTop();

  std::vector<Entry> panels;
  // For the whole run: removed only when the manager goes with it.
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
