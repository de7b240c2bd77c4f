#pragma once
// Command codes of the iOS native entry point. The upper bits group them by feature:
// 0x1xxxxx interstitials, 0x2xxxxx rewarded video, 0x3xxxxx native ads.

namespace tallowfen::MetaCode {

inline constexpr int ShowBanner = 0x1;
inline constexpr int HideBanner = 0x2;
inline constexpr int ShowInterstitial = 0x100002;
inline constexpr int AskGiftAd = 0x100004;
inline constexpr int ShowGiftAd = 0x100005;
inline constexpr int AskVideo = 0x200001;
inline constexpr int PlayVideo = 0x200002;
inline constexpr int AskNative = 0x300001;
inline constexpr int ShowNative = 0x300002;
inline constexpr int HideNative = 0x300003;

}  // namespace tallowfen::MetaCode
