// The built-in player and the shop, headless in the real game: a player whose campaign has come
// to level 37 (20.5 away, beyond bow 1's 20) goes from the start screen to the shop, buys bow 2
// there (or only equips it when it owns it), comes back through the start screen and the map
// and wins level 37, all of it in the saved progress; with too few coins it stays out of the
// shop and plays on with the bow it has, until the purse holds the price.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "data/DataDefine.h"
#include "data/DataStoreProcessor.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "game/AutoShop.h"
#include "scenario/ShotRound.h"
#include "screens/LoadingManager.h"

namespace {

using tallowfen::MsgDefine;
using tallowfen::UserData;

constexpr int kLevel = 37;  // the first level beyond bow 1

struct ShopCase {
  const char* name;
  int coins;         // in the purse when the walk begins
  bool ownsBow2;     // bought earlier, bow 1 still equipped
  const char* line;  // the shop's report, up to the coins; "" for no trip
};

class AutoplayShop : public ::testing::TestWithParam<ShopCase> {};

// Chapter 1 done with three stars everywhere, chapter 2 opened up to level 37 with the levels
// before it won.
void ProgressUpToLevel37(UserData& user) {
  user.UnlockChapter(1);
  for (int id = 1; id <= 30; ++id) {
    user.UnlockLevel(1, id);
    user.ChangeLevelInfo(1, id, 200, 3, true);
  }
  user.UnlockChapter(2);
  for (int id = 31; id <= kLevel; ++id) {
    user.UnlockLevel(2, id);
    if (id < kLevel) user.ChangeLevelInfo(2, id, 200, 3, true);
  }
}

std::vector<std::string> Views(const test::ShotRound& run) {
  std::vector<std::string> views;
  for (const auto& e : run.watch.Entries())
    if (e.name == MsgDefine::Msg_GoTo)
      if (const auto* v = std::any_cast<std::string>(&e.payload)) views.push_back(*v);
  return views;
}

TEST_P(AutoplayShop, TheBowTheNextLevelNeedsIsBoughtOrEquippedInTheShopWhenThePurseAllows) {
  const ShopCase c = GetParam();
  test::ShotRound run(0, 3, 1.0f);
  run.backend.Step();  // the configuration and the progress are read
  UserData& user = UserData::GetInstance();
  ProgressUpToLevel37(user);
  if (c.ownsBow2) user.UnlockBow(2);
  user.AddCoin(c.coins - user.GetCoin());
  ASSERT_EQ(user.GetEquipBow(), 1);
  const tallowfen::BowConfig bow2 = tallowfen::GameData::GetInstance().bowData[2];
  ASSERT_FALSE(tallowfen::GameData::GetInstance().bowData[1].Reaches(20.5));
  ASSERT_TRUE(bow2.Reaches(20.5));

  auto lineFrom = [&](const std::string& prefix) -> std::string {
    for (const std::string& l : run.lines)
      if (l.rfind(prefix, 0) == 0) return l;
    return {};
  };
  const bool buys = *c.line != '\0';
  int coinsInShop = -1;  // the purse as the shop opened
  bool rangeWarning = false;
  ASSERT_TRUE(run.backend.RunUntil(
      [&] {
        const auto* loader = tallowfen::LoadingManager::FindInstance();
        if (coinsInShop < 0 && loader && loader->curView == "shop") coinsInShop = user.GetCoin();
        if (run.Scene().UIRoot && run.Scene().UIRoot->FindDeep("bowRangePanel")) rangeWarning = true;
        return !lineFrom("round 2: ").empty();
      },
      60 * 60 * 8))
      << "two rounds were not played; last line: " << (run.lines.empty() ? "" : run.lines.back());

  const std::string shopLine = lineFrom("shop: ");
  const std::string first = lineFrom("round 1: ");
  const std::vector<std::string> views = Views(run);
  if (buys) {
    // The start screen's Shop button, the shop's Back to the start screen, its Play to the map
    // and the board into the level.
    ASSERT_GE(views.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.begin() + 4),
              (std::vector<std::string>{"shop", "start", "map", "game"}));
    const int paid = c.ownsBow2 ? 0 : bow2.Price;
    ASSERT_GE(coinsInShop, 0);
    EXPECT_EQ(shopLine, std::string(c.line) + std::to_string(coinsInShop - paid));
    EXPECT_EQ(first.rfind("round 1: level 37 won, ", 0), 0u) << first;
    EXPECT_FALSE(rangeWarning) << "the round began with a bow that reaches";
  } else {
    EXPECT_EQ(std::count(views.begin(), views.end(), "shop"), 0) << "no trip to the shop";
    EXPECT_EQ(shopLine, "");
    EXPECT_TRUE(rangeWarning) << "the range warning was met and closed";
    EXPECT_EQ(first.rfind("round 1: level 37 lost, score 0,", 0), 0u) << first;
    EXPECT_EQ(lineFrom("round 2: ").rfind("round 2: level 37 lost, ", 0), 0u) << "played again, not stuck";
  }

  // What is saved is what the player would find on the next start.
  const auto saved = tallowfen::DataStoreProcessor::SharedInstance().Load<tallowfen::DataDefine>(run.dir.Path() / "userdata.data");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Coin, user.GetCoin());
  EXPECT_EQ(saved->EquipBow, buys ? 2 : 1);
  EXPECT_EQ(saved->OwnGong.contains(2), buys || c.ownsBow2);
  const auto& level = saved->Chapters.at(2).Levels.at(kLevel);
  if (buys) {
    EXPECT_GE(level.Star, 1) << "level 37 won";
    EXPECT_TRUE(saved->Chapters.at(2).Levels.contains(kLevel + 1)) << "and the next level opened";
    // Paid once; what the rounds since paid came on top.
    EXPECT_GE(saved->Coin, coinsInShop - (c.ownsBow2 ? 0 : bow2.Price));
  } else {
    EXPECT_EQ(level.Star, 0);
    EXPECT_FALSE(saved->Chapters.at(2).Levels.contains(kLevel + 1));
    EXPECT_EQ(tallowfen::AutoShop::BowFor(kLevel), 0) << "nothing within the purse reaches the level";
    // Once the purse holds the price (as duels and replays fill it), the next result panel
    // leads to the shop after all.
    user.AddCoin(bow2.Price);
    ASSERT_TRUE(run.backend.RunUntil([&] { return !lineFrom("shop: ").empty(); }, 60 * 60 * 4))
        << "no trip to the shop with " << user.GetCoin() << " coins";
    EXPECT_EQ(lineFrom("shop: ").rfind("shop: bought bow 2 (Ash Longbow) for 500, coins ", 0), 0u) << lineFrom("shop: ");
    EXPECT_TRUE(user.HaveEquipBow(2));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayShop,
    ::testing::Values(ShopCase{"Buys", 1000, false, "shop: bought bow 2 (Ash Longbow) for 500, coins "},
                      ShopCase{"EquipsWhatItOwns", 0, true, "shop: equipped bow 2 (Ash Longbow), coins "},
                      ShopCase{"TooFewCoins", 100, false, ""}),
    [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

}  // namespace
