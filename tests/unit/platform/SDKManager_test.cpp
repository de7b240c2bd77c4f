// The native bridge as each host's native side sees it: names, arguments, codes and texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/AndroidHost.h"
#include "platform/IOSAdManager.h"
#include "platform/IOSHost.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "unit/platform/RecordingNative.h"

namespace {

using tallowfen::SDKManager;
using test::Journal;

// One row of the bridge table: a call on SDKManager and the whole journal it must leave on each
// host. Rows are filled by position, and swapping the two journals would still compile.
struct Operation {
  const char* name;
  std::function<void()> call;
  Journal android;
  // The blank after the code is part of the format, so "meta 1 " carries an empty text, while the
  // two blanks in the HideNative row stand for a text of one space.
  Journal ios;
};

// PlayNative takes width, height, x, y: 10, 20, 30, 40 goes to Android in that order, while the
// iOS text puts x 30 and y 40 first. The lambdas capture nothing and act on whichever host is
// installed when they run.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> table = {
      {"ShowBanner", [] { SDKManager::ShowBanner(); }, {"showBanner()"}, {"meta 1 "}},
      {"HideBanner", [] { SDKManager::HideBanner(); }, {"hideBanner()"}, {"meta 2 "}},
      {"IsGiftAvilable", [] { SDKManager::IsGiftAvilable(); }, {"isGiftAdAvailable()"},
       {R"(meta 1048580 {"page":"main"})"}},
      {"ShowGiftAd", [] { SDKManager::ShowGiftAd(); }, {"showGiftAd()"}, {R"(meta 1048581 {"page":"main"})"}},
      {"ShowFullScreenAdPause", [] { SDKManager::ShowFullScreenAdPause(); }, {"ShowFullScreenAdPause()"},
       {R"(meta 1048578 {"page":"pause"})"}},
      {"ShowFullScreenAdWin", [] { SDKManager::ShowFullScreenAdWin(); }, {"ShowFullScreenAdWin()"},
       {R"(meta 1048578 {"page":"success"})"}},
      {"ShowFullScreenAdFail", [] { SDKManager::ShowFullScreenAdFail(); }, {"ShowFullScreenAdFail()"},
       {R"(meta 1048578 {"page":"fail"})"}},
      {"IsVedioAble", [] { SDKManager::IsVedioAble(); }, {"canPlayVideo()"}, {"meta 2097153 "}},
      {"PlayVedio", [] { SDKManager::PlayVedio(); }, {"playVideo()"}, {"meta 2097154 "}},
      {"IsNativeAble", [] { SDKManager::IsNativeAble(); }, {"canPlayNativeAd()"}, {"meta 3145729 "}},
      {"PlayNative", [] { SDKManager::PlayNative(10, 20, 30, 40); }, {"playNativeAd(10,20,30,40)"},
       {R"(meta 3145730 {"x":"30", "y":"40","width":"10", "height":"20"})"}},
      {"HideNative", [] { SDKManager::HideNative(); }, {"hideNative()"}, {"meta 3145731  "}},
      // The native ad rectangles on a 1080 x 1920 screen. The iOS side has not said yet that a
      // native ad is available, so the loading ad stops after asking.
      {"ShowLoadingAD", [] { SDKManager::ShowLoadingAD(); },
       {"canPlayNativeAd()", "hideBanner()", "playNativeAd(933,576,73,351)"}, {"meta 3145729 "}},
      {"ShowPopNative", [] { SDKManager::ShowPopNative(); }, {"playNativeAd(933,576,73,585)"},
       {R"(meta 3145730 {"x":"73", "y":"585","width":"933", "height":"576"})"}},
      {"ShowWinNative", [] { SDKManager::ShowWinNative(); }, {"playNativeAd(933,576,73,395)"},
       {R"(meta 3145730 {"x":"73", "y":"395","width":"933", "height":"576"})"}},
      {"GetNativeWithBanner", [] { EXPECT_FALSE(SDKManager::GetNativeWithBanner()); }, {}, {}},
      {"Comment", [] { SDKManager::Comment(); }, {"commentApp()"}, {"bridge GoToRate"}},
      {"Exit", [] { SDKManager::Exit(); }, {"openQuitAlert()"}, {"quit"}},
      {"StartLevel", [] { SDKManager::StartLevel(7); }, {R"(UmengStartLevel("Level_007"))"},
       {"bridge StartLevel Level_007"}},
      {"FinishLevel", [] { SDKManager::FinishLevel(42); }, {R"(UmengFinishLevel("Level_042"))"},
       {"bridge FinishLevel Level_042"}},
      {"FailLevel", [] { SDKManager::FailLevel(1234); }, {R"(UmengFailLevel("Level_1234"))"},
       {"bridge FailLevel Level_1234"}},
  };
  return table;
}

