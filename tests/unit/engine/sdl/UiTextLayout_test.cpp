/*
 * Checks how LayoutText breaks coloured text runs into lines and places the resulting pieces in a
 * box. A fake measurer replaces real font metrics, so each expected break and offset can be worked
 * out by counting characters. The tests read the returned layout directly, or first fold its
 * pieces into one string per line, which hides offsets and colours where only the breaks matter.
 */
#include "engine/sdl/UiRenderer.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

// Every character 10 px wide, lines as tall as the font size: layouts become easy to read.
class FixedMeasure : public TextMeasure {
 public:
  // Counts bytes, so the expected widths hold for ASCII text only; "the quick" is 9 × 10 = 90 px.
  int Width(const std::string& text, int, bool, bool) override { return static_cast<int>(text.size()) * 10; }
  int LineHeight(int px) override { return px; }
};

// Starts a new string whenever the y offset changes. This relies on the pieces of a line being
// adjacent and sharing exactly the same y.
std::vector<std::string> Lines(const TextLayout& l) {
  std::vector<std::string> out;
  // No line starts at -1, so the first piece, even at y = 0, opens an entry before back() is used.
  float y = -1;
  for (const auto& p : l.pieces) {
    if (p.offset.y != y) out.emplace_back();
    y = p.offset.y;
    out.back() += p.text;
  }
  return out;
}

TEST(UiTextLayout, WrapsWholeWordsAndKeepsNewlines) {
  FixedMeasure m;
  const std::vector<TextRun> runs = {{"the quick brown fox\njumps", Color(1.0f)}};
  // The box is 100 px wide: "the quick" takes 90, and adding " brown" would make 150, so the line
  // breaks there.
  const TextLayout wrapped = LayoutText(runs, 20, true, 1.0f, TextAnchor::UpperLeft, {100, 200}, m);
  EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"the quick", "brown fox", "jumps"}));
  EXPECT_EQ(wrapped.lineHeight, 20);
  // Without wrapping only the newline breaks; a word longer than the box stays whole.
  EXPECT_EQ(Lines(LayoutText(runs, 20, false, 1.0f, TextAnchor::UpperLeft, {100, 200}, m)),
            (std::vector<std::string>{"the quick brown fox", "jumps"}));
  EXPECT_EQ(Lines(LayoutText({{"unbreakable", Color(1.0f)}}, 20, true, 1.0f, TextAnchor::UpperLeft, {50, 50}, m)),
            (std::vector<std::string>{"unbreakable"}));
}

TEST(UiTextLayout, AlignsLinesInTheBox) {
  FixedMeasure m;
  const std::vector<TextRun> runs = {{"abcd", Color(1.0f)}};  // 40 × 20 px in a 100 × 80 box
  struct Case {
    TextAnchor anchor;
    glm::vec2 offset;
  };
  // The free space is 100 - 40 = 60 across and 80 - 20 = 60 down; centring takes half of it, 30.
  // Offsets count from the top left, so Lower means a larger y.
  for (const Case& c : {Case{TextAnchor::UpperLeft, {0, 0}}, Case{TextAnchor::MiddleCenter, {30, 30}},
                        Case{TextAnchor::LowerRight, {60, 60}}, Case{TextAnchor::MiddleLeft, {0, 30}}}) {
    const TextLayout l = LayoutText(runs, 20, true, 1.0f, c.anchor, {100, 80}, m);
    ASSERT_EQ(l.pieces.size(), 1u);
    EXPECT_EQ(l.pieces[0].offset, c.offset) << static_cast<int>(c.anchor);
  }
  // Line spacing stretches the line height.
  EXPECT_EQ(LayoutText(runs, 20, true, 1.5f, TextAnchor::UpperLeft, {100, 80}, m).lineHeight, 30);
}

TEST(UiTextLayout, ColouredRunsStaySeparatePiecesOnOneLine) {
  FixedMeasure m;
  const Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
  const TextLayout l =
      LayoutText({{"score ", white}, {"10", red}, {" pts", white}}, 20, true, 1.0f, TextAnchor::UpperLeft, {500, 40}, m);
  ASSERT_EQ(l.pieces.size(), 3u);
  EXPECT_EQ(l.pieces[1].text, "10");
  EXPECT_EQ(l.pieces[1].color, red);
  EXPECT_EQ(l.pieces[1].offset.x, 60.0f);  // after "score "
  EXPECT_EQ(l.pieces[2].offset.x, 80.0f);
  EXPECT_EQ(l.lines, 1);
}

}  // namespace
}  // namespace engine::sdl
