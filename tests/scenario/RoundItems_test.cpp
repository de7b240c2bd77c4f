// The items bought in the middle of a played round, through the HUD's buttons and the
// confirmation, with a purse that pays and one that does not; and the item tutorials, each shown
// once and never again after the game is started anew.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Selectable.h"
#include "hud/ItemBar.h"
#include "scene/LevelStart.h"
#include "scenario/DuelRun.h"
#include "scenario/ShotRound.h"

namespace {

using tallowfen::MsgDefine;
using tallowfen::UserData;

bool Up(engine::Node* n) { return n && n->ActiveInHierarchy() && !n->IsDestroyRequested(); }

engine::Node* Panel(test::ShotRound& run, std::string_view name) {
  for (engine::Node* child : run.Scene().UIRoot->Children())
    if (child->Name() == name && Up(child)) return child;
  return nullptr;
}

// The name of the template the arrow waiting in the bow was made from.
std::string NockedArrow(test::ShotRound& run) {
  for (auto it = run.Scene().arrows.rbegin(); it != run.Scene().arrows.rend(); ++it)
    if (engine::Node* n = it->Get(); n && !n->IsDestroyRequested()) return n->Name();
  return "";
}

void Shoot(test::ShotRound& run, glm::vec2 drag = {0.0f, 0.0f}) {
  ASSERT_TRUE(run.RunUntilReadyToShoot(60 * 10));
  run.Draw(1.2f, drag);
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready, 60 * 15));
  run.backend.Step();
}

struct PurseCase {
  const char* name;
  int coins;
};

class RoundItems : public ::testing::TestWithParam<PurseCase> {};

// A shot, then the Fletched arrow (kind 2) and a perfect-aim charge bought from the HUD. A purse
// that pays: each confirmation takes its price, the arrow in the bow becomes the new kind for
// this round only (it is not added to what the player owns), the charge puts the next arrow in
// the bull's-eye although the aim is far off and is used up by it, and the purse is saved as it
// was left. A purse short of both prices: the buttons do nothing and nothing is taken.
TEST_P(RoundItems, BuyingAWindArrowAndAPerfectAimChargeMidRound) {
  const PurseCase c = GetParam();
  test::ShotRound run(8, 4);
  engine::headless::UiDriver ui(run.backend);
  run.backend.Step();
  UserData& user = UserData::GetInstance();
  user.AddCoin(c.coins - user.GetCoin());
  const tallowfen::GameData& data = tallowfen::GameData::GetInstance();
  const int arrowPrice = data.arrowData[2].Price;
  const int sightPrice = data.comData[2].Price;
  const bool pays = c.coins >= arrowPrice + sightPrice;

  Shoot(run);
  ASSERT_TRUE(run.RunUntilReadyToShoot(60 * 10));
  run.backend.RunSeconds(0.5);
  EXPECT_EQ(NockedArrow(run), "arrow_1");

  ASSERT_TRUE(ui.Click("Item1"));
  run.backend.RunSeconds(0.5);
  ASSERT_NE(ui.Find("WindBtnPanel"), nullptr) << "the list of special arrows opens";
  auto* windButton = ui.Find("wind1")->GetComponent<engine::Selectable>();
  EXPECT_EQ(windButton->IsInteractableNow(), c.coins >= arrowPrice);
  ASSERT_TRUE(ui.Click("wind1"));
  run.backend.RunSeconds(1.0);
  if (pays) {
    ASSERT_NE(Panel(run, "buySurePanel"), nullptr);
    ASSERT_TRUE(ui.Click("buySurePanel/bg/Inner/ok"));
    run.backend.RunSeconds(1.0);
    EXPECT_EQ(user.GetCoin(), c.coins - arrowPrice);
    EXPECT_EQ(run.Round().DefWind.id, 2);
    EXPECT_EQ(NockedArrow(run), "arrow_2") << "the arrow in the bow is changed for the new kind";
    EXPECT_FALSE(user.HaveOwnArrow(2)) << "bought for this round only";
  } else {
    EXPECT_EQ(Panel(run, "buySurePanel"), nullptr) << "a button the purse cannot pay does nothing";
    EXPECT_EQ(user.GetCoin(), c.coins);
    EXPECT_EQ(run.Round().DefWind.id, 1);
    if (ui.Find("closeWinds")) {
      ASSERT_TRUE(ui.Click("closeWinds"));
    }
    run.backend.RunSeconds(0.5);
  }

  auto* sightButton = ui.Find("miaozhun")->GetComponent<engine::Selectable>();
  EXPECT_EQ(sightButton->IsInteractableNow(), pays);
  ASSERT_TRUE(ui.Click("miaozhun"));
  run.backend.RunSeconds(1.0);
  if (pays) {
    ASSERT_NE(Panel(run, "buySurePanel"), nullptr);
    ASSERT_TRUE(ui.Click("buySurePanel/bg/Inner/ok"));
    run.backend.RunSeconds(1.0);
    EXPECT_EQ(user.GetCoin(), c.coins - arrowPrice - sightPrice);
    EXPECT_TRUE(user.HaveMiaozhun());
    EXPECT_TRUE(Up(ui.Find("ScoreBuff"))) << "the charge held shows among the buffs";
  } else {
    EXPECT_EQ(Panel(run, "buySurePanel"), nullptr);
    EXPECT_FALSE(user.HaveMiaozhun());
  }

  // Aimed well off the face: only the charge brings it home.
  Shoot(run, {420.0f, 0.0f});
  if (pays) {
    EXPECT_EQ(run.Round().CurBull, 11) << "the charge puts the arrow in the bull's-eye";
    EXPECT_FALSE(user.HaveMiaozhun()) << "and is used up";
    EXPECT_EQ(run.Round().DefWind.id, 2) << "the bought arrow kind lasts the round";
  } else {
    EXPECT_LT(run.Round().CurBull, 11);
  }
  const int left = user.GetCoin();
  EXPECT_EQ(left, pays ? c.coins - arrowPrice - sightPrice : c.coins);
  const auto folder = run.dir.Path();
  EXPECT_EQ(test::DuelRun::SavedCoins(folder), left);
}

