#pragma once
// The iOS native side: advertising through the command codes of the meta entry point, rating and
// analytics through CppBridge. Availability answers arrive later at the "MetaNative" object, so a
// query returns what the native side said to the previous one.

#include <functional>
#include <memory>

#include "platform/CppBridge.h"
#include "platform/MetaNativeSide.h"
#include "platform/NativeHost.h"

namespace tallowfen {

class IOSHost final : public NativeHost {
 public:
  // quit leaves the application (the answer to the back key on the start view).
  IOSHost(std::unique_ptr<MetaNativeSide> meta, std::unique_ptr<CppBridge> bridge, std::function<void()> quit);

  std::string Name() const override { return "ios"; }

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

  // {"page":"pause"}
  static std::string PageText(AdPage page);
  // {"x":"73", "y":"351","width":"933", "height":"576"}
  static std::string RectText(int w, int h, int x, int y);

 private:
  void Invoke(int code, const std::string& text);

  std::unique_ptr<MetaNativeSide> meta_;
  std::unique_ptr<CppBridge> bridge_;
  std::function<void()> quit_;
};

}  // namespace tallowfen
