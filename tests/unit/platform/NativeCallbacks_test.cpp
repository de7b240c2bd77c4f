// Answers of the native side: they reach the named scene objects on the game thread, in a frame
// update, and the iOS texts are read as "<code>,<text>".
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/IOSAdManager.h"
#include "platform/IOSHost.h"
#include "platform/SDKManager.h"
#include "platform/SimHost.h"
#include "unit/platform/RecordingNative.h"

namespace {

using tallowfen::IOSAdManager;
using tallowfen::MSGCenter;
using tallowfen::MsgDefine;
using tallowfen::SDKManager;

// What a HUD does with a finished video: count the rewards.
struct RewardCounter {
  int rewards = 0;
  void OnVideoSuccess() { ++rewards; }
};

class NativeCallbacks : public ::testing::Test {
 protected:
  NativeCallbacks() : backend(rt) {
    MSGCenter::GetInstance().Register(MsgDefine::Msg_VideoSuccess, &counter, &RewardCounter::OnVideoSuccess);
  }

  // Ownership of the host moves to SDKManager, so the returned reference holds until another host
  // is set. The two GetInstance calls make sure that the objects addressed by name exist before an
  // answer looks for them.
  tallowfen::IOSHost& InstallIOS() {
    auto host = std::make_unique<tallowfen::IOSHost>(std::make_unique<test::RecordingMeta>(journal),
                                                     std::make_unique<test::RecordingBridge>(journal), nullptr);
    auto* raw = host.get();
    SDKManager::SetHost(std::move(host));
    SDKManager::GetInstance();
    IOSAdManager::GetInstance();
    return *raw;
  }

