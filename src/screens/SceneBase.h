#pragma once
// Base of scene controllers: on creation it makes its node the current scene of ManagerScene.
// A controller that overrides Awake runs SceneBase::Awake inside its own.

#include <string>

#include "engine/Component.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class SceneBase : public engine::Component {
 public:
  // Reads "SceneName"; a controller with settings of its own calls this from its Configure.
  void Configure(const engine::TemplateSettings& settings);

  std::string SceneName;

 protected:
  void Awake() override;
};

}  // namespace tallowfen
