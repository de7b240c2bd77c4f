#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "UserDataFixture.h"

namespace {

using tallowfen::MsgDefine;
using tallowfen::PrefKeys;
using UserDataMissionTest = test::ProgressTest;

std::set<int> Offers(tallowfen::UserData& u, int draws) {
  std::set<int> seen;
  for (int i = 0; i < draws; ++i) seen.insert(u.RandMission());
  return seen;
}

TEST_F(UserDataMissionTest, OffersDependOnTheDayOfTheLastMission) {
  auto& u = user();
  EXPECT_EQ(u.RandMission(), 1) << "no mission taken yet";
  EXPECT_FALSE(u.HasGetMission());
  EXPECT_EQ(u.GetLastMissionTime().year, 1970);

  SetNow(2023, 6, 15, 9, 0);
  u.GetMission(4);
  u.CompleteMission(4);
  EXPECT_EQ(u.GetID4Num(), 1);
  EXPECT_EQ(Offers(u, 300), (std::set<int>{1, 2, 3, 4}));

  // Mission 4 taken twice today: never offered again today.
  u.GetMission(4);
  EXPECT_EQ(u.GetID4Num(), 2);
  EXPECT_EQ(Offers(u, 300), (std::set<int>{1, 2, 3}));

  // A new day: mission 1, and the count of mission 4 starts again.
  SetNow(2023, 6, 16, 0, 5);
  EXPECT_EQ(u.RandMission(), 1);
  EXPECT_EQ(prefs().GetInt(PrefKeys::Mission4), 0);

  // The same day of the year, a year later, is a new day too.
  SetNow(2024, 6, 14, 9, 0);  // 2024 is a leap year: 14 June is day 166, like 15 June 2023
  u.GetMission(4);
  u.GetMission(4);
  SetNow(2025, 6, 15, 9, 0);
  EXPECT_EQ(u.RandMission(), 1);
  EXPECT_EQ(u.GetID4Num(), 0);
}

TEST_F(UserDataMissionTest, AMissionCompletesWhenItsTimeHasPassed) {
  std::vector<std::pair<std::string, int>> published;
  runtime->Messages().Subscribe([&](engine::MessageTrace::Event e, std::string_view name, const std::any& data) {
    if (e == engine::MessageTrace::Event::Published && data.type() == typeid(int))
      published.emplace_back(name, std::any_cast<int>(data));
  });
  auto& u = user();
  EXPECT_FALSE(u.IsLastMissionComplete());

  SetNow(2023, 6, 15, 9, 0);
  u.GetMission(2);  // 600 s
  EXPECT_TRUE(u.HasGetMission());
  EXPECT_EQ(u.GetLastMissionType(), 2);
  EXPECT_EQ(prefs().GetString(PrefKeys::MissionTime), "1686819600");
  runtime->GetClock().Advance(599);
  EXPECT_FALSE(u.IsLastMissionComplete());
  runtime->GetClock().Advance(1);
  EXPECT_TRUE(u.IsLastMissionComplete());

  u.CompleteMission(2);
  EXPECT_EQ(u.GetCoin(), 480);
  EXPECT_FALSE(u.HasGetMission());
  EXPECT_FALSE(u.IsLastMissionComplete());
  EXPECT_EQ(published, (std::vector<std::pair<std::string, int>>{{MsgDefine::Msg_GetMission, 2},
                                                                {MsgDefine::Msg_CompleteMission, 2}}));

  // The taken mission outlives a restart; it is a preference, not part of the file.
  u.GetMission(3);
  Restart();
  EXPECT_EQ(user().GetLastMissionType(), 3);
}

}  // namespace