  // The runtime is declared before the backend because members are built in this order and the
  // backend's constructor takes it.
  engine::Runtime rt;
  engine::headless::HeadlessBackend backend;
  RewardCounter counter;
  test::Journal journal;
};

struct Flags {
  bool gift, video, native;
  bool operator==(const Flags&) const = default;
};

// GoogleTest finds this function through the namespace of Flags and uses it to print readable
// values when a comparison fails.
void PrintTo(const Flags& f, std::ostream* os) { *os << "{gift " << f.gift << ", video " << f.video << ", native " << f.native << "}"; }

TEST_F(NativeCallbacks, IOSCallbackTextsSetTheAvailabilityFlagsOrPayTheVideo) {
  struct Case {
    const char* msg;
    Flags before;
    Flags after;
    int rewards;
    const char* logged;  // nullptr: no log line expected
  };
  const Flags none{false, false, false};
  const Flags all{true, true, true};
  // Cases that switch a flag off begin with all of them set, and those that switch one on begin
  // with none, so a change to the wrong flag shows up. For example, 2097153,false must clear video
  // and leave gift and native alone. A text other than a positive answer, such as maybe, counts as
  // false. Where the code can't be read, with trailing letters or too many digits, the flags stay
  // as they were and a line is logged.
  const std::vector<Case> cases = {
      {"2097153,true", none, {false, true, false}, 0, nullptr},
      {"2097153,false", all, {true, false, true}, 0, nullptr},
      {"1048580,true", none, {true, false, false}, 0, nullptr},
      {"1048580,{\"available\":true}", none, {true, false, false}, 0, nullptr},
      {"3145729,true", none, {false, false, true}, 0, nullptr},
      {"3145729,maybe", all, {true, true, false}, 0, nullptr},
      {"2097154,true", none, none, 1, nullptr},
      {"2097154,false", none, none, 0, nullptr},
      {"1048578,true", none, none, 0, nullptr},
      {"2097153", all, all, 0, "no comma"},
      {"2097153 true", none, none, 0, "no comma"},
      {"abc,false", all, all, 0, "not a number"},
      {"2097153x,false", all, all, 0, "not a number"},
      {",false", all, all, 0, "not a number"},
      {"99999999999999999999,false", all, all, 0, "not a number"},
  };
  IOSAdManager* ios = IOSAdManager::GetInstance();
  for (const auto& c : cases) {
    ios->hasGiftAd = c.before.gift;
    ios->hasVideo = c.before.video;
    ios->hasNative = c.before.native;
    counter.rewards = 0;
    // A new capture for each case keeps the log lines of earlier cases out of the check for an
    // empty log.
    engine::LogCapture log;
    ios->invokeMetaCallback(c.msg);
    backend.Step();  // the reward goes out as a queued message
    EXPECT_EQ((Flags{ios->hasGiftAd, ios->hasVideo, ios->hasNative}), c.after) << c.msg;
    EXPECT_EQ(counter.rewards, c.rewards) << c.msg;
    if (c.logged)
      EXPECT_TRUE(log.Contains(c.logged)) << c.msg;
    else
      EXPECT_TRUE(log.Lines().empty()) << c.msg;
  }
}

TEST_F(NativeCallbacks, BothIOSEntryPointsBehaveAlikeAndInvokeCallbackAnswersIOS) {
  IOSAdManager* ios = IOSAdManager::GetInstance();
  EXPECT_EQ(ios->invokeCallback("2097153,true"), "iOS");
  EXPECT_TRUE(ios->hasVideo);
  // The return value does not depend on whether the text could be read.
  EXPECT_EQ(ios->invokeCallback("no comma here"), "iOS");
  ios->invokeMetaCallback("2097153,false");
  EXPECT_FALSE(ios->hasVideo);
}

TEST_F(NativeCallbacks, AnIOSQueryAnswersWhatTheNativeSideSaidToThePreviousOne) {
  tallowfen::IOSHost& host = InstallIOS();
  // The query returns the flag as it stands and asks the native side again, so the first result is
  // false whatever the answer will be.
  EXPECT_FALSE(SDKManager::IsVedioAble());
  host.SendMessage("MetaNative", "invokeMetaCallback", "2097153,true");
  EXPECT_FALSE(SDKManager::IsVedioAble()) << "the answer waits for the game thread's frame";
  backend.Step();
  EXPECT_TRUE(SDKManager::IsVedioAble());
  // Three queries make three requests: the flag is not used to save a call, even once it is true.
  EXPECT_EQ(journal, (test::Journal{"meta 2097153 ", "meta 2097153 ", "meta 2097153 "}));

  host.SendMessage("MetaNative", "invokeCallback", "2097154,true");
  backend.Step();  // delivered to the object, which publishes the reward
  backend.Step();  // and the message centre hands it out
  EXPECT_EQ(counter.rewards, 1);
}

TEST_F(NativeCallbacks, AnswersForMissingObjectsOrMethodsAreDroppedWithALogLine) {
  tallowfen::IOSHost& host = InstallIOS();
  engine::LogCapture log;
  host.SendMessage("nobody", "PlayVedioCallBack", "");
  host.SendMessage("sdkmanager", "playVideoDone", "");
  // This message is the one that arrives. Its text plays no part, and the two dropped before it
  // must not hold it up.
  host.SendMessage("sdkmanager", "PlayVedioCallBack", "ignored text");
  // One frame delivers the message to the object and the next hands the reward to the counter.
  backend.RunFrames(2);
  EXPECT_TRUE(log.Contains("there is no object nobody"));
  EXPECT_TRUE(log.Contains("sdkmanager.playVideoDone dropped: no such method"));
  EXPECT_EQ(counter.rewards, 1);
}

TEST_F(NativeCallbacks, TheSimulatedVideoPaysOnceAfterItsSecondsOfRealTime) {
  auto sim = std::make_unique<tallowfen::SimHost>(1.0);
  tallowfen::SimHost* host = sim.get();
  SDKManager::SetHost(std::move(sim));
  SDKManager::GetInstance();
  engine::LogCapture log;

  EXPECT_TRUE(SDKManager::IsVedioAble());
  EXPECT_TRUE(SDKManager::IsGiftAvilable());
  EXPECT_TRUE(SDKManager::IsNativeAble());
  SDKManager::PlayVedio();
  // The second call must neither start the time again nor add a second reward; it just leaves the
  // ignored line checked at the end.
  SDKManager::PlayVedio();  // a second tap while it plays
  EXPECT_TRUE(host->VideoPlaying());
  EXPECT_FALSE(SDKManager::IsVedioAble()) << "no second video while one plays";
  EXPECT_TRUE(host->Answers().TakeAll().empty()) << "the answer never comes from inside the call";

  // Slow motion or a paused game does not hold the video back.
  rt.GetTime().SetTimeScale(0.0f);
  // This stops just short of the full second. The up to three frames allowed below cover the end
  // of the video, the delivery to the object and the message centre.
  backend.RunFrames(59);
  EXPECT_EQ(counter.rewards, 0) << "after " << backend.Frame() << " frames";
  EXPECT_TRUE(host->VideoPlaying());

  const std::uint64_t start = backend.Frame();
  // The limit of 10 frames makes a lost reward fail the test instead of running on without end.
  ASSERT_TRUE(backend.RunUntil([&] { return counter.rewards > 0; }, 10));
  EXPECT_LE(backend.Frame() - start, 3u) << "the reward arrives about one second after the tap";
  // The extra 3 s are long enough for another whole video, so a payment for the ignored tap would
  // show in the count.
  backend.RunSeconds(3.0);
  EXPECT_EQ(counter.rewards, 1);
  EXPECT_FALSE(host->VideoPlaying());
  EXPECT_TRUE(SDKManager::IsVedioAble());

  EXPECT_TRUE(log.Contains("sim host: playVideo, watched in 1 s"));
  EXPECT_TRUE(log.Contains("sim host: playVideo ignored"));
  EXPECT_TRUE(log.Contains("sim host: video watched to the end"));
  // The three entries are the three IsVedioAble calls of this test, so playing a video does not
  // ask again.
  EXPECT_EQ(log.Count("sim host: canPlayVideo"), 3);
}

TEST_F(NativeCallbacks, TheSimulatedHostLogsEveryCallAndKeepsItsAdsState) {
  auto sim = std::make_unique<tallowfen::SimHost>();
  tallowfen::SimHost* host = sim.get();
  SDKManager::SetHost(std::move(sim));
  // The capture begins after the host is installed, so the line count covers just the calls that
  // follow.
  engine::LogCapture log;
  SDKManager::ShowBanner();
  SDKManager::ShowLoadingAD();
  EXPECT_FALSE(host->BannerShown()) << "the loading ad hides the banner";
  EXPECT_TRUE(host->NativeShown());
  SDKManager::HideNative();
  SDKManager::ShowFullScreenAdWin();
  SDKManager::StartLevel(7);
  SDKManager::Comment();
  SDKManager::Exit();
  EXPECT_FALSE(host->NativeShown());
  // Seven calls leave nine lines because one call can pass several requests to the host:
  // ShowLoadingAD, for one, both hides the banner and shows the native ad.
  EXPECT_EQ(log.Lines().size(), 9u);
  EXPECT_TRUE(log.Contains("playNativeAd 933 x 576 at 73, 351"));
  EXPECT_TRUE(log.Contains("page success"));
  // The level number is filled up to three digits, so 7 becomes 007.
  EXPECT_TRUE(log.Contains("UmengStartLevel Level_007"));
  EXPECT_TRUE(log.Contains("openQuitAlert"));
}

}  // namespace