// The activity keeps a reference to the journal, so the journal must live for as long as
// operations are called. With the default answer 1 the three availability queries say yes, which
// ShowLoadingAD needs to get past its question.
void InstallAndroid(Journal& journal, int answer = 1) {
  auto activity = std::make_unique<test::RecordingActivity>(journal);
  for (const char* query : {"isGiftAdAvailable", "canPlayVideo", "canPlayNativeAd"}) activity->answers[query] = answer;
  SDKManager::SetHost(std::make_unique<tallowfen::AndroidHost>(std::move(activity)));
}

// Codes, bridge functions and the quit callback write to one journal, so their order across the
// three channels is checked too. The text that invokeMeta returns has no effect on the expected
// lines.
void InstallIOS(Journal& journal) {
  SDKManager::SetHost(std::make_unique<tallowfen::IOSHost>(std::make_unique<test::RecordingMeta>(journal),
                                                            std::make_unique<test::RecordingBridge>(journal),
                                                            [&journal] { journal.push_back("quit"); }));
}

TEST(SDKManagerBridge, EveryOperationReachesTheAndroidActivityByName) {
  for (const auto& op : Operations()) {
    engine::Runtime rt;
    Journal journal;
    InstallAndroid(journal);
    op.call();
    // Comparing the whole journal also fails on an extra call or a wrong order; for ShowLoadingAD
    // the banner has to be hidden before the native ad plays.
    EXPECT_EQ(journal, op.android) << op.name;
  }
}

TEST(SDKManagerBridge, EveryOperationReachesTheIOSSideAsCodeAndText) {
  for (const auto& op : Operations()) {
    // The ad flags sit on an object in the run's scene and start false, so a new run keeps the
    // ShowLoadingAD row at its single question.
    engine::Runtime rt;
    Journal journal;
    InstallIOS(journal);
    op.call();
    EXPECT_EQ(journal, op.ios) << op.name;
  }
}

TEST(SDKManagerBridge, WithoutANativeSideEveryQueryIsFalseAndNothingHappens) {
  engine::Runtime rt;
  EXPECT_EQ(SDKManager::HostName(), "none");
  engine::LogCapture log;
  for (const auto& op : Operations()) op.call();
  EXPECT_FALSE(SDKManager::IsVedioAble());
  EXPECT_FALSE(SDKManager::IsNativeAble());
  EXPECT_FALSE(SDKManager::IsGiftAvilable());
  // GetInstance would add a node to the scene, so a count of 0 shows that none of the operations
  // goes through it when there is no host.
  EXPECT_EQ(rt.GetScene().NodeCount(), 0u) << "no receiver objects are made for a missing native side";
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SDKManagerBridge, AndroidQueriesAreTrueOnlyForAnAnswerOfOne) {
  struct Case {
    int answer;
    bool expected;
  };
  // 2 and -1 rule out a test for non-zero or for positive: an exact 1 is needed for yes.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    engine::Runtime rt;
    Journal journal;
    InstallAndroid(journal, c.answer);
    EXPECT_EQ(SDKManager::IsGiftAvilable(), c.expected) << c.answer;
    EXPECT_EQ(SDKManager::IsVedioAble(), c.expected) << c.answer;
    EXPECT_EQ(SDKManager::IsNativeAble(), c.expected) << c.answer;
  }
}

TEST(SDKManagerBridge, AnActivityWithoutAMethodIsReportedOnceAndAnswersNo) {
  engine::Runtime rt;
  Journal journal;
  auto activity = std::make_unique<test::RecordingActivity>(journal);
  // If the method were present this answer would make IsVedioAble true, so the false below can
  // come only from its absence.
  activity->answers["canPlayVideo"] = 1;
  activity->missing = {"canPlayVideo", "showBanner"};
  SDKManager::SetHost(std::make_unique<tallowfen::AndroidHost>(std::move(activity)));
  engine::LogCapture log;

  EXPECT_FALSE(SDKManager::IsVedioAble());
  EXPECT_FALSE(SDKManager::IsVedioAble());
  SDKManager::ShowBanner();
  SDKManager::ShowBanner();
  // A method the activity does have still gets through afterwards. Refused calls write nothing, so
  // this is the journal's only line.
  SDKManager::HideBanner();

  EXPECT_EQ(journal, (Journal{"hideBanner()"}));
  EXPECT_EQ(log.Count("no method canPlayVideo"), 1);
  EXPECT_EQ(log.Count("no method showBanner"), 1);
}

