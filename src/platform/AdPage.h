#pragma once
// The pages a full-screen or gift interstitial is shown for.

#include <string>

namespace tallowfen {

enum class AdPage { Main, Pause, Success, Fail };

// "main", "pause", "success", "fail".
const char* AdPageName(AdPage page);

}  // namespace tallowfen
