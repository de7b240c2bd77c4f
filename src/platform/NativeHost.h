#pragma once
// The native side of the platform the game runs on, one operation per call the game makes.
// SDKManager forwards to the host installed for the run; the host turns each operation into what
// its platform understands (Android static methods, iOS command codes) or into nothing at all.
// Every call returns at once; answers that come later are posted to the host's queue and handed
// to the scene on the game thread.
//
// The operations are named for what they do; SDKManager keeps the names the game has always
// called (IsGiftAvilable, IsVedioAble, PlayVedio, IsNativeAble) and forwards. What a platform
// is actually sent (Android method names, iOS command codes) is up to each host.

#include <string>

#include "platform/AdPage.h"
#include "platform/NativeMessageQueue.h"

namespace tallowfen {

class NativeHost {
 public:
  virtual ~NativeHost() = default;

  // "none", "sim", "android", "ios", … (shown in the run summary).
  virtual std::string Name() const = 0;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsGiftAvailable() = 0;
  virtual void ShowGiftAd() = 0;
  virtual void ShowFullScreenAd(AdPage page) = 0;
  virtual bool IsVideoAvailable() = 0;
  virtual void PlayVideo() = 0;
  virtual bool IsNativeAvailable() = 0;
  virtual void PlayNative(int w, int h, int x, int y) = 0;
  virtual void HideNative() = 0;
  virtual void Comment() = 0;
  virtual void Exit() = 0;
  // Level analytics; name is the level's analytics name ("Level_007").
  virtual void StartLevel(const std::string& name) = 0;
  virtual void FinishLevel(const std::string& name) = 0;
  virtual void FailLevel(const std::string& name) = 0;

  // Once per frame on the game thread, with the real (unscaled) frame time.
  virtual void Update(double /*realDt*/) {}

  // Where the native side leaves its answers; safe to call from any thread.
  void SendMessage(std::string objectName, std::string method, std::string argument) {
    answers_.Post({std::move(objectName), std::move(method), std::move(argument)});
  }
  NativeMessageQueue& Answers() { return answers_; }

 private:
  NativeMessageQueue answers_;
};

}  // namespace tallowfen
