#pragma once
// The Android native side: every operation is a static method of the host activity.

#include <memory>
#include <set>

#include "platform/AndroidActivity.h"
#include "platform/NativeHost.h"

namespace tallowfen {

class AndroidHost final : public NativeHost {
 public:
  explicit AndroidHost(std::unique_ptr<AndroidActivity> activity);

  std::string Name() const override { return "android"; }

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

 private:
  void Call(const std::string& method, const std::vector<AndroidActivity::Argument>& args = {});
  // Only an answer of exactly 1 means yes.
  bool Ask(const std::string& method);
  void ReportMissing(const std::string& method);

  std::unique_ptr<AndroidActivity> activity_;
  std::set<std::string> missing_;  // reported once each
};

}  // namespace tallowfen
