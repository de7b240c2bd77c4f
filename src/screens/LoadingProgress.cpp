/*
 * Turns the loader's place in its list into a bar fill and a percentage, shared out over several
 * loads when the screen stays up for them. Show runs on enabling and on each frame: it reads
 * LoadingManager, counts the previous load as whole when nextView changes, and keeps the largest
 * fraction reached. The count from ExpectLoads is shared per runtime and goes back to 1 when the
 * screen is disabled.
 */
#include "screens/LoadingProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/PerRuntime.h"
#include "screens/LoadingManager.h"

namespace tallowfen {

void LoadingProgress::Configure(const engine::TemplateSettings& settings) {
  bar = settings.NodeRef("bar");
  percent = settings.NodeRef("percent");
  if (!bar || !percent) engine::Log::Warn("{}: LoadingProgress needs a bar image and a percent text", settings.Source());
}

float LoadingProgress::Progress() {
  const LoadingManager* loader = LoadingManager::FindInstance();
  if (!loader) return 0.0f;
  if (!loader->startLoad) return loader->curView == "loading" ? 0.0f : 1.0f;
  if (loader->resNum <= 0) return 1.0f;
  // While a resource is in flight it counts by its share; once done it is whole.
  const float current = loader->loadIndex < 0 ? 0.0f : (loader->CurResLoaded ? 1.0f : loader->CurResLoadPercent);
  // With resNum 4, loadIndex 2 and the request at 0.5, this gives (2 + 0.5) / 4 = 0.625.
  const float done = static_cast<float>(std::max(loader->loadIndex, 0)) + current;
  return std::clamp(done / static_cast<float>(loader->resNum), 0.0f, 1.0f);
}

namespace {
engine::PerRuntime<int> expectedLoads{1};
}  // namespace

void LoadingProgress::ExpectLoads(int loads) { expectedLoads = std::max(loads, 1); }

void LoadingProgress::OnEnable() { Show(); }

void LoadingProgress::OnDisable() {
  shown_ = 0.0f;
  loadsDone_ = 0;
  loadView_.clear();
  expectedLoads = 1;
}

void LoadingProgress::Update() { Show(); }

void LoadingProgress::Show() {
  // A new load while the screen is still up: the one before it is whole.
  if (const LoadingManager* loader = LoadingManager::FindInstance(); loader && loader->startLoad && loader->nextView != loadView_) {
    if (!loadView_.empty()) ++loadsDone_;
    loadView_ = loader->nextView;
  }
  // Never fewer than the loads already seen, so an unannounced one still gets a share. With 2
  // expected, 1 done and the second at 0.5, the bar stands at (1 + 0.5) / 2 = 0.75.
  const int loads = std::max<int>(expectedLoads, loadsDone_ + 1);
  shown_ = std::max(shown_, (static_cast<float>(loadsDone_) + Progress()) / static_cast<float>(loads));
  const float p = std::min(shown_, 1.0f);
  if (engine::Image* image = bar ? bar->GetComponent<engine::Image>() : nullptr) image->SetFillAmount(p);
  if (engine::Text* text = percent ? percent->GetComponent<engine::Text>() : nullptr) {
    const std::string shown = std::to_string(static_cast<int>(std::floor(p * 100.0f))) + "%";
    if (text->text != shown) text->text = shown;
  }
}

}  // namespace tallowfen
