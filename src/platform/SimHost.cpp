/*
 * Answers host calls with log lines, and the availability queries with replies that need no
 * network. Only the video has a course over time: PlayVideo fills the countdown, Update drains it
 * with real time and then sends the outcome as a message, and IsVideoAvailable reads the same
 * countdown. Without regular Update calls a started video never ends, and no other can start.
 */
#include "platform/SimHost.h"

#include "engine/Log.h"

namespace tallowfen {

// Zero, negative and NaN lengths all fail the comparison and take the default, so a countdown
// starts above zero.
SimHost::SimHost(double videoSeconds) : videoSeconds_(videoSeconds > 0 ? videoSeconds : kDefaultVideoSeconds) {}

void SimHost::ShowBanner() {
  bannerShown_ = true;
  engine::Log::Info("sim host: showBanner");
}

void SimHost::HideBanner() {
  bannerShown_ = false;
  engine::Log::Info("sim host: hideBanner");
}

bool SimHost::IsGiftAvailable() {
  engine::Log::Info("sim host: isGiftAdAvailable -> 1");
  return true;
}

void SimHost::ShowGiftAd() { engine::Log::Info("sim host: showGiftAd"); }

void SimHost::ShowFullScreenAd(AdPage page) {
  engine::Log::Info("sim host: full-screen advertisement for the page {}", AdPageName(page));
}

bool SimHost::IsVideoAvailable() {
  // While a video plays the simulated network has no second one to offer.
  const bool able = !videoLeft_;
  engine::Log::Info("sim host: canPlayVideo -> {}", able ? 1 : 0);
  return able;
}

void SimHost::PlayVideo() {
  if (videoLeft_) {
    engine::Log::Info("sim host: playVideo ignored, a video is already playing");
    return;
  }
  // Having a value at all is what marks a video as playing; Update must empty the optional, not
  // just bring it to zero.
  videoLeft_ = videoSeconds_;
  engine::Log::Info("sim host: playVideo, watched in {} s", videoSeconds_);
}

bool SimHost::IsNativeAvailable() {
  engine::Log::Info("sim host: canPlayNativeAd -> 1");
  return true;
}

void SimHost::PlayNative(int w, int h, int x, int y) {
  nativeShown_ = true;
  engine::Log::Info("sim host: playNativeAd {} x {} at {}, {}", w, h, x, y);
}

void SimHost::HideNative() {
  nativeShown_ = false;
  engine::Log::Info("sim host: hideNative");
}

void SimHost::Comment() { engine::Log::Info("sim host: commentApp"); }
void SimHost::Exit() { engine::Log::Info("sim host: openQuitAlert"); }
void SimHost::StartLevel(const std::string& name) { engine::Log::Info("sim host: UmengStartLevel {}", name); }
void SimHost::FinishLevel(const std::string& name) { engine::Log::Info("sim host: UmengFinishLevel {}", name); }
void SimHost::FailLevel(const std::string& name) { engine::Log::Info("sim host: UmengFailLevel {}", name); }

void SimHost::Update(double realDt) {
  if (!videoLeft_) return;
  *videoLeft_ -= realDt;
  if (*videoLeft_ > 0) return;
  // Emptied before the message goes out, so a receiver that runs inside SendMessage can start the
  // next video without being refused.
  videoLeft_.reset();
  // Read at the end of the video, so SetVideosRewarded also decides the outcome of one that is
  // already playing.
  if (!videosRewarded_) {
    engine::Log::Info("sim host: video closed before its end");
    SendMessage("sdkmanager", "PlayVedioCloseCallBack", "");
    return;
  }
  engine::Log::Info("sim host: video watched to the end");
  SendMessage("sdkmanager", "PlayVedioCallBack", "");
}

}  // namespace tallowfen
