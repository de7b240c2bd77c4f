/*
 * Turns each host operation into a call, by name, of a static method on the activity. Commands go
 * through Call and queries through Ask; both end in ReportMissing when there is no activity or it
 * lacks the method, so a gap costs a log line and the game goes on.
 */
#include "platform/AndroidHost.h"

#include "engine/Log.h"

namespace tallowfen {

AndroidHost::AndroidHost(std::unique_ptr<AndroidActivity> activity) : activity_(std::move(activity)) {}

void AndroidHost::Call(const std::string& method, const std::vector<AndroidActivity::Argument>& args) {
  if (!activity_ || !activity_->CallStatic(method, args)) ReportMissing(method);
}

// An empty answer is logged and counts as no; an answer such as 0 or 2 is also no, but silently.
bool AndroidHost::Ask(const std::string& method) {
  std::optional<int> answer = activity_ ? activity_->CallStaticInt(method) : std::nullopt;
  if (!answer) {
    ReportMissing(method);
    return false;
  }
  return *answer == 1;
}

// The set's insert tells whether the name was new, so a query repeated every frame logs a single
// line per host.
void AndroidHost::ReportMissing(const std::string& method) {
  // An older host app may lack a method; the game carries on without it, and says so once.
  if (missing_.insert(method).second) engine::Log::Warn("android host: the activity has no method {}", method);
}

void AndroidHost::ShowBanner() { Call("showBanner"); }
void AndroidHost::HideBanner() { Call("hideBanner"); }
bool AndroidHost::IsGiftAvailable() { return Ask("isGiftAdAvailable"); }
void AndroidHost::ShowGiftAd() { Call("showGiftAd"); }

// The activity's names differ from the page names: Success calls ShowFullScreenAdWin. Main has no
// method, so it leaves the switch and logs a warning at each call.
void AndroidHost::ShowFullScreenAd(AdPage page) {
  switch (page) {
    case AdPage::Pause: Call("ShowFullScreenAdPause"); return;
    case AdPage::Success: Call("ShowFullScreenAdWin"); return;
    case AdPage::Fail: Call("ShowFullScreenAdFail"); return;
    case AdPage::Main: break;
  }
  engine::Log::Warn("android host: no full-screen advertisement for the page {}", AdPageName(page));
}

bool AndroidHost::IsVideoAvailable() { return Ask("canPlayVideo"); }
void AndroidHost::PlayVideo() { Call("playVideo"); }
bool AndroidHost::IsNativeAvailable() { return Ask("canPlayNativeAd"); }
void AndroidHost::PlayNative(int w, int h, int x, int y) { Call("playNativeAd", {w, h, x, y}); }
void AndroidHost::HideNative() { Call("hideNative"); }
void AndroidHost::Comment() { Call("commentApp"); }
void AndroidHost::Exit() { Call("openQuitAlert"); }
void AndroidHost::StartLevel(const std::string& name) { Call("UmengStartLevel", {name}); }
void AndroidHost::FinishLevel(const std::string& name) { Call("UmengFinishLevel", {name}); }
void AndroidHost::FailLevel(const std::string& name) { Call("UmengFailLevel", {name}); }

}  // namespace tallowfen
