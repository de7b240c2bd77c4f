#pragma once
// Keeps the iOS native side's latest availability answers (gift interstitial, rewarded video,
// native ad) and passes a finished video on to SDKManager. Lives on the persistent "MetaNative"
// object.

#include "platform/MetaNative.h"

namespace tallowfen {

class IOSAdManager : public MetaNative {
 public:
  // Creates the "MetaNative" object with this component on first call.
  static IOSAdManager* GetInstance();

  bool hasGiftAd = false;
  bool hasVideo = false;
  bool hasNative = false;

 protected:
  void OnMetaCallback(const Callback& callback) override;
};

}  // namespace tallowfen