INSTANTIATE_TEST_SUITE_P(Purses, RoundItems, ::testing::Values(PurseCase{"Enough", 500}, PurseCase{"TooFew", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TutorialCase {
  const char* name;
  int level;
  int mode;           // the overlay's mode: 1 the perfect-aim tutorial, 2 the wind tutorial
  const char* key;    // the preference that marks it done
  const char* item;   // what the tutorial points at
};

class ItemTutorialRestart : public ::testing::TestWithParam<TutorialCase> {};

// Into a level the way the world map goes into one (not a play-test, which skips the tutorials):
// the level opened in the progress, the round state filled, the "game" view, the stage card's
// button and a touch to enter the shooting view.
void EnterLevelFromTheMap(test::ShotRound& run, engine::headless::UiDriver& ui, int level) {
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_LoadDone, 1500));
  run.backend.RunSeconds(1.5);
  if (ui.Find("dailyPanel/bg/ok") || Panel(run, "dailyPanel")) {
    ASSERT_TRUE(ui.Click("ok"));
    run.backend.RunSeconds(1.0);
  }
  UserData::GetInstance().UnlockLevel(1, level);
  ASSERT_TRUE(tallowfen::PrepareLevel(level));
  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("game")));
  ASSERT_TRUE(run.backend.RunUntil([&] { return ui.Find("stageInfoPanel/bg/Inner/ok") != nullptr; }, 60 * 5));
  run.backend.RunSeconds(1.0);
  ASSERT_TRUE(ui.Click("stageInfoPanel/bg/Inner/ok"));
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().canRuchang; }, 60 * 3));
  run.backend.RunSeconds(0.3);
  ui.ClickAt(run.ScreenCentre());
  ASSERT_TRUE(run.RunUntilReadyToShoot(60 * 3));
}

// A player who has been through the first-play tutorial meets the level's item tutorial when
// the shooting view is entered; tapping its item ends it and gives the item for free; the game
// started anew on the same data folder never shows it again on that level.
TEST_P(ItemTutorialRestart, ShownOnceAndNeverAgainAfterARestart) {
  const TutorialCase c = GetParam();
  test::TempDir folder;
  {
    test::ShotRound run(0, 3, std::nullopt, folder.Path());
    engine::headless::UiDriver ui(run.backend);
    EnterLevelFromTheMap(run, ui, c.level);
    if (HasFatalFailure()) return;
    tallowfen::ItemBar* bar = nullptr;
    ASSERT_TRUE(run.backend.RunUntil(
        [&] {
          bar = run.Scene().gamePanel->GetComponentInChildren<tallowfen::ItemBar>(true);
          return bar && Up(bar->GuideOverlay());
        },
        60 * 3))
        << "no tutorial on level " << c.level;
    EXPECT_EQ(bar->GuideMode(), c.mode);
    const int coins = UserData::GetInstance().GetCoin();
    run.backend.RunSeconds(0.5);
    ASSERT_TRUE(ui.Click(c.item));
    run.backend.RunSeconds(0.5);
    EXPECT_FALSE(Up(bar->GuideOverlay())) << "the tutorial ends with the tap";
    EXPECT_EQ(Panel(run, "buySurePanel"), nullptr) << "nothing is bought";
    EXPECT_EQ(UserData::GetInstance().GetCoin(), coins);
    if (c.mode == 1) {
      EXPECT_TRUE(UserData::GetInstance().HaveMiaozhun()) << "a free charge";
    }
    if (c.mode == 2) {
      EXPECT_EQ(run.Round().DefWind.id, 6) << "the Gale arrow for this round";
    }
    EXPECT_EQ(run.runtime.Prefs().GetInt(c.key, 0), 1);
  }
  test::ShotRound again(0, 3, std::nullopt, folder.Path());
  engine::headless::UiDriver ui(again.backend);
  EnterLevelFromTheMap(again, ui, c.level);
  if (HasFatalFailure()) return;
  again.backend.RunSeconds(2.0);
  auto* bar = again.Scene().gamePanel->GetComponentInChildren<tallowfen::ItemBar>(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(Up(bar->GuideOverlay())) << "the tutorial came back after a restart";
  if (c.mode == 2) {
    EXPECT_EQ(again.Round().DefWind.id, 1) << "no free Gale arrow the second time";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ItemTutorialRestart,
                         ::testing::Values(TutorialCase{"PerfectAimOnLevel6", 6, 1, "guide1", "miaozhun"},
                                           TutorialCase{"WindOnLevel3", 3, 2, "guide2", "Item1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
