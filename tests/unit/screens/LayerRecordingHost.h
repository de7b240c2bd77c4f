#pragma once
// A native side that writes down the calls the back-key stack and the loading screen make
// (quit prompt, native advertisement) and answers "native ads available" as told.

#include <memory>
#include <string>
#include <vector>

#include "platform/NativeHost.h"
#include "platform/SDKManager.h"

namespace test {

class LayerRecordingHost final : public tallowfen::NativeHost {
 public:
  // Installs a host for the current Runtime and returns its call list.
  static LayerRecordingHost& Install(bool nativeAble = false) {
    auto host = std::make_unique<LayerRecordingHost>();
    host->nativeAble = nativeAble;
    LayerRecordingHost& ref = *host;
    tallowfen::SDKManager::SetHost(std::move(host));
    return ref;
  }

  bool nativeAble = false;
  std::vector<std::string> calls;

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  std::string Name() const override { return "recording"; }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  bool IsGiftAvailable() override { return false; }
  void ShowGiftAd() override { calls.push_back("ShowGiftAd"); }
  void ShowFullScreenAd(tallowfen::AdPage) override { calls.push_back("ShowFullScreenAd"); }
  bool IsVideoAvailable() override { return false; }
  void PlayVideo() override { calls.push_back("PlayVideo"); }
  bool IsNativeAvailable() override { return nativeAble; }
  void PlayNative(int, int, int, int) override { calls.push_back("PlayNative"); }
  void HideNative() override { calls.push_back("HideNative"); }
  void Comment() override { calls.push_back("Comment"); }
  void Exit() override { calls.push_back("Exit"); }
  void StartLevel(const std::string&) override {}
  void FinishLevel(const std::string&) override {}
  void FailLevel(const std::string&) override {}
};

}  // namespace test
