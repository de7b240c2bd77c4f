#pragma once
// The loading screen's progress: a bar that fills and a percentage, from the view loader's place
// in its list and the share of the resource in flight (CurResLoadPercent).
//
// Template settings: "bar" (node with a filled image), "percent" (node with a text).

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class LoadingProgress : public engine::Component {
 public:
  void Configure(const engine::TemplateSettings& settings);

  // The load's progress, 0 … 1: resources done plus the share of the one in flight, over all of
  // them; 1 once the list is through (the pause before the view is built); 0 before a loader.
  static float Progress();
  // How many loads in a row the loading screen stays up for, the one about to run included: the
  // first start of a fresh install loads the start view and then, with the screen still up, the
  // tutorial's round. The bar shares itself out among them and only ever grows; the count is
  // used up when the screen goes.
  static void ExpectLoads(int loads);

  engine::Handle<engine::Node> bar;      // carries the filled image
  engine::Handle<engine::Node> percent;  // carries the text

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show();

  float shown_ = 0.0f;
  int loadsDone_ = 0;
  std::string loadView_;
};

}  // namespace tallowfen
