// Subscriptions owned by a component end with it.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

using tallowfen::MSGCenter;
using tallowfen::MsgDefine;
using tallowfen::MsgSubscription;
using tallowfen::MsgSubscriptions;

// AddComponent builds Listening without arguments, so the handlers find their journal through this
// pointer. It is null except while a test fixture lives.
std::vector<std::string>* journal = nullptr;

// Holds its subscriptions as a member and has no code to remove them; their end comes with the end
// of the component, which is what the first test checks.
class Listening : public engine::Component {
 public:
  void Awake() override {
    subscriptions.Add(MsgDefine::Msg_Ready, this, &Listening::OnReady);
    subscriptions.Add(MsgDefine::Msg_Shoot, this, "shoot", [](const std::any&) { journal->push_back("shoot"); });
  }
  void OnReady() { journal->push_back("ready"); }
  MsgSubscriptions subscriptions;
};

class MsgSubscriptionTest : public ::testing::Test {
 protected:
  // The members exist by the time the body runs, so the address of log is already valid here.
  MsgSubscriptionTest() { journal = &log; }
  ~MsgSubscriptionTest() override { journal = nullptr; }
  void Frame() { runtime.Step(1.0 / 60.0); }
  void Publish() {
    // Msg_Ready goes first, which fixes the order "ready", "shoot" that the tests compare.
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Ready);
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Shoot);
  }

  std::vector<std::string> log;
  engine::Runtime runtime;
};

TEST_F(MsgSubscriptionTest, AComponentHearsUntilItIsDestroyedAndNothingIsLeftBehind) {
  engine::Node* node = runtime.GetScene().CreateNode("listener");
  Listening* listener = node->AddComponent<Listening>();
  Publish();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "shoot"}));

  engine::Destroy(node);
  Frame();
  EXPECT_EQ(MSGCenter::GetInstance().ContainsId(MsgDefine::Msg_Ready), nullptr)
      << "the destroyed component's handler must be gone from the centre";
  Publish();  // nobody listens: dropped
  Frame();
  // Still the two entries from before the destruction, so the second Publish added none.
  EXPECT_EQ(log.size(), 2u);
  (void)listener;
}

TEST_F(MsgSubscriptionTest, AMovedSubscriptionKeepsListeningAndResetEndsItOnce) {
  MsgSubscription outer;
  {
    MsgSubscription inner(MsgDefine::Msg_Ready, tallowfen::MsgHandler(this, "k", [this](const std::any&) {
                            log.push_back("ready");
                          }));
    // The registration changes owner without being removed and added again. Were inner still
    // active, its destructor at the closing brace would take the handler away and the message
    // below would go unheard.
    outer = std::move(inner);
    EXPECT_FALSE(inner.Active());
  }  // the moved-from subscription removes nothing
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Ready);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"ready"}));

  outer.Reset();
  // A second Reset finds nothing to end and must do no harm, as an owner may reset before its
  // destructor runs.
  outer.Reset();
  EXPECT_FALSE(outer.Active());
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Ready);
  Frame();
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