// Zeros fill up to three digits and longer numbers stay whole: 7 gives Level_007, 1234 gives
// Level_1234. No Runtime is made, so the name must not depend on a run.
TEST(SDKManagerBridge, LevelNamesHaveAtLeastThreeDigits) {
  struct Case {
    int level;
    const char* name;
  };
  for (const Case c : {Case{1, "Level_001"}, Case{7, "Level_007"}, Case{42, "Level_042"}, Case{120, "Level_120"},
                       Case{999, "Level_999"}, Case{1000, "Level_1000"}, Case{1234, "Level_1234"}})
    EXPECT_EQ(SDKManager::LevelName(c.level), c.name);
}

TEST(SDKManagerBridge, NativeAdRectanglesFollowTheScreenSize) {
  engine::RuntimeOptions options;
  options.screenWidth = 720;
  options.screenHeight = 1280;
  engine::Runtime rt(options);
  Journal journal;
  InstallAndroid(journal);
  SDKManager::ShowPopNative();
  // The host stays and only the size changes, so the rectangle has to be worked out at each call.
  // The height is three tenths of the screen: 384 of 1280, then 768 of 2560. The x goes from 48 to
  // 97, not 96, so doubling the earlier whole number would be wrong.
  rt.SetScreenSize(1440, 2560);
  SDKManager::ShowWinNative();
  EXPECT_EQ(journal, (Journal{"playNativeAd(622,384,48,390)", "playNativeAd(1244,768,97,527)"}));
}

TEST(SDKManagerBridge, TheLoadingAdNeedsAnAvailableNativeAd) {
  engine::Runtime rt;
  Journal journal;
  // Answer 0 ends the call after its question, which has to come before hideBanner: hiding first
  // would lose the banner with no ad to replace it.
  InstallAndroid(journal, 0);
  SDKManager::ShowLoadingAD();
  EXPECT_EQ(journal, (Journal{"canPlayNativeAd()"})) << "neither the banner nor the native ad is touched";
}

TEST(SDKManagerBridge, HostsByNameAndTheRunsOwnCounters) {
  {
    engine::Runtime rt;
    SDKManager::SetHost(tallowfen::NativeHostFactory::Make("sim"));
    EXPECT_EQ(SDKManager::HostName(), "sim");
    SDKManager::SetHost(nullptr);
    EXPECT_EQ(SDKManager::HostName(), "none");
    // An unknown name gives a null pointer. Make only builds a host, so the one in use does not
    // change until SetHost is called.
    EXPECT_FALSE(tallowfen::NativeHostFactory::Make("android-ish"));
    EXPECT_EQ(SDKManager::HostName(), "none");

    EXPECT_EQ(SDKManager::winNUm(), 0);
    EXPECT_EQ(SDKManager::overNum(), 0);
    SDKManager::winNUm() += 2;
    ++SDKManager::overNum();
    EXPECT_EQ(SDKManager::winNUm(), 2);
    EXPECT_EQ(SDKManager::overNum(), 1);
    // Leaves a host in place when the run ends, so the check after the block has something to find
    // cleared.
    SDKManager::SetHost(tallowfen::NativeHostFactory::Make("sim"));
  }
  engine::Runtime next;
  EXPECT_EQ(SDKManager::HostName(), "none") << "a new run starts without the previous run's host";
  EXPECT_EQ(SDKManager::winNUm(), 0);
  EXPECT_EQ(SDKManager::overNum(), 0);
}

TEST(SDKManagerBridge, ReceiverObjectsAreMadeOnceAndSurviveViewChanges) {
  engine::Runtime rt;
  // The run must exist first, because the receiver nodes are placed in its scene.
  SDKManager* sdk = SDKManager::GetInstance();
  tallowfen::IOSAdManager* ios = tallowfen::IOSAdManager::GetInstance();
  EXPECT_EQ(SDKManager::GetInstance(), sdk);
  EXPECT_EQ(tallowfen::IOSAdManager::GetInstance(), ios);
  EXPECT_EQ(rt.GetScene().Find("sdkmanager"), sdk->GetNode());
  EXPECT_EQ(rt.GetScene().Find("MetaNative"), ios->GetNode());
  EXPECT_TRUE(sdk->GetNode()->dontDestroyOnLoad);
  EXPECT_TRUE(ios->GetNode()->dontDestroyOnLoad);
  EXPECT_FALSE(ios->hasGiftAd || ios->hasVideo || ios->hasNative);
}

}  // namespace
