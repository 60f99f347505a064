/*
 * Checks the widgets on small scenes built in code: which rectangle anchors give, which object a
 * tap reaches, and how buttons, fields, toggles, scroll views, animators and canvas scaling
 * answer. The tap tests go through the real hit test or name lookup to a button whose binding
 * counts its calls, so they see both the returned result and the effect. The scene checks compare
 * whole messages or dumps, so a change of wording or order there fails them.
 */
#include <gtest/gtest.h>

#include "engine/core/Wiring.h"

#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangle) {
  RectTransform rt;
  Rect parent{0, 0, 800, 600};
  // The anchors span a box in the parent, sizeDelta is added to the size of that box, and the
  // pivot is the point of the rectangle that is placed. In the second row the box is 800x600, -20
  // leaves 780x580, and the centred pivot puts the corner at 10, 10. In the fourth the pivot is
  // the far corner, so 800 - 100 = 700 and 600 - 100 = 500.
  struct Case {
    Vec2 amin, amax, pivot, pos, size;
    Rect want;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 780, 580}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {700, 500, 100, 100}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 800, 60}},
  };
  for (auto& c : cases) {
    rt.anchorMin = c.amin;
    rt.anchorMax = c.amax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.pos;
    rt.sizeDelta = c.size;
    EXPECT_EQ(rt.rectIn(parent), c.want);
  }
}

struct Clicks : Component {
  Clicks() {
    // A button is bound by this name, so it must match the string given to bind.
    registerMethod("buyButtonOnClick", [this] { ++count; });
  }
  int count = 0;
};

// A 200x200 canvas with a full-screen panel holding a button at its centre.
struct TapScene {
  World world;
  Clicks* target;
  GameObject* panel;
  GameObject* button;
  TapScene() {
    panel = &world.createObject("Panel");
    panel->addComponent<RectTransform>().stretch();
    target = &panel->addComponent<Clicks>();
    button = &panel->addChild("BuyButton");
    auto& rt = button->addComponent<RectTransform>();
    rt.sizeDelta = {50, 50};
    button->addComponent<Image>();
    button->addComponent<Button>().bind(*target, "buyButtonOnClick");
  }
};

TEST(Tap, AtAButtonsCentreRunsItsBindingAndOutsideItDoesNot) {
  TapScene s;
  Vec2 canvas{200, 200};
  EXPECT_TRUE(tapAt(s.world, worldRect(*s.button, canvas).center(), canvas));
  // This point hits only the panel, which has no image, button or toggle and therefore takes no
  // tap.
  EXPECT_FALSE(tapAt(s.world, {10, 10}, canvas));
  EXPECT_EQ(s.target->count, 1);
}

TEST(Tap, AnOverlayOrAHiddenOrDisabledButtonTakesNoTap) {
  TapScene s;
  Vec2 canvas{200, 200};
  // Created after the panel, so it is walked later and lies on top. Its image takes the tap, and
  // as it has no button or toggle nothing reacts.
  auto& overlay = s.world.createObject("Loader");
  overlay.addComponent<RectTransform>().stretch();
  overlay.addComponent<Image>();
  EXPECT_FALSE(tapAt(s.world, {100, 100}, canvas));  // the loader covers the button
  overlay.SetActive(false);
  s.button->getComponent<Button>()->interactable = false;
  // With the overlay gone the button is hit again, but it refuses the click while it is not
  // interactable.
  EXPECT_FALSE(tapAt(s.world, {100, 100}, canvas));
  EXPECT_FALSE(tapByName(s.world, "BuyButton"));
  s.button->getComponent<Button>()->interactable = true;
  // Hiding the parent is enough to put the button out of reach, though the button's own settings
  // are unchanged.
  s.panel->SetActive(false);
  EXPECT_FALSE(tapByName(s.world, "Panel/BuyButton"));
  s.panel->SetActive(true);
  EXPECT_TRUE(tapByName(s.world, "Panel/BuyButton"));
  // Of all the taps above only the last one ran the binding.
  EXPECT_EQ(s.target->count, 1);
}

