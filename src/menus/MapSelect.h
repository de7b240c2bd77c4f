#pragma once
// The chapter pages of the map: one picture per chapter on a paged scroll view, with the chapter's
// name, its stars, medals and open levels, a lock over a chapter not yet open, and arrows to the
// neighbouring pages. The page shown is the map's `MapId`.

#include <array>
#include <string>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class MapSelect : public engine::Component {
 public:
  static constexpr int ChapterCount = 4;
  // A locked chapter's picture (red, green and blue 135/255).
  static constexpr float LockedShade = 135.0f / 255.0f;

  engine::Handle<engine::PageView> pageView;
  engine::Handle<engine::Text> StarTxt, PrizeText, LevelText, UnlockText, MapNameText;
  engine::Handle<engine::Node> Lock;
  engine::Handle<engine::Button> left, right;
  std::array<engine::Handle<engine::Image>, ChapterCount> imgs;

  void Configure(const engine::TemplateSettings& settings);

  void Refresh();
  void OnMapChange(int page);
  void OnClickNext();
  void OnClickPrevious();
  void OnMapClick();

 protected:
  void Awake() override;

 private:
  engine::Routine ScrollToShownChapter();
  static void SetArrow(const engine::Handle<engine::Button>& arrow, bool usable);

  engine::TemplateSettings settings_;
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
