/*
 * Translates host operations into a command code plus a short text for the meta entry point, and
 * passes rating and level events to the bridge. Each of the two sides and the quit function may be
 * absent, in which case its operations do nothing.
 */
#include "platform/IOSHost.h"

#include <fmt/format.h>

#include "platform/IOSAdManager.h"
#include "platform/MetaCode.h"

namespace tallowfen {

IOSHost::IOSHost(std::unique_ptr<MetaNativeSide> meta, std::unique_ptr<CppBridge> bridge, std::function<void()> quit)
    : meta_(std::move(meta)), bridge_(std::move(bridge)), quit_(std::move(quit)) {}

std::string IOSHost::PageText(AdPage page) { return fmt::format(R"({{"page":"{}"}})", AdPageName(page)); }

// The parameters take the size first, but the text puts the position first: (933, 576, 73, 351)
// gives x 73, y 351, width 933, height 576.
std::string IOSHost::RectText(int w, int h, int x, int y) {
  // The native side matches this text as it is, blanks included.
  return fmt::format(R"({{"x":"{}", "y":"{}","width":"{}", "height":"{}"}})", x, y, w, h);
}

void IOSHost::Invoke(int code, const std::string& text) {
  if (meta_) meta_->invokeMeta(code, text);
}

void IOSHost::ShowBanner() { Invoke(MetaCode::ShowBanner, ""); }
void IOSHost::HideBanner() { Invoke(MetaCode::HideBanner, ""); }

// The flag starts false, so the first query answers no until a reply has been handled. GetInstance
// also creates the "MetaNative" object when needed, so it exists by the time a queued reply is
// delivered in a frame update.
bool IOSHost::IsGiftAvailable() {
  Invoke(MetaCode::AskGiftAd, PageText(AdPage::Main));
  return IOSAdManager::GetInstance()->hasGiftAd;
}

void IOSHost::ShowGiftAd() { Invoke(MetaCode::ShowGiftAd, PageText(AdPage::Main)); }
void IOSHost::ShowFullScreenAd(AdPage page) { Invoke(MetaCode::ShowInterstitial, PageText(page)); }

bool IOSHost::IsVideoAvailable() {
  Invoke(MetaCode::AskVideo, "");
  return IOSAdManager::GetInstance()->hasVideo;
}

void IOSHost::PlayVideo() { Invoke(MetaCode::PlayVideo, ""); }

bool IOSHost::IsNativeAvailable() {
  Invoke(MetaCode::AskNative, "");
  return IOSAdManager::GetInstance()->hasNative;
}

void IOSHost::PlayNative(int w, int h, int x, int y) { Invoke(MetaCode::ShowNative, RectText(w, h, x, y)); }
void IOSHost::HideNative() { Invoke(MetaCode::HideNative, " "); }

void IOSHost::Comment() {
  if (bridge_) bridge_->GoToRate();
}

// Calling an empty std::function would throw, hence the check.
void IOSHost::Exit() {
  if (quit_) quit_();
}

void IOSHost::StartLevel(const std::string& name) {
  if (bridge_) bridge_->StartLevel(name);
}
void IOSHost::FinishLevel(const std::string& name) {
  if (bridge_) bridge_->FinishLevel(name);
}
void IOSHost::FailLevel(const std::string& name) {
  if (bridge_) bridge_->FailLevel(name);
}

}  // namespace tallowfen
