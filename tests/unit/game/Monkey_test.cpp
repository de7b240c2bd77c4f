// The monkey's pieces: its moves under a seed, the watch for a round that stops moving, and the
// check that the save on disk loads back into the progress in play.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "game/MonkeyInput.h"
#include "game/SaveCheck.h"
#include "game/StallWatch.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Runtime.h"

namespace tallowfen::app {
namespace {

const glm::vec2 kScreen{1080.0f, 1920.0f};

TEST(MonkeyInput, ReplaysUnderASeedAndUsesEveryMoveOnScreen) {
  const std::vector<MonkeyButton> buttons = {{{200, 230}, {200, 60}}, {{800, 1550}, {200, 100}}};
  MonkeyInput a(7, kScreen), b(7, kScreen), c(8, kScreen);
  std::map<MonkeyMove, int> seen;
  bool differs = false;
  for (int i = 0; i < 2000; ++i) {
    const MonkeyPlace place = i % 2 == 0 ? MonkeyPlace::Round : MonkeyPlace::Screens;
    const MonkeyAction x = a.Next(buttons, place), y = b.Next(buttons, place), z = c.Next(buttons, place);
    ASSERT_EQ(x.move, y.move);
    ASSERT_EQ(x.frames, y.frames);
    ASSERT_EQ(x.from, y.from);
    differs = differs || x.move != z.move || x.from != z.from;
    ++seen[x.move];
    EXPECT_GE(x.frames, 1);
    for (glm::vec2 p : {x.from, x.to}) {
      EXPECT_GE(p.x, 0.0f);
      EXPECT_GE(p.y, 0.0f);
      EXPECT_LT(p.x, kScreen.x);
      EXPECT_LT(p.y, kScreen.y);
    }
    if (x.move == MonkeyMove::TapButton) {
      bool inside = false;
      for (const MonkeyButton& btn : buttons)
        inside = inside || glm::all(glm::lessThanEqual(glm::abs(x.from - btn.centre), btn.size * 0.5f));
      EXPECT_TRUE(inside);
    }
  }
  EXPECT_TRUE(differs);
  for (MonkeyMove m : {MonkeyMove::Tap, MonkeyMove::TapButton, MonkeyMove::Draw, MonkeyMove::Back,
                       MonkeyMove::FocusBlink, MonkeyMove::Idle})
    EXPECT_GT(seen[m], 0) << static_cast<int>(m);
  // Some draws are long enough to shoot (more than half a second at 60 frames a second).
  MonkeyInput d(3, kScreen);
  int shots = 0;
  for (int i = 0; i < 200; ++i) {
    const MonkeyAction x = d.Next({}, MonkeyPlace::Round);
    EXPECT_NE(x.move, MonkeyMove::TapButton);  // none on screen
    if (x.move == MonkeyMove::Draw && x.frames > 30) ++shots;
  }
  EXPECT_GT(shots, 50);
}

// A button on the way to a duel draws half the presses while it is up, not one in as many as
// there are buttons; in the search for an opponent the hands mostly wait and never draw.
TEST(MonkeyInput, FavoursTheWayToADuelAndWaitsOutTheSearch) {
  std::vector<MonkeyButton> buttons;
  for (int i = 0; i < 6; ++i) buttons.push_back({{100.0f + 150.0f * i, 400}, {100, 60}});
  buttons[4].lure = true;
  MonkeyInput hands(11, kScreen);
  int presses = 0, onDuel = 0;
  for (int i = 0; i < 4000; ++i) {
    const MonkeyAction x = hands.Next(buttons, MonkeyPlace::Screens);
    if (x.move != MonkeyMove::TapButton) continue;
    ++presses;
    onDuel += glm::all(glm::lessThanEqual(glm::abs(x.from - buttons[4].centre), buttons[4].size * 0.5f));
  }
  ASSERT_GT(presses, 1000);
  // 1/2 + 1/2 * 1/6 of the presses.
  EXPECT_NEAR(static_cast<double>(onDuel) / presses, 7.0 / 12.0, 0.05);

  std::map<MonkeyMove, int> seen;
  long long waited = 0, total = 0;
  for (int i = 0; i < 4000; ++i) {
    const MonkeyAction x = hands.Next(buttons, MonkeyPlace::Search);
    ++seen[x.move];
    total += x.frames;
    if (x.move == MonkeyMove::Idle || x.move == MonkeyMove::FocusBlink) waited += x.frames;
  }
  EXPECT_EQ(seen[MonkeyMove::Draw], 0);
  EXPECT_GT(seen[MonkeyMove::TapButton] + seen[MonkeyMove::Back], 0) << "a search is left now and then";
  EXPECT_GT(static_cast<double>(waited) / static_cast<double>(total), 0.95);
}

TEST(StallWatch, ARoundStillForTheLimitIsStuckAndMovingOrLeavingResetsIt) {
  struct Step {
    bool inRound;
    const char* signature;
    double at;
    bool stuck;
  };
  const std::vector<Step> steps = {
      {true, "a", 0.0, false},   {true, "a", 59.9, false}, {true, "a", 60.0, true},
      {true, "b", 61.0, false},  {true, "b", 120.0, false}, {false, "b", 125.0, false},
      {true, "b", 130.0, false}, {true, "b", 189.0, false}, {true, "b", 190.0, true},
  };
  StallWatch watch(60.0);
  for (const Step& s : steps) EXPECT_EQ(watch.Observe(s.inRound, s.signature, s.at), s.stuck) << s.at;
}

class SaveCheckTest : public ::testing::Test {
 protected:
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.assetsDir = TALLOWFEN_BINARY_DIR "/assets";
    return o;
  }
  engine::Runtime runtime{Options()};
  void SetUp() override { GameData::GetInstance().GetData(); }
};

TEST_F(SaveCheckTest, ProgressSavedLoadsBackAndAnythingElseIsNamed) {
  EXPECT_EQ(SaveLoadsBack(), std::nullopt);  // no progress yet: nothing to check
  UserData& user = UserData::GetInstance();
  user.AddCoin(25);
  EXPECT_EQ(SaveLoadsBack(), std::nullopt);

  user.userData.Coin += 1;  // changed without a save
  auto problem = SaveLoadsBack();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("different"), std::string::npos);
  EXPECT_NE(problem->find("Coin"), std::string::npos) << *problem;
  user.SaveData();
  EXPECT_EQ(SaveLoadsBack(), std::nullopt);

  std::ofstream(user.LOADING_DATA_CONFIG_URL, std::ios::trunc) << "{\"Coin\": \"lots\"";
  problem = SaveLoadsBack();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("does not load"), std::string::npos) << *problem;
}

}  // namespace
}  // namespace tallowfen::app