TEST(Tap, ScrollViewClipsItsContent) {
  World world;
  auto& view = world.createObject("Scroll");
  auto& vr = view.addComponent<RectTransform>();
  vr.anchorMin = vr.anchorMax = vr.pivot = {0, 0};
  vr.sizeDelta = {100, 100};
  view.addComponent<ScrollRect>();
  auto& item = view.addChild("FarItem");
  auto& ir = item.addComponent<RectTransform>();
  ir.anchorMin = ir.anchorMax = ir.pivot = {0, 0};
  ir.anchoredPosition = {0, 150};  // below the viewport
  ir.sizeDelta = {100, 40};
  int clicks = 0;
  item.addComponent<Button>().onClick([&] { ++clicks; });
  // The item covers 150 to 190, so 170 lies inside it but outside the view's 0 to 100. Moved to
  // 50, it covers 50 to 90 and the tap at 70 is inside both.
  EXPECT_FALSE(tapAt(world, {50, 170}, {400, 400}));
  ir.anchoredPosition = {0, 50};
  EXPECT_TRUE(tapAt(world, {50, 70}, {400, 400}));
  EXPECT_EQ(clicks, 1);
}

TEST(Button, BindingToADestroyedComponentDoesNothing) {
  World world;
  auto& holder = world.createObject("Holder");
  auto& target = holder.addChild("Target").addComponent<Clicks>();
  auto& button = holder.addComponent<Button>();
  button.bind(target, "buyButtonOnClick");
  world.destroy(*world.findAny("Target"));
  world.tick(0.1);
  EXPECT_TRUE(button.click());  // reacts, calls nothing
}

TEST(Button, TheSceneCheckNamesAButtonBoundToNothingOrToAMethodItsTargetLacks) {
  World world;
  auto& menu = world.createObject("Menu");
  auto& target = menu.addChild("Target").addComponent<Clicks>();
  menu.addChild("Idle").addComponent<Button>();
  auto& wrong = menu.addChild("Wrong").addComponent<Button>();
  wrong.bind(target, "buyButtonOnClick");
  // The other button has a valid binding at this point, so only the idle one is reported.
  EXPECT_EQ(checkWiring(world.sceneRoot()),
            std::vector<std::string>{"Menu/Idle (Button): button is bound to nothing"});

  wrong.bind(target, "noSuchMethod");
  auto faults = checkWiring(world.sceneRoot());
  // The idle button still has its fault, which comes first; the new one is at index 1.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[1],
            "Menu/Wrong (Button): button is bound to 'noSuchMethod', which Menu/Target (Clicks) "
            "does not have");
  EXPECT_THROW(wrong.click(), std::logic_error) << "a click on it is an error, not a no-op";
}

TEST(InputField, LimitAndLinesApplyToWhatIsTyped) {
  World world;
  auto& field = world.createObject("Name").addComponent<InputField>();
  std::vector<std::string> changes;
  field.onValueChanged([&](const std::string& t) { changes.push_back(t); });
  field.characterLimit = 5;
  field.typeText("Zoë");
  // The field has a single line here, so the break is dropped, and after the three characters of
  // the first text only two more fit under the limit of 5.
  field.typeText("\nJones");
  EXPECT_EQ(field.text, "ZoëJo");
  field.backspace();
  EXPECT_EQ(field.text, "ZoëJ");
  field.backspace();
  field.backspace();
  EXPECT_EQ(field.text, "Zo");  // ë is one character
  field.multiLine = true;
  // Zero means no limit: the text then grows to seven characters, counting the line break.
  field.characterLimit = 0;
  field.typeText("\nline");
  EXPECT_EQ(field.text, "Zo\nline");
  // One notice for each call, not for each character: three typed texts and three backspaces make
  // six.
  EXPECT_EQ(changes.size(), 6u);
}

