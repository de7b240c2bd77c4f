#pragma once
// A stand-in for the native side on a desktop, so every flow that needs ads can be tried: gift,
// full-screen and native ads are always available, and a rewarded video "plays" for a few real
// seconds and then reports itself watched (or, when told so, closed without its reward) to the
// "sdkmanager" object. Every call is logged.

#include <optional>

#include "platform/NativeHost.h"

namespace tallowfen {

class SimHost final : public NativeHost {
 public:
  static constexpr double kDefaultVideoSeconds = 3.0;

  explicit SimHost(double videoSeconds = kDefaultVideoSeconds);

  std::string Name() const override { return "sim"; }

  void ShowBanner() override;
  void HideBanner() override;
  bool IsGiftAvailable() override;
  void ShowGiftAd() override;
  void ShowFullScreenAd(AdPage page) override;
  bool IsVideoAvailable() override;
  void PlayVideo() override;
  bool IsNativeAvailable() override;
  void PlayNative(int w, int h, int x, int y) override;
  void HideNative() override;
  void Comment() override;
  void Exit() override;
  void StartLevel(const std::string& name) override;
  void FinishLevel(const std::string& name) override;
  void FailLevel(const std::string& name) override;

  void Update(double realDt) override;

  bool VideoPlaying() const { return videoLeft_.has_value(); }
  // Whether the next videos are watched to the end (the default) or closed before their reward.
  void SetVideosRewarded(bool rewarded) { videosRewarded_ = rewarded; }
  bool BannerShown() const { return bannerShown_; }
  bool NativeShown() const { return nativeShown_; }

 private:
  double videoSeconds_;
  std::optional<double> videoLeft_;
  bool videosRewarded_ = true;
  bool bannerShown_ = false;
  bool nativeShown_ = false;
};

}  // namespace tallowfen
