/*
 * Asks SDKManager whether a native advertisement can be shown and sets the two sub-trees to
 * opposite states to match, afresh in Start and in OnEnable, with Start alone passing a yes on to
 * ShowLoadingAD.
 */
#include "screens/LoadingPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "platform/SDKManager.h"

namespace tallowfen {

void LoadingPanel::RegisterType() { engine::ComponentRegistry::Register<LoadingPanel>("LoadingPanel"); }

void LoadingPanel::Configure(const engine::TemplateSettings& settings) {
  NativeUI = settings.NodeRef("NativeUI");
  NormalUI = settings.NodeRef("NormalUI");
  if (!NativeUI || !NormalUI) engine::Log::Warn("{}: LoadingPanel needs both NativeUI and NormalUI", settings.Source());
}

bool LoadingPanel::ChooseLook() {
  const bool native = SDKManager::IsNativeAble();
  // Each handle is resolved on its own, so a missing node still leaves the other one switched.
  if (engine::Node* n = NativeUI.Get()) n->SetActive(native);
  if (engine::Node* n = NormalUI.Get()) n->SetActive(!native);
  return native;
}

void LoadingPanel::Start() {
  if (ChooseLook()) SDKManager::ShowLoadingAD();
}

void LoadingPanel::OnEnable() {
  if (NativeUI && NormalUI) ChooseLook();
}

}  // namespace tallowfen
