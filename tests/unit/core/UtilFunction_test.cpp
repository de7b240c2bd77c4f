#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/UtilFunction.h"

namespace {

using tallowfen::UtilFunction;

TEST(UtilFunctionTest, ConvertToTimeStrPadsEachFieldAndNeverWrapsHours) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "00:00:00"},
      {59, "00:00:59"},
      {60, "00:01:00"},
      {3599, "00:59:59"},
      {3725, "01:02:05"},
      {86399, "23:59:59"},
      {86400, "24:00:00"},      // a mission longer than a day still counts in hours
      {100 * 3600, "100:00:00"},
      {100 * 3600 + 61, "100:01:01"},
      {-65, "00:-01:-05"},      // a countdown past its end keeps the sign on each field
  };
  for (const Case& c : cases) EXPECT_EQ(UtilFunction::ConvertToTimeStr(c.seconds), c.text) << c.seconds;
}

}  // namespace
