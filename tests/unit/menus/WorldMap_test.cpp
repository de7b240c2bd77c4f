// The world map's screens on their own: the chapter pages, a chapter's level board and the map
// view that holds them, driven by clicks on their widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MapSelect.h"
#include "menus/StageButton.h"
#include "menus/ViewBigMap.h"

namespace {

using tallowfen::ViewBigMap;
using Strings = std::vector<std::string>;

// Fixture that opens a screen from its template, clicks widgets by name and then reads texts,
// flags and the messages heard. Delivered() hands over the messages since the last call and
// empties the list, so a bare call drops what a test doesn't want in its next comparison.
class WorldMapTest : public test::MenusFixture {
 protected:
  // MapId and enterMode are static and outlive a test, so each test starts from the first chapter
  // (MapId counts from 0) and from the chapter pages (enterMode 1; 2 is the level board). A test
  // that needs another start sets them before it opens the view.
  WorldMapTest() {
    ViewBigMap::MapId = 0;
    ViewBigMap::enterMode = 1;
    ViewBigMap::gift = 0;
  }
  // Put back here too, so that tests of other fixtures in the same program don't begin on the
  // chapter or board left behind.
  ~WorldMapTest() override {
    ViewBigMap::MapId = 0;
    ViewBigMap::enterMode = 1;
  }

