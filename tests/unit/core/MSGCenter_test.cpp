/*
 * Pins down the contract of the message centre: publishing puts a message in a queue, and a
 * runtime step delivers the queue in publishing order. Most tests register listeners that write to
 * a shared journal, publish, call Frame and compare the journal, so both the calls and their order
 * are checked. The harder cases change the subscriptions between publishing and delivery or from
 * inside a handler, where the result depends on which handler group the queued message refers to.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "core/TipInfo.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MessageTrace.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "core/MicData.h"

namespace {

using tallowfen::MSGCenter;
using tallowfen::MsgDefine;

// Writes "tag:message" for every call into a shared journal.
struct Listener {
  // Held by reference so that several listeners write into one list in call order; the list has to
  // outlive them.
  std::vector<std::string>& journal;
  std::string tag;
  void On(const std::any&) { journal.push_back(tag); }
  // Takes no payload, so using it also covers registering a method without a parameter.
  void Other() { journal.push_back(tag + ".Other"); }
};

class MSGCenterTest : public ::testing::Test {
 protected:
  void Frame() { runtime.Step(1.0 / 60.0); }
  MSGCenter& center() { return MSGCenter::GetInstance(); }

  std::vector<std::string> journal;
  // Declared after journal, so it is torn down first, while the journal its handlers write to
  // still exists.
  engine::Runtime runtime;
};

TEST_F(MSGCenterTest, DeliveryWaitsForTheFrameAndKeepsPublishingOrderAcrossNames) {
  Listener a{journal, "A"}, b{journal, "B"};
  // B subscribed first, but A is published first.
  center().Register(MsgDefine::Msg_Shoot, &b, &Listener::On);
  center().Register(MsgDefine::Msg_Ready, &a, &Listener::On);

  center().RunListener(MsgDefine::Msg_Ready);
  center().RunListener(MsgDefine::Msg_Shoot);
  EXPECT_TRUE(journal.empty()) << "publishing must not deliver";

  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
  Frame();
  EXPECT_EQ(journal.size(), 2u) << "a delivered message is gone from the queue";
}

TEST_F(MSGCenterTest, MessagesPublishedDuringDeliveryArriveInTheSamePassAfterTheQueuedOnes) {
  Listener late{journal, "C"}, queued{journal, "B"};
  center().Register(MsgDefine::Msg_HitNum, &late, &Listener::On);
  center().Register(MsgDefine::Msg_ArrowNum, &queued, &Listener::On);
  center().Register(MsgDefine::Msg_BullNum, this, "publisher", [this](const std::any&) {
    journal.push_back("A");
    // At this moment Msg_ArrowNum is already waiting, so Msg_HitNum goes behind it. That gives A,
    // B, C within the single Frame call below, and the queue ends up empty.
    center().RunListener(MsgDefine::Msg_HitNum);
  });

  center().RunListener(MsgDefine::Msg_BullNum);
  center().RunListener(MsgDefine::Msg_ArrowNum);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(center().QueuedCount(), 0u);
}

TEST_F(MSGCenterTest, TheQueueRefersToTheGroupThatExistedWhenPublished) {
  Listener first{journal, "first"}, second{journal, "second"}, gone{journal, "gone"};
  const char* coin = MsgDefine::Msg_CoinUpdate;

  // Registered after publishing, before delivery: called too.
  center().Register(coin, &first, &Listener::On);
  center().RunListener(coin);
  center().Register(coin, &second, &Listener::On);
  // Removed before delivery: not called.
  center().Register(coin, &gone, &Listener::On);
  center().RunListener(coin);
  center().Remove(coin, &gone, &Listener::On);
  Frame();
  // Two queued messages reach two handlers, message by message. The second handler hears the first
  // message too, because it joined the same group before delivery, while the removed one is
  // missing from both rounds.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "first", "second"}));

  // Published with nobody subscribed: dropped for good.
  journal.clear();
  center().RunListener(MsgDefine::Msg_MapClick);
  center().Register(MsgDefine::Msg_MapClick, &first, &Listener::On);
  Frame();
  Frame();
  EXPECT_TRUE(journal.empty());

  // The last handler removed and a new one registered before delivery: the queued message goes to
  // the old, empty group; the new group gets only what is published from now on.
  center().RunListener(MsgDefine::Msg_MapClick);
  center().Remove(MsgDefine::Msg_MapClick, &first, &Listener::On);
  // Taking away the last handler removes the name itself, which is why the next Register starts a
  // new group instead of joining the one the queued message refers to.
  EXPECT_EQ(center().ContainsId(MsgDefine::Msg_MapClick), nullptr);
  center().Register(MsgDefine::Msg_MapClick, &second, &Listener::On);
  Frame();
  EXPECT_TRUE(journal.empty());
  center().RunListener(MsgDefine::Msg_MapClick);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

TEST_F(MSGCenterTest, HandlerIdentityIsTargetAndMethod) {
  Listener a{journal, "A"}, b{journal, "B"};
  const char* id = MsgDefine::Msg_GameUIRefresh;
  center().Register(id, &a, &Listener::On);
  center().Register(id, &a, &Listener::On);  // ignored
  center().Register(id, &a, &Listener::Other);
  center().Register(id, &b, &Listener::On);
  center().Register(id, &a, "key", [this](const std::any&) { journal.push_back("free"); });
  center().Register(id, &a, "key", [this](const std::any&) { journal.push_back("free again"); });
  // Six registrations leave four handlers: the repeated On of a and the repeated "key" of a are
  // dropped, while another method or another target counts as a new handler.
  EXPECT_EQ(center().ContainsId(id)->GroupLength(), 4);

  center().RunListener(id);
  Frame();
  // The text "free" shows that the first callable registered under a key is kept and a later one
  // does not replace it.
  EXPECT_EQ(journal, (std::vector<std::string>{"A", "A.Other", "B", "free"}));

  // Unknown names and handlers are ignored; removing every handler removes the name.
  center().Remove("Msg_Nobody", &a, &Listener::On);
  // Target b is registered, but with On and not with Other, so this removes nothing; both parts of
  // the identity have to match.
  center().Remove(id, &b, &Listener::Other);
  EXPECT_EQ(center().ContainsId(id)->GroupLength(), 4);
  center().Remove(id, &a, &Listener::On);
  center().Remove(id, &a, &Listener::Other);
  center().Remove(id, &b, &Listener::On);
  // The keyed handler is the last one left and keeps the group alive until it is removed as well.
  ASSERT_NE(center().ContainsId(id), nullptr);
  center().Remove(id, &a, "key");
  EXPECT_EQ(center().ContainsId(id), nullptr);
}

TEST_F(MSGCenterTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  Listener before{journal, "before"}, after{journal, "after"};
  const char* id = MsgDefine::Msg_HitResult;
  center().Register(id, &before, &Listener::On);
  // Sits between two working handlers, so the journal shows that its exception ends neither the
  // rest of the group nor the message queued behind it.
  center().Register(id, this, "thrower", [](const std::any&) { throw std::runtime_error("broken panel"); });
  center().Register(id, &after, &Listener::On);
  center().Register(MsgDefine::Msg_Ready, &after, &Listener::Other);

  center().RunListener(id, 3);
  center().RunListener(MsgDefine::Msg_Ready);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "after", "after.Other"}));
  EXPECT_EQ(log.Count("\"Msg_HitResult\": a handler failed: broken panel"), 1);

  // The queue was cleared: nothing is delivered a second time.
  Frame();
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(MSGCenterTest, HandlersMayChangeTheirOwnGroupWhileItIsDelivered) {
  Listener victim{journal, "victim"}, newcomer{journal, "newcomer"};
  const char* id = MsgDefine::Msg_EnableBuff;
  center().Register(id, this, "self-removing", [this, id](const std::any&) {
    journal.push_back("self-removing");
    // A handler takes itself out while it is running, so delivery has to cope with its group
    // shrinking under it.
    center().Remove(id, this, "self-removing");
  });
  center().Register(id, this, "mutator", [&, id](const std::any& data) {
    journal.push_back("mutator");
    if (std::any_cast<bool>(data)) {
      center().Remove(id, &victim, &Listener::On);
      center().Register(id, &newcomer, &Listener::On);
      // The payload false ends the exchange: the mutator sees it on the second message and skips
      // this block, so it publishes nothing more.
      center().RunListener(id, false);
    }
  });
  center().Register(id, &victim, &Listener::On);

  // With true, the first handler removes itself, then the mutator removes victim before its turn,
  // adds newcomer and queues false. The second message therefore finds the mutator and newcomer,
  // which gives four journal entries in all.
  center().RunListener(id, true);
  Frame();
  // The removed handler is not called any more, the added one first hears the second message.
  EXPECT_EQ(journal, (std::vector<std::string>{"self-removing", "mutator", "mutator", "newcomer"}));
}

TEST_F(MSGCenterTest, ARunawayLoopIsStoppedAndNamed) {
  engine::LogCapture log;
  int calls = 0;
  const char* id = MsgDefine::Msg_JianbaBlink;
  center().Register(id, this, "echo", [&, id](const std::any&) {
    ++calls;
    // Each call queues the same message again, so the queue would never run empty by itself; the
    // delivery cap is what ends the pass.
    center().RunListener(id, 1);
  });
  center().RunListener(id, 1);
  Frame();
  EXPECT_EQ(calls, static_cast<int>(MSGCenter::MaxDeliveriesPerPass));
  EXPECT_TRUE(log.Contains("message loop")) << "the loop must be reported";
  EXPECT_TRUE(log.Contains("\"Msg_JianbaBlink\""));
  // The message still waiting when the cap is reached is thrown away, so the next frame does not
  // start the loop again.
  EXPECT_EQ(center().QueuedCount(), 0u);
  Frame();
  EXPECT_EQ(calls, static_cast<int>(MSGCenter::MaxDeliveriesPerPass));
}

TEST_F(MSGCenterTest, PayloadsAreBoxedCopiesAndTrafficIsTraced) {
  std::vector<std::string> trace;
  runtime.Messages().Subscribe([&](engine::MessageTrace::Event e, std::string_view name, const std::any&) {
    trace.push_back((e == engine::MessageTrace::Event::Published ? "pub " : "del ") + std::string(name));
  });

  std::vector<std::any> got;
  for (const char* id : {MsgDefine::Msg_ArrowBack, MsgDefine::Msg_EnableBlank, MsgDefine::Msg_HitPos,
                         MsgDefine::Msg_GoTo, MsgDefine::Msg_Tips, MsgDefine::PLAY_BGM, MsgDefine::Msg_Shoot})
    center().Register(id, this, "collect", [&](const std::any& data) { got.push_back(data); });

  // Both locals are changed after publishing but before the frame, so a centre that kept
  // references would hand out the changed values.
  std::string view = "map";
  glm::vec3 aim(1.0f, 2.0f, 3.0f);
  center().RunListener(MsgDefine::Msg_ArrowBack, 2);
  center().RunListener(MsgDefine::Msg_EnableBlank, true);
  center().RunListener(MsgDefine::Msg_HitPos, aim);
  center().RunListener(MsgDefine::Msg_GoTo, view);
  center().RunListener(MsgDefine::Msg_Tips, tallowfen::TipInfo("Hit the bull's eye", 1));
  center().RunListener(MsgDefine::PLAY_BGM, tallowfen::MicData("bgm_1", true));
  center().RunListener(MsgDefine::Msg_Shoot);
  center().RunListener(MsgDefine::Msg_KeyBack);  // nobody listens: published, never delivered
  view = "changed after publishing";
  aim.x = 99.0f;
  Frame();

  // Eight messages were published, but nobody registered for Msg_KeyBack, so seven payloads
  // arrive.
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(std::any_cast<int>(got[0]), 2);
  EXPECT_EQ(std::any_cast<bool>(got[1]), true);
  EXPECT_EQ(std::any_cast<glm::vec3>(got[2]), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(std::any_cast<std::string>(got[3]), "map");
  EXPECT_EQ(std::any_cast<tallowfen::TipInfo>(got[4]).txt, "Hit the bull's eye");
  EXPECT_EQ(std::any_cast<tallowfen::TipInfo>(got[4]).mode, 1);
  EXPECT_EQ(std::any_cast<tallowfen::MicData>(got[5]).path, "bgm_1");
  EXPECT_TRUE(std::any_cast<tallowfen::MicData>(got[5]).loop);
  // A message published without data still calls its handler, with an empty std::any; handlers
  // that cast have to allow for that.
  EXPECT_FALSE(got[6].has_value());

  // A text literal is kept as a string, not as a pointer.
  center().RunListener(MsgDefine::Msg_GoTo, "game");
  Frame();
  EXPECT_EQ(std::any_cast<std::string>(got.back()), "game");

  // The eight "pub" entries come first because publishing is traced at once, and the seven "del"
  // entries follow during the frame. The last pair belongs to the text literal published
  // afterwards.
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "pub Msg_ArrowBack", "pub Msg_EnableBlank", "pub Msg_HitPos", "pub Msg_GoTo",
                       "pub Msg_Tips", "pub PLAY_BGM", "pub Msg_Shoot", "pub Msg_KeyBack",
                       "del Msg_ArrowBack", "del Msg_EnableBlank", "del Msg_HitPos", "del Msg_GoTo",
                       "del Msg_Tips", "del PLAY_BGM", "del Msg_Shoot", "pub Msg_GoTo", "del Msg_GoTo"}));
}

// A component that forgets to remove its handler when it goes away.
class Forgetful : public engine::Component {
 public:
  int calls = 0;
  void OnCoin(const std::any&) { ++calls; }

 protected:
  // Registers the bare pointer and has no matching Remove, so the centre has to notice by itself
  // that the component is gone.
  void Awake() override { MSGCenter::GetInstance().Register(MsgDefine::Msg_CoinUpdate, this, &Forgetful::OnCoin); }
};

TEST_F(MSGCenterTest, ADestroyedComponentIsNotCalled) {
  auto* node = engine::Node::Create("forgetful");
  auto* forgetful = node->AddComponent<Forgetful>();
  // Keeps the memory readable after the scene lets go of it.
  auto keep = forgetful->shared_from_this();
  center().RunListener(MsgDefine::Msg_CoinUpdate);
  Frame();
  EXPECT_EQ(forgetful->calls, 1);

  engine::Node* other = engine::Node::Create("other");
  int otherCalls = 0;
  // This handler proves that the later message really was delivered; without it, an unchanged
  // count in the destroyed component could just mean that the message was dropped.
  center().Register(MsgDefine::Msg_CoinUpdate, other, "count", [&](const std::any&) { ++otherCalls; });
  engine::Destroy(node);
  Frame();
  center().RunListener(MsgDefine::Msg_CoinUpdate);
  Frame();  // must not touch the destroyed component
  EXPECT_EQ(otherCalls, 1);
  EXPECT_EQ(forgetful->calls, 1);
}

}  // namespace
