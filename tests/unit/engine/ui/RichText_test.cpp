/*
 * Feeds markup strings to ParseRichText and compares the styled runs it returns, then checks how
 * tag alpha combines with the base colour and that StripRichText leaves only the words. Both the
 * base colour and the tags shape a run: text outside tags takes the base colour. A PrintTo
 * overload at the end makes failed comparisons legible; it sits in TextRun's own namespace because
 * the test library finds it by argument-dependent lookup.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::TextRun;

const Color kWhite{1, 1, 1, 1};
const Color kOrange = engine::ColorFromBytes(0xff, 0xa3, 0x00, 0xff);

TEST(RichText, SplitsColouredRunsAndKeepsWhatIsNotATag) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Closing a nested colour returns to the enclosing one, as "c" turns red again after the blue
  // "b". In the crossed case </b> does not match the innermost open <i>, so it stays as text
  // inside the italic run, and <b> is left unclosed.
  const Case cases[] = {
      {"plain", {{"plain", kWhite}}},
      {"", {}},
      {"buy with <color=#ffa300ff>120</color> coins",
       {{"buy with ", kWhite}, {"120", kOrange}, {" coins", kWhite}}},
      {"Wind <color=#FFF800FF>1.0</color>", {{"Wind ", kWhite}, {"1.0", engine::ColorFromBytes(0xff, 0xf8, 0x00)}}},
      {"<color=red>a<color=#0000FF>b</color>c</color>", {{"a", {1, 0, 0, 1}}, {"b", {0, 0, 1, 1}}, {"c", {1, 0, 0, 1}}}},
      {"<b>bold</b> and <i>it</i>", {{"bold", kWhite, true}, {" and ", kWhite}, {"it", kWhite, false, true}}},
      // Unclosed, unknown, malformed or crossed tags show as written.
      {"<color=#ff0000>open", {{"<color=#ff0000>open", kWhite}}},
      {"a < b > c <size=3>x</size>", {{"a < b > c <size=3>x</size>", kWhite}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", kWhite}}},
      {"<b><i>x</b></i>", {{"<b>", kWhite}, {"x</b>", kWhite, false, true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.text, kWhite), c.runs) << c.text;
}

TEST(RichText, TagColoursFadeWithTheText) {
  const auto runs = ParseRichText("x <color=#FF000080>y</color>", Color(1, 1, 1, 0.5f));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  // The tag's alpha is multiplied by the text's, not put in its place: 0x80 is 128, so 0.5 × 128 /
  // 255 is about 0.251.
  EXPECT_NEAR(runs[1].color.a, 0.5f * 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(engine::StripRichText("Do <color=#ffa300ff>7</color> <b>now</b>"), "Do 7 now");
}

}  // namespace

namespace engine {
// Readable failures.
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\" (" << r.color.r << "," << r.color.g << "," << r.color.b << "," << r.color.a << ")"
      << (r.bold ? " bold" : "") << (r.italic ? " italic" : "") << "}";
}
}  // namespace engine
