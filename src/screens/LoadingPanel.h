#pragma once
// The loading screen's choice of look: a frame around the host's native advertisement when the
// host has one to show, a plain screen otherwise. Its two sub-trees come from the template
// ("NativeUI" and "NormalUI" node references).

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class LoadingPanel : public engine::Component {
 public:
  // Makes the type available to templates under the name "LoadingPanel".
  static void RegisterType();

  void Configure(const engine::TemplateSettings& settings);

  engine::Handle<engine::Node> NativeUI;
  engine::Handle<engine::Node> NormalUI;

 protected:
  // The first time: the choice, and the host is asked to show its loading advertisement.
  void Start() override;
  // Every time the screen comes back: the choice again, without asking for the advertisement.
  void OnEnable() override;

 private:
  // Shows the sub-tree that fits; true when it is the advertisement frame.
  bool ChooseLook();
};

}  // namespace tallowfen
