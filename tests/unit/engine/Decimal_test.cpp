/*
 * Holds the number parser and the number writer against each other. The first test runs a table of
 * accepted and refused spellings through ParseDecimal, which answers with an empty optional for a
 * refusal; the second feeds ShortestDecimal's text back to ParseDecimal, so a fault in either one
 * shows.
 */
#include "engine/Decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Decimal, ReadsPlainDecimalsAndNothingElse) {
  struct Case {
    const char* text;
    // Passed on as ParseDecimal's second argument: "1e3" reads as 1000 with it and as nothing
    // without it.
    bool exponent;
    std::optional<double> want;
  };
  const Case cases[] = {
      {"12", false, 12.0},     {"0.5", false, 0.5},      {"-3", false, -3.0},     {".5", false, 0.5},
      {"5.", false, 5.0},      {"1e3", true, 1000.0},    {"2.5E-4", true, 2.5e-4}, {"1e+2", true, 100.0},
      {"1e3", false, {}},      {"", false, {}},          {"-", false, {}},        {".", false, {}},
      {"+1", false, {}},       {" 1", false, {}},        {"1 ", false, {}},       {"1x", false, {}},
      {"0x10", true, {}},      {"inf", true, {}},        {"nan", true, {}},       {"1e", true, {}},
      {"1e-", true, {}},       {"--1", false, {}},       {"1.2.3", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::ParseDecimal(c.text, c.exponent), c.want);
  }
}

TEST(Decimal, ShortestTextReadsBackExactly) {
  for (double v : {0.5, 2.0, 0.1, 1.0 / 3.0, -1234.5678, 1e-7, 6.02214076e23}) {
    const std::string text = engine::ShortestDecimal(v);
    SCOPED_TRACE(text);
    ASSERT_EQ(engine::ParseDecimal(text, true), v);
  }
  for (float v : {0.1f, 270.5f, -0.001f, 1.0f / 3.0f}) {
    const std::string text = engine::ShortestDecimal(v);
    SCOPED_TRACE(text);
    const auto back = engine::ParseDecimal(text, true);
    ASSERT_TRUE(back);
    // The text is the shortest for a float, so the parsed double matches only once narrowed: the
    // double 0.1 is not 0.1f widened.
    EXPECT_EQ(static_cast<float>(*back), v);
  }
  EXPECT_EQ(engine::ShortestDecimal(0.5), "0.5");
  EXPECT_EQ(engine::ShortestDecimal(2.0), "2");
}

}  // namespace
