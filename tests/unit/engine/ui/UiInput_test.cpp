/*
 * Follows pointer input from the screen point to the widget that reacts: raycasts pick the topmost
 * target, and presses, releases and hovers become button and toggle events. Some tests call the
 * raycast functions directly. Others queue input on the backend and Step it, or let the driver
 * click by name. The screen is 1080 × 1920, so an element centred on the canvas lies around {540,
 * 960}. Listeners count or record events, which lets a test check that something did not fire.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRaycast.h"
#include "unit/engine/ui/UiFixture.h"

namespace {

using engine::Node;
using engine::headless::UiDriver;

class UiInput : public test::UiTest {
 protected:
  UiDriver ui{backend};
};

TEST_F(UiInput, LaterSiblingsAreHitFirstAndReorderingChangesThat) {
  // a covers x 340 to 740 and b covers 440 to 840, so 560 lies in both and 360 only in a.
  auto* a = AddImage(canvasNode, "a", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* b = AddImage(canvasNode, "b", {0.5f, 0.5f}, {100, 0}, {400, 400});
  EXPECT_EQ(engine::UiRaycast({560, 960}), b);
  EXPECT_EQ(engine::UiRaycast({360, 960}), a) << "only a lies there";
  // The first sibling is drawn first and therefore lies underneath, which hands the shared point
  // to a.
  b->GetNode()->SetAsFirstSibling();
  EXPECT_EQ(engine::UiRaycast({560, 960}), a);
  // A child draws over its parent, so it is hit before it.
  auto* c = AddImage(a->GetNode(), "c", {0.5f, 0.5f}, {0, 0}, {50, 50});
  EXPECT_EQ(engine::UiRaycast({540, 960}), c);
}

TEST_F(UiInput, OnlyActiveEnabledRaycastTargetsInsideTheirMaskAreHit) {
  auto* panel = AddImage(canvasNode, "panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
  panel->GetNode()->AddComponent<engine::RectMask>();
  // It spans x 590 to 790 while the mask ends at 640: 630 is inside both, 740 only inside the
  // image.
  auto* inside = AddImage(panel->GetNode(), "inside", {0.5f, 0.5f}, {150, 0}, {200, 200});  // sticks out right
  EXPECT_EQ(engine::UiRaycast({540 + 90, 960}), inside);
  EXPECT_EQ(engine::UiRaycast({540 + 200, 960}), nullptr) << "the part outside the mask is not there";

  // The point falls through to the next target below. Once the panel's image is disabled too,
  // nothing is left there to hit.
  inside->raycastTarget = false;
  EXPECT_EQ(engine::UiRaycast({540 + 90, 960}), panel);
  panel->SetEnabled(false);
  EXPECT_EQ(engine::UiRaycast({540 + 90, 960}), nullptr);
  // Switched back on so that the inactive node alone explains the miss that follows.
  panel->SetEnabled(true);
  panel->GetNode()->SetActive(false);
  EXPECT_FALSE(engine::IsScreenPointOverUi({540, 960}));
}

TEST_F(UiInput, InputAsksTheUiWhetherThePointerIsOverIt) {
  AddImage(canvasNode, "pause", {1, 1}, {-60, -60}, {100, 100});
  // The anchor is the top right corner, so the element is centred at {1020, 1860}, exactly where
  // this presses.
  backend.Press({1080 - 60, 1920 - 60});
  backend.Step();
  EXPECT_TRUE(runtime.GetInput().IsPointerOverUI(0));
  EXPECT_TRUE(runtime.GetInput().IsPointerOverUI());
  backend.Move({540, 500});
  // The answer is read after a Step, which processes the queued move.
  backend.Step();
  EXPECT_FALSE(runtime.GetInput().IsPointerOverUI(0));
}

TEST_F(UiInput, ClickingAButtonByNameFiresItOnceAndItsPressHookFirst) {
  auto* button = AddButton(canvasNode, "OkButton", {0, -300}, {300, 120});
  std::vector<std::string> events;
  button->onPointerDown.AddListener([&] { events.push_back("down"); });
  button->onClick.AddListener([&] { events.push_back("click"); });
  ASSERT_TRUE(ui.Click("OkButton"));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));
}

TEST_F(UiInput, NoClickWhenNotInteractableOrReleasedElsewhere) {
  auto* button = AddButton(canvasNode, "Buy", {0, 0}, {300, 120});
  int clicks = 0, downs = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->onPointerDown.AddListener([&] { ++downs; });

  button->SetInteractable(false);
  // True although nothing fires: the result tells that the pointer reached the button, not that
  // the button reacted.
  ASSERT_TRUE(ui.Click("Buy"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 0);
  EXPECT_TRUE(engine::IsScreenPointOverUi({540, 960})) << "a disabled button still covers what is behind it";

  button->SetInteractable(true);
  // The button covers y 900 to 1020, so a release at 300 is well below it. The press still counts,
  // hence one down and no click.
  ui.Drag({540, 960}, {540, 300}, 3);  // pressed on it, released below it
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 1);

  // Switched off between press and release: no click either.
  backend.Press({540, 960});
  backend.Step();
  // The press was accepted while the button was interactable, so this checks that the state is
  // looked at again on release.
  button->SetInteractable(false);
  backend.Release({540, 960});
  backend.Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiInput, ADriverClickOnACoveredButtonPressesNothing) {
  auto* button = AddButton(canvasNode, "Under", {0, 0}, {300, 120});
  // Added later and larger, so it lies over the whole button. It has no button of its own, yet it
  // still blocks the one below.
  AddImage(canvasNode, "Cover", {0.5f, 0.5f}, {0, 0}, {600, 600});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Has to exist before the click to catch the message logged during it.
  engine::LogCapture log;
  EXPECT_FALSE(ui.Click("Under"));
  EXPECT_TRUE(log.Contains("\"Cover\" lies on top of it"));
  EXPECT_FALSE(ui.Click("Nowhere"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiInput, AClickOnALabelReachesTheButtonBelowIt) {
  auto* button = AddButton(canvasNode, "Play", {0, 0}, {300, 120});
  Node* label = Node::Create("Label", button->GetNode());
  auto* text = label->AddComponent<engine::Text>();
  // Makes the label itself a possible hit, so the click has to find its way up to the button on
  // the parent.
  text->raycastTarget = true;
  text->text = "Play";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ui.ClickAt({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, ATogglesClickFlipsItAndSettingItNotifiesOnlyOnChange) {
  auto* image = AddImage(canvasNode, "Music", {0.5f, 0.5f}, {0, 0}, {120, 120});
  auto* check = AddImage(image->GetNode(), "Checkmark", {0.5f, 0.5f}, {0, 0}, {80, 80});
  // The checkmark lies over the toggle's centre, where a click lands; this keeps it out of hit
  // testing.
  check->raycastTarget = false;
  auto* toggle = image->GetNode()->AddComponent<engine::Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->Enabled());
  // Already on, so no notification.
  toggle->SetIsOn(true);
  EXPECT_TRUE(changes.empty());
  ASSERT_TRUE(ui.Click("Music"));
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->Enabled()) << "the checkmark shows only while on";
  toggle->SetIsOn(true);
  // The second argument suppresses the notification: the value changes, but the list below ends
  // with the true from the line before.
  toggle->SetIsOn(false, false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UiInput, AClickHandlerMayDestroyItsOwnPanel) {
  auto* panel = AddImage(canvasNode, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 800});
  auto* close = AddButton(panel->GetNode(), "Close", {0, 0}, {200, 100});
  // Runs in the middle of event handling and removes the clicked button along with its parent, so
  // neither pointer may be used after the click.
  close->onClick.AddListener([&] { engine::Destroy(panel->GetNode()); });
  ASSERT_TRUE(ui.Click("Close"));
  EXPECT_EQ(runtime.GetScene().Find("Panel"), nullptr);
  // Further frames would expose an event system that still holds on to the destroyed button.
  backend.RunFrames(2);
  EXPECT_FALSE(engine::IsScreenPointOverUi({540, 960}));
}

TEST_F(UiInput, TheFirstCanvasBringsTheEventSystemAndItIsKeptOnce) {
  EXPECT_NE(engine::UiEventSystem::Current(), nullptr);
  // The fixture's canvas has already brought one event system; a second canvas must reuse it. The
  // loop looks at root nodes only.
  Node::Create("Second")->AddComponent<engine::Canvas>();
  int systems = 0;
  for (Node* root : runtime.GetScene().Roots())
    if (root->GetComponent<engine::UiEventSystem>()) ++systems;
  EXPECT_EQ(systems, 1);
}

TEST_F(UiInput, AMouseHoveringAButtonBrightensItUntilItLeavesPressesOrTheButtonIsDisabled) {
  auto* play = AddButton(canvasNode, "Play", {0, 0}, {300, 120});
  auto* shop = AddButton(canvasNode, "Shop", {0, -400}, {300, 120});
  backend.Step();
  EXPECT_FALSE(play->IsHovered()) << "a touch screen never hovers";

  // ScreenCenter returns an optional that is dereferenced unchecked, so the named element has to
  // exist. The hover state is updated by the following Step.
  backend.Hover(*ui.ScreenCenter("Play"));
  backend.Step();
  EXPECT_TRUE(play->IsHovered());
  EXPECT_FALSE(shop->IsHovered());
  EXPECT_GT(play->CurrentTint().r, play->normalColor.r);

  backend.Hover(*ui.ScreenCenter("Shop"));
  backend.Step();
  EXPECT_FALSE(play->IsHovered());
  EXPECT_TRUE(shop->IsHovered());

  backend.Press(*ui.ScreenCenter("Shop"));
  backend.Step();
  EXPECT_FALSE(shop->IsHovered()) << "pressed, not hovered";
  EXPECT_EQ(shop->CurrentTint().r, shop->pressedColor.r);
  backend.Release(*ui.ScreenCenter("Shop"));
  backend.Step();
  EXPECT_TRUE(shop->IsHovered()) << "the mouse still rests on it";

  // The mouse has not moved, so being disabled alone must end the hover.
  shop->SetInteractable(false);
  backend.Step();
  EXPECT_FALSE(shop->IsHovered());
  EXPECT_EQ(shop->CurrentTint().a, shop->disabledColor.a);
  // A corner that neither button covers.
  backend.Hover({5, 5});
  backend.Step();
  EXPECT_FALSE(play->IsHovered());
}

}  // namespace
