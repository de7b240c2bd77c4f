/*
 * Routes each queued message to a node by name, then offers it to that node's receivers in
 * component order until one accepts. A message that finds no taker is logged and dropped, not kept
 * for a later frame.
 */
#include "platform/NativeDispatcher.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/NativeReceiver.h"

namespace tallowfen {

bool NativeDispatcher::Deliver(engine::Scene& scene, const NativeMessage& message) {
  engine::Node* node = scene.Find(message.objectName);
  if (!node) {
    engine::Log::Warn("native message {}.{} dropped: there is no object {}", message.objectName, message.method,
                      message.objectName);
    return false;
  }
  for (engine::Component* component : node->Components()) {
    // A component already due for destruction must not react to a late answer.
    if (component->IsDestroyRequested()) continue;
    auto* receiver = dynamic_cast<NativeReceiver*>(component);
    if (receiver && receiver->ReceiveNativeMessage(message.method, message.argument)) return true;
  }
  engine::Log::Warn("native message {}.{} dropped: no such method on {}", message.objectName, message.method,
                    message.objectName);
  return false;
}

void NativeDispatcher::DeliverAll(engine::Scene& scene, const std::vector<NativeMessage>& messages) {
  // The result is ignored so that one undeliverable message doesn't hold up the rest.
  for (const auto& message : messages) Deliver(scene, message);
}

}  // namespace tallowfen