  // Half a second lets the screen finish its delayed start; the map view, for one, keeps its pages
  // inactive for the first frames. A fatal assertion isn't possible in a function that returns a
  // value, so a null node is reported and still returned.
  engine::Node* OpenShown(const std::string& path) {
    engine::Node* node = Open(path);
    EXPECT_NE(node, nullptr);
    backend.RunSeconds(0.5);
    return node;
  }
  // A missing node gives a marker text, so the comparison fails with the name in it instead of
  // crashing. A node that is found must carry a Text.
  static std::string TextOf(engine::Node* root, const char* name) {
    engine::Node* n = root->FindDeep(name);
    return n ? n->GetComponent<engine::Text>()->text : "<missing " + std::string(name) + ">";
  }
  // Takes a path such as "Unlock/star1", not a bare name at any depth. A node under a hidden
  // parent counts as not shown, and so does a node that doesn't exist.
  static bool Shown(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    return n && n->ActiveInHierarchy();
  }
  // The node and its Button must exist; neither is checked.
  static bool Interactable(engine::Node* root, const char* name) {
    return root->FindDeep(name)->GetComponent<engine::Button>()->Interactable();
  }
  // A level record as a finished round leaves it.
  void Finish(int chapter, int id, int score, int stars, bool medal) {
    User().UnlockLevel(chapter, id);
    User().ChangeLevelInfo(chapter, id, score, stars, medal);
  }
};

// Two finished levels and one merely opened give three different counts, so a mixed-up counter
// would show: stars 3 + 2 = 5, one medal, three open levels.
TEST_F(WorldMapTest, ChapterPagesCountTheChapterAndLockWhatIsClosed) {
  Finish(1, 1, 60, 3, true);
  Finish(1, 2, 40, 2, false);
  User().UnlockLevel(1, 3);
  engine::Node* pages = OpenShown("prefab/ui/mapSelect");
  EXPECT_EQ(Delivered().front(), "Msg_ChangeMap=1");
  EXPECT_EQ(TextOf(pages, "MapNameText"), Config().chapterData[1].Name);
  EXPECT_EQ(TextOf(pages, "StarTxt"), "5/75");
  EXPECT_EQ(TextOf(pages, "PrizeText"), "1/25");
  EXPECT_EQ(TextOf(pages, "LevelText"), "3/30");
  EXPECT_FALSE(Shown(pages, "Lock"));
  EXPECT_FALSE(Shown(pages, "left")) << "the first chapter shows no arrow to a chapter before it";
  EXPECT_FALSE(Interactable(pages, "left"));
  EXPECT_TRUE(Shown(pages, "right"));
  EXPECT_TRUE(Interactable(pages, "right"));

  // Chapter pages follow the arrows; the last chapter has no right arrow.
  for (int page = 2; page <= 4; ++page) {
    ASSERT_TRUE(ui.Click("right"));
    backend.RunSeconds(0.5);
    EXPECT_EQ(ViewBigMap::MapId, page - 1);
    EXPECT_EQ(Delivered(), (Strings{"Msg_ChangeMap=" + std::to_string(page)}));
  }
  EXPECT_TRUE(Shown(pages, "left"));
  EXPECT_TRUE(Interactable(pages, "left"));
  EXPECT_FALSE(Shown(pages, "right")) << "the last chapter shows no arrow to a chapter after it";
  EXPECT_FALSE(Interactable(pages, "right"));
  EXPECT_EQ(TextOf(pages, "MapNameText"), Config().chapterData[4].Name);
  EXPECT_EQ(TextOf(pages, "StarTxt"), "0/75");
  EXPECT_EQ(TextOf(pages, "PrizeText"), "0/25");
  EXPECT_EQ(TextOf(pages, "LevelText"), "0/30");
  ASSERT_TRUE(Shown(pages, "Lock"));
  EXPECT_EQ(TextOf(pages, "UnlockText"), std::to_string(Config().chapterData[4].UnlockStarNum) + " stars to unlock");
  // The lock only darkens the picture: grey at 135/255, about 0.53, with full opacity.
  const engine::Color grey = pages->FindDeep("map4")->GetComponent<engine::Image>()->color;
  EXPECT_NEAR(grey.r, 135.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(grey.a, 1.0f);

  // A closed chapter's picture does nothing when tapped.
  ASSERT_TRUE(ui.Click("map4"));
  backend.RunFrames(2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_MapClick"}));

  // The arrow still works from a closed chapter: index 3 goes back to 2.
  ASSERT_TRUE(ui.Click("left"));
  backend.RunSeconds(0.5);
  EXPECT_EQ(ViewBigMap::MapId, 2);
}

TEST_F(WorldMapTest, AnOpenedChapterLosesItsLockAndOpensItsBoard) {
  engine::Node* pages = OpenShown("prefab/ui/mapSelect");
  // Drops the page change announced on opening, so that the list below starts with the click on
  // the arrow.
  Delivered();
  ASSERT_TRUE(ui.Click("right"));
  backend.RunSeconds(0.5);
  EXPECT_TRUE(Shown(pages, "Lock"));
  ASSERT_TRUE(ui.Click("map2"));
  backend.RunFrames(2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_ChangeMap=2", "Msg_MapClick"}));

  // The stars of chapter 1 reached chapter 2's mark: the round's result opened it.
  User().UnlockChapter(2);
  // Goes away and comes back, so that the page is shown anew after the chapter was opened.
  ASSERT_TRUE(ui.Click("left"));
  backend.RunSeconds(0.5);
  ASSERT_TRUE(ui.Click("right"));
  backend.RunSeconds(0.5);
  EXPECT_FALSE(Shown(pages, "Lock"));
  // No level was unlocked by hand here: opening the chapter opens its first level as well.
  EXPECT_EQ(TextOf(pages, "LevelText"), "1/30");
  Delivered();
  ASSERT_TRUE(ui.Click("map2"));
  backend.RunFrames(2);
  // The board is asked for by index, so chapter 2 is sent as 1, while Msg_ChangeMap names the same
  // chapter as 2.
  EXPECT_EQ(Delivered(), (Strings{"Msg_MapClick", "Msg_ShowStageSelect=1"}));
}

// Level 5 is opened while 3 and 4 stay closed, which shows that a button follows its own level's
// record and not the progress before it.
TEST_F(WorldMapTest, LevelBoardShowsRecordsAndOnlyOpenLevelsAnswer) {
  Finish(1, 1, 60, 3, true);
  Finish(1, 2, 30, 1, false);
  User().UnlockLevel(1, 5);
  engine::Node* board = OpenShown("prefab/ui/stageSelect");
  EXPECT_EQ(TextOf(board, "MapName"), Config().chapterData[1].Name);

  struct Expect {
    int level;
    bool open, s1, s2, s3, medal, ordinary;
  };
  // Level 2 was finished with one star and no medal, so only star1 is lit; level 5 is open without
  // a result, so it has no stars at all. Levels 5 and 10 are the ones that aren't ordinary,
  // whether open or closed.
  const Expect table[] = {
      {1, true, true, true, true, true, true},      {2, true, true, false, false, false, true},
      {3, false, false, false, false, false, true}, {5, true, false, false, false, false, false},
      {10, false, false, false, false, false, false}, {30, false, false, false, false, false, true},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE("level " + std::to_string(e.level));
    engine::Node* b = board->FindDeep("level" + std::to_string(e.level));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponent<tallowfen::StageButton>()->config.id, e.level);
    EXPECT_EQ(TextOf(b, "LevelTxt"), std::to_string(e.level));
    EXPECT_EQ(b->GetComponent<engine::Button>()->Interactable(), e.open);
    EXPECT_EQ(Shown(b, "Unlock"), e.open);
    EXPECT_EQ(Shown(b, "Unlock/star1"), e.s1);
    EXPECT_EQ(Shown(b, "Unlock/star2"), e.s2);
    EXPECT_EQ(Shown(b, "Unlock/star3"), e.s3);
    EXPECT_EQ(Shown(b, "metal"), e.medal);
    // Reads the node's own flag, not its visibility, so the answer doesn't depend on whether a
    // parent is hidden on a closed level.
    EXPECT_EQ(b->FindDeep("normal")->ActiveSelf(), e.ordinary);
  }

  Delivered();
  ASSERT_TRUE(ui.Click("level3"));
  backend.RunFrames(2);
  EXPECT_TRUE(Delivered().empty()) << "a closed level's button does nothing";
  ASSERT_TRUE(ui.Click("level2"));
  backend.RunFrames(2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_ClickStageButton=2"}));
}

TEST_F(WorldMapTest, MapViewStartsOpenLevelsAndBacksOutStepByStep) {
  Finish(1, 1, 60, 3, true);
  User().UnlockLevel(1, 2);
  engine::Node* map = Open("prefab/ui/bigMapPanel");
  ASSERT_NE(map, nullptr);
  // The view destroys itself when it leaves for the game. The handle turns false then, where the
  // plain pointer would dangle, so map must not be used after that point.
  engine::Handle<engine::Node> alive(map);
  backend.RunFrames(2);
  engine::Node* root = map->FindDeep("root");
  ASSERT_EQ(root->ChildCount(), 1);
  EXPECT_FALSE(root->Child(0)->ActiveSelf()) << "the pages wait a moment";
  backend.RunSeconds(0.3);
  EXPECT_TRUE(root->Child(0)->ActiveInHierarchy());
  EXPECT_EQ(Round().GameMode, tallowfen::GameConfig::SingleMode);

  ASSERT_TRUE(ui.Click("map1"));
  backend.RunFrames(3);
  EXPECT_EQ(ViewBigMap::enterMode, 2);
  ASSERT_NE(map->FindDeep("stageSelect"), nullptr);
  // Pages and board replace each other under the root; they are never expected side by side.
  EXPECT_EQ(map->FindDeep("mapSelect"), nullptr);

  // Back goes from the board to the pages, and from the pages to the start screen.
  Delivered();
  PressBack();
  EXPECT_EQ(ViewBigMap::enterMode, 1);
  EXPECT_EQ(map->FindDeep("stageSelect"), nullptr);
  ASSERT_NE(map->FindDeep("mapSelect"), nullptr);
  ASSERT_TRUE(ui.Click("map1"));
  backend.RunFrames(3);

  // A closed level never reaches the round; an open one fills it and leaves for the game.
  const int before = Round().LevelId;
  // Sent straight to the view, because the button of a closed level wouldn't send it. This reaches
  // the view's own check that level 3 is open.
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_ClickStageButton, std::any(3));
  backend.RunFrames(2);
  EXPECT_EQ(Round().LevelId, before);
  ASSERT_TRUE(alive);
  Delivered();
  ASSERT_TRUE(ui.Click("level2"));
  backend.RunFrames(2);
  // The level's number, its config and the player's record must all name the same level before the
  // game screen starts.
  EXPECT_EQ(Round().LevelId, 2);
  EXPECT_EQ(Round().config.id, 2);
  EXPECT_EQ(Round().data.id, 2);
  EXPECT_EQ(Round().SelectCJ, "prefab/cj/scene-1");
  EXPECT_EQ(Delivered(), (Strings{"Msg_ClickStageButton=2", "Msg_GoTo=game"}));
  EXPECT_FALSE(alive);
  EXPECT_EQ(ViewBigMap::enterMode, 2) << "back from the round, the map opens on this board";
}

TEST_F(WorldMapTest, BackFromTheChapterPagesGoesToTheStartScreen) {
  engine::Node* map = OpenShown("prefab/ui/bigMapPanel");
  engine::Handle<engine::Node> alive(map);
  Delivered();
  PressBack();
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=start"}));
  EXPECT_FALSE(alive);
  EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
}

// Starts as after a round: chapter 2 and the board are already set in the statics before the view
// opens, so no click on a picture is needed.
TEST_F(WorldMapTest, ReturningToTheBoardShowsTheChapterAndItsScenery) {
  User().UnlockChapter(2);
  ViewBigMap::MapId = 1;
  ViewBigMap::enterMode = 2;
  engine::Node* map = OpenShown("prefab/ui/bigMapPanel");
  EXPECT_EQ(Delivered(), (Strings{"Msg_ChangeMap=2"}));
  EXPECT_EQ(Round().MapIndex, 1);
  engine::Node* first = map->FindDeep("level1");
  ASSERT_NE(first, nullptr);
  // Level ids run on through the chapters while button names start over: with 30 levels per
  // chapter, the first button of chapter 2 is 30 + 1 = 31.
  EXPECT_EQ(first->GetComponent<tallowfen::StageButton>()->config.id, 31);
  EXPECT_TRUE(first->GetComponent<engine::Button>()->Interactable());
}

}  // namespace
