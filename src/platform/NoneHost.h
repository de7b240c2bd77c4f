/*
 * Serves as SDKManager's host until another is installed, so callers can forward without a null
 * check. Because availability is false, ShowLoadingAD stops before touching the banner. This class
 * posts no answers, so PlayVideo brings neither a reward nor a VideoClosed event.
 */
#pragma once
// The desktop default: no native side. Every operation does nothing, every query answers false.

#include "platform/NativeHost.h"

namespace tallowfen {

class NoneHost final : public NativeHost {
 public:
  std::string Name() const override { return "none"; }

  void ShowBanner() override {}
  void HideBanner() override {}
  bool IsGiftAvailable() override { return false; }
  void ShowGiftAd() override {}
  void ShowFullScreenAd(AdPage) override {}
  bool IsVideoAvailable() override { return false; }
  void PlayVideo() override {}
  bool IsNativeAvailable() override { return false; }
  void PlayNative(int, int, int, int) override {}
  void HideNative() override {}
  void Comment() override {}
  void Exit() override {}
  void StartLevel(const std::string&) override {}
  void FinishLevel(const std::string&) override {}
  void FailLevel(const std::string&) override {}
};

}  // namespace tallowfen