TEST(Toggle, ClickFlipsAndNotifiesButSilentSetDoesNot) {
  World world;
  auto& toggle = world.createObject("Sound").addComponent<Toggle>();
  std::vector<bool> seen;
  toggle.onValueChanged([&](bool on) { seen.push_back(on); });
  toggle.setIsOnWithoutNotify(true);
  // The silent set has turned it on, so this click turns it off and the one notice seen is false.
  EXPECT_TRUE(toggle.click());
  toggle.setIsOn(false);  // no change
  EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST(ScrollRect, DragsMoveTheNormalisedPositionWithinBounds) {
  World world;
  auto& scroll = world.createObject("List").addComponent<ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  // Content 600 wide in a view of 200 leaves 400 to scroll, so 100 to the left gives 100 / 400 =
  // 0.25.
  scroll.scrollBy({-100, 0}, {200, 100}, {600, 100});
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.25f);
  // Another 1000 would run far past the end; the position stops at 1.
  scroll.scrollBy({-1000, 0}, {200, 100}, {600, 100});
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST(Animator, ParametersTriggersAndTimedTransitionsMoveTheState) {
  World world;
  // A transition with an empty source is not tied to one state: Daubed is entered from
  // Highlighted, and Enter from Daubed. The last number of the fourth transition is the time in
  // seconds after which Enter gives way to Idle.
  AnimatorController controller{
      "Idle",
      {"Idle", "Highlighted", "Daubed", "Enter", "Leave"},
      {
          {"Idle", "Highlighted", "", {{"state", AnimatorCondition::Op::Equals, 1}}},
          {"", "Daubed", "", {{"state", AnimatorCondition::Op::Equals, 2}}},
          {"", "Enter", "enter", {}},
          {"Enter", "Idle", "", {}, 0.5},
      }};
  auto& anim = world.createObject("Cell").addComponent<Animator>(controller);
  EXPECT_EQ(anim.currentStateName(), "Idle");
  anim.SetInteger("state", 1);
  EXPECT_EQ(anim.currentStateName(), "Highlighted");
  anim.SetInteger("state", 2);
  EXPECT_EQ(anim.currentStateName(), "Daubed");
  // With 0 neither integer condition holds, so only the trigger can move the state.
  anim.SetInteger("state", 0);
  anim.SetTrigger("enter");
  EXPECT_EQ(anim.currentStateName(), "Enter");
  // At 0.3 s the 0.5 s of Enter are not over; the second tick brings 0.6 s and the return to Idle.
  world.tick(0.3);
  EXPECT_EQ(anim.currentStateName(), "Enter");
  world.tick(0.3);
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_EQ(anim.GetInteger("state"), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Canvas, ScalesFromItsReferenceResolution) {
  Canvas canvas;
  canvas.referenceResolution = {1280, 720};
  canvas.matchWidthOrHeight = 0.5f;
  // Width and height have the same ratio to the reference here and in the next check, so the
  // weight between them does not matter.
  EXPECT_FLOAT_EQ(canvas.scale({1280, 720}), 1.0f);
  EXPECT_FLOAT_EQ(canvas.scale({2560, 1440}), 2.0f);
  canvas.matchWidthOrHeight = 0;  // width decides
  // 640 / 1280 = 0.5, whatever the height. The logical size is the screen divided by that scale:
  // 640 / 0.5 = 1280 and 1000 / 0.5 = 2000.
  EXPECT_FLOAT_EQ(canvas.scale({640, 1000}), 0.5f);
  auto size = canvas.logicalSize({640, 1000});
  EXPECT_FLOAT_EQ(size.x, 1280);
  EXPECT_FLOAT_EQ(size.y, 2000);
}

}  // namespace
}  // namespace engine

#include "engine/ui/SceneDump.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

TEST(SceneDump, ListsActiveObjectsWithWhatAPersonSees) {
  World world;
  auto& canvas = world.createObject("MainCanvas");
  canvas.addChild("Title").addComponent<Text>("<b>LOTTAMO</b>");
  auto& guest = canvas.addChild("GuestButton");
  guest.addComponent<Image>("button");
  guest.addComponent<Button>().interactable = false;
  auto& hidden = canvas.addChild("ExitPanel");
  hidden.addChild("Yes").addComponent<Button>();
  hidden.SetActive(false);
  auto dump = dumpScene(world);
  // The title appears without its tags, and the inactive panel is left out together with its
  // child, which is not inactive itself.
  EXPECT_EQ(dump["objects"].dump(),
            "[{\"path\":\"MainCanvas\"},{\"path\":\"MainCanvas/Title\",\"text\":\"LOTTAMO\"},"
            "{\"path\":\"MainCanvas/"
            "GuestButton\",\"sprite\":\"button\",\"button\":true,\"interactable\":false}]");
}

}  // namespace
}  // namespace engine
