#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayerRecordingHost.h"
#include "screens/BackKeyEntry.h"
#include "screens/KeyListener.h"
#include "screens/LayerOderInterface.h"
#include "screens/LayerOderManager.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using tallowfen::LayerOderInterface;
using tallowfen::BackKeyEntry;
using tallowfen::LayerOderManager;

// A screen or pop-up as the menus build them: on the stack while it lives; a pop-up closes
// itself on back.
class FakePanel : public engine::Component, public LayerOderInterface {
 public:
  FakePanel(std::vector<std::string>* log, bool closesOnBack, bool leavesStackOnDestroy = true)
      : log_(log), closesOnBack_(closesOnBack), leavesStackOnDestroy_(leavesStackOnDestroy) {}

  void OnBack() override {
    log_->push_back(Name());
    if (closesOnBack_) engine::Destroy(GetNode());
  }

 protected:
  void Start() override { LayerOderManager::GetInstance().Push(this); }
  void OnDestroy() override {
    if (leavesStackOnDestroy_) LayerOderManager::GetInstance().Remove(this);
  }

 private:
  std::vector<std::string>* log_;
  bool closesOnBack_;
  bool leavesStackOnDestroy_;
};

// A panel that is not a scene object.
struct PlainPanel : LayerOderInterface {
  PlainPanel(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void OnBack() override { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

class LayerOderManagerTest : public ::testing::Test {
 protected:
  FakePanel* Open(const char* name, bool closesOnBack) {
    auto* panel = engine::Node::Create(name)->AddComponent<FakePanel>(&backs, closesOnBack);
    backend.Step();  // it pushes itself on its first frame
    return panel;
  }
  // The back key as the player presses it, after the listener's half second has passed.
  void PressBack() {
    backend.RunSeconds(0.6);
    backend.PressKey(engine::Key::Escape);
    backend.RunFrames(2);
  }

  engine::Runtime rt;
  engine::headless::HeadlessBackend backend{rt};
  test::LayerRecordingHost& host = test::LayerRecordingHost::Install();
  LayerOderManager& stack = LayerOderManager::GetInstance();
  tallowfen::KeyListener& listener = tallowfen::KeyListener::GetInstance();
  std::vector<std::string> backs;
};

TEST_F(LayerOderManagerTest, BackWithNothingOpenAsksToQuit) {
  PressBack();
  EXPECT_EQ(host.Count("Exit"), 1);
  EXPECT_TRUE(backs.empty());
}

TEST_F(LayerOderManagerTest, BackGoesToTheTopmostPanelUntilItCloses) {
  Open("startPanel", false);
  PressBack();
  EXPECT_EQ(backs, (std::vector<std::string>{"startPanel"}));

  Open("dailyPanel", true);
  PressBack();  // the pop-up closes itself and leaves the stack
  PressBack();  // now the start view has the key again
  EXPECT_EQ(backs, (std::vector<std::string>{"startPanel", "dailyPanel", "startPanel"}));
  EXPECT_EQ(stack.Panels().size(), 1u);
  EXPECT_EQ(host.Count("Exit"), 0);
}

TEST_F(LayerOderManagerTest, OnKeyBackLeavesThePanelOnTheStack) {
  Open("startPanel", false);
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_KeyBack);
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_KeyBack);
  backend.Step();
  EXPECT_EQ(backs, (std::vector<std::string>{"startPanel", "startPanel"}));
  EXPECT_EQ(stack.Panels().size(), 1u);
}

TEST_F(LayerOderManagerTest, RemoveTakesTheFirstOccurrenceAndIgnoresAbsentPanels) {
  PlainPanel a{&backs, "a"}, b{&backs, "b"}, absent{&backs, "absent"};
  stack.Push(&a);
  stack.Push(&b);
  stack.Push(&a);
  stack.Remove(&absent);
  stack.Remove(&a);
  EXPECT_EQ(stack.Panels(), (std::vector<LayerOderInterface*>{&b, &a}));
  stack.OnKeyBack({});
  stack.Remove(&a);
  stack.OnKeyBack({});
  EXPECT_EQ(backs, (std::vector<std::string>{"a", "b"}));
  stack.Remove(&b);
  stack.OnKeyBack({});
  EXPECT_EQ(host.Count("Exit"), 1);
}

TEST_F(LayerOderManagerTest, APanelDestroyedWithoutLeavingTheStackIsNeverCalled) {
  Open("startPanel", false);
  // A pop-up that pushed itself but forgets to leave the stack when it is destroyed.
  auto* leaked = engine::Node::Create("leaked")->AddComponent<FakePanel>(&backs, false, false);
  backend.Step();
  engine::Destroy(leaked->GetNode());
  backend.Step();
  stack.Push(nullptr);  // ignored as well
  PressBack();
  EXPECT_EQ(backs, (std::vector<std::string>{"startPanel"}));
}

TEST_F(LayerOderManagerTest, ABackKeyEntryLeavesTheStackWhenItGoesAndEnteringAgainComesToTheTop) {
  PlainPanel a{&backs, "a"}, b{&backs, "b"};
  BackKeyEntry below;
  below.Enter(a);
  {
    BackKeyEntry entry;
    entry.Enter(b);
    EXPECT_EQ(stack.Panels(), (std::vector<LayerOderInterface*>{&a, &b}));
    below.Enter(a);  // again: it moves to the top, it is not on the stack twice
    EXPECT_EQ(stack.Panels(), (std::vector<LayerOderInterface*>{&b, &a}));
    below.Leave();  // early, as a panel hidden while a video plays
    EXPECT_FALSE(below.Entered());
    EXPECT_EQ(stack.Panels(), (std::vector<LayerOderInterface*>{&b}));
  }  // b's entry goes with its owner: b is no scene object, nothing else would take it off
  EXPECT_TRUE(stack.Panels().empty());
  stack.OnKeyBack({});
  EXPECT_TRUE(backs.empty());
  EXPECT_EQ(host.Count("Exit"), 1);
}

}  // namespace
