/*
 * Maps each advertising page to the lowercase word used in log lines and in the iOS page text.
 */
#include "platform/AdPage.h"

namespace tallowfen {

const char* AdPageName(AdPage page) {
  switch (page) {
    case AdPage::Main: return "main";
    case AdPage::Pause: return "pause";
    case AdPage::Success: return "success";
    case AdPage::Fail: return "fail";
  }
  return "main";
}

}  // namespace tallowfen
