#pragma once
// The game's single entry point to the host application's native side: banners, interstitials,
// native ads, rewarded video, the rating page, the quit prompt and level analytics. Every
// operation forwards to the run's NativeHost and returns at once. The component sits on the
// persistent "sdkmanager" object, where the native side sends its answers; its frame update
// drives the host and hands those answers over on the game thread. The operations keep the
// names the game's callers and the native side use, spelling included.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"
#include "platform/NativeHost.h"
#include "platform/NativeReceiver.h"

namespace tallowfen {

class SDKManager : public engine::Component, public NativeReceiver {
 public:
  // Creates the "sdkmanager" object with this component on first call.
  static SDKManager* GetInstance();

  // The native side of this run ("none" until the program installs another; null means none).
  static void SetHost(std::unique_ptr<NativeHost> host);
  static NativeHost& Host();
  static std::string HostName();

  // Single-player wins and lose panels shown in this run (for the rating prompt rule).
  static int& winNUm();
  static int& overNum();

  static void ShowBanner();
  static void HideBanner();
  static bool IsGiftAvilable();
  static void ShowGiftAd();
  static void ShowFullScreenAdPause();
  static void ShowFullScreenAdWin();
  static void ShowFullScreenAdFail();
  static bool IsVedioAble();
  static void PlayVedio();
  static bool IsNativeAble();
  static void PlayNative(int w, int h, int x, int y);
  static void HideNative();
  static void ShowLoadingAD();
  static void ShowPopNative();
  static void ShowWinNative();
  static bool GetNativeWithBanner() { return false; }
  static void Comment();
  static void Exit();
  static void StartLevel(int level);
  static void FinishLevel(int level);
  static void FailLevel(int level);

  // "Level_007" for 7, "Level_1234" for 1234.
  static std::string LevelName(int level);

  // The rewarded video was watched to the end; s is not used.
  void PlayVedioCallBack(const std::string& s);
  // The rewarded video was closed (or failed) before it earned its reward; s is not used.
  void PlayVedioCloseCallBack(const std::string& s);
  // Fired, on the game thread, for every rewarded video that ends without its reward: whoever
  // waits for a reward learns that none comes.
  static engine::UiEvent<>& VideoClosed();

  bool ReceiveNativeMessage(const std::string& method, const std::string& argument) override;

 protected:
  void Update() override;
};

}  // namespace tallowfen
