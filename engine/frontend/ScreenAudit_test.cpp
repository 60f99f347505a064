// The screen checks on small scenes that show each fault, and on their mended twins.
#include "engine/frontend/ScreenAudit.h"

#include <gtest/gtest.h>

#include "engine/platform/TestFolder.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Notice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SitsOn.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color kWhite{255, 255, 255, 255};
// White with a slight tint: kWhite on it has a contrast of about 1.02:1 and fails at any size,
// while kInk on it has about 15:1.
constexpr Color kPaper{253, 252, 255, 255};
constexpr Color kInk{26, 31, 77, 255};
constexpr Color kNavy{18, 22, 52, 255};

// A 1280x720 canvas; objects are placed by their top-left corner in canvas units.
struct Scene {
  // Owns the objects. The tests keep references to earlier objects while they create more, so they
  // rely on createObject not moving the ones already made.
  World world;
  GameObject* canvas;

  Scene() {
    canvas = &world.createObject("MainCanvas");
    canvas->addComponent<Canvas>();
  }
  GameObject& box(const char* name, Rect r, GameObject* parent = nullptr) {
    // Without a parent the object hangs from the canvas, which is why the paths in the expected
    // faults start with MainCanvas/.
    auto& o = world.createObject(name, parent ? parent : canvas);
    auto& rt = o.addComponent<RectTransform>();
    // With both anchors and the pivot on one corner, sizeDelta is the whole size and the position
    // counts from the parent's corner: a label at {20, 20} in a card at {100, 100} starts at (120,
    // 120).
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
  }
  GameObject& paper(const char* name, Rect r, Color c, GameObject* parent = nullptr) {
    auto& o = box(name, r, parent);
    o.addComponent<Image>().color = c;
    return o;
  }
  Text& label(const char* name, Rect r, const std::string& words, Color c, int size = 24,
              GameObject* parent = nullptr) {
    auto& t = box(name, r, parent).addComponent<Text>(words);
    t.color = c;
    t.fontSize = size;
    return t;
  }
  Button& button(const char* name, Rect r, GameObject* parent = nullptr) {
    auto& o = paper(name, r, {30, 136, 229, 255}, parent);
    auto& b = o.addComponent<Button>();
    // An empty handler still counts as bound. Without it each button made here would add a "bound
    // to nothing" fault and spoil the tests that expect an empty list.
    b.onClick([] {});
    return b;
  }
  AuditReport audit(ScreenSize screen = {1280, 720}) {
    // These scenes use flat colours, so no art is needed; a test with pictures has to build its
    // own ScreenAudit with a real folder.
    ScreenAudit audit(world, screen, {"/nonexistent-pictures"});
    return audit.check();
  }
};

std::string all(const AuditReport& r) {
  std::string text;
  for (auto& f : r.faults)
    text += f + "\n";
  return text;
}

// A plain substring search over the joined faults. A path alone, such as "Card/Fits", therefore
// matches any fault of that object, and an EXPECT_FALSE also passes if the wording it looks for
// has changed.
bool mentions(const AuditReport& r, const std::string& words) {
  return all(r).find(words) != std::string::npos;
}

TEST(Contrast, FollowsTheWcagFormula) {
  // The ratio is (lighter + 0.05) / (darker + 0.05) of the luminances: 1.05 / 0.05 = 21 for black
  // and white, 1.05 / 1.05 = 1 for equal colours.
  EXPECT_NEAR(contrastRatio({0, 0, 0, 255}, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(kWhite, kWhite), 1.0, 1e-9);
  // #767676 on white is the lightest grey that passes 4.5:1.
  EXPECT_NEAR(contrastRatio({0x76, 0x76, 0x76, 255}, kWhite), 4.54, 0.01);
  // Alpha 128 keeps 128/255 of the red and lets 127/255 of the blue through; over an opaque colour
  // the result is opaque.
  EXPECT_EQ(blendOver({255, 0, 0, 128}, {0, 0, 255, 255}), (Color{128, 0, 127, 255}));
}

TEST(ScreenAudit, TextsMustStandOutFromWhatIsBehindThem) {
  // The size and weight pick the limit, and a clear colour is judged as blended. White at alpha 70
  // over navy becomes about (83, 86, 108), roughly 2.4:1, and fails; taken as pure white it would
  // have about 17:1 and pass. The orange pair has 3.3:1: enough at 28 (24 or more) and at 20 bold
  // (18.66 or more), too little at 16.
  struct Case {
    const char* what;
    Color text, paper;
    int size;
    bool bold;
    bool fault;
  } cases[] = {
      {"white on white paper", kWhite, kPaper, 40, true, true},
      {"dark on white paper", kInk, kPaper, 22, false, false},
      {"dim grey on navy", {255, 255, 255, 70}, kNavy, 14, false, true},
      {"white on navy", kWhite, kNavy, 14, false, false},
      // 3.3:1 is enough for large text only.
      {"orange-white, large", kWhite, {0xe0, 0x6c, 0x00, 255}, 28, false, false},
      {"orange-white, small", kWhite, {0xe0, 0x6c, 0x00, 255}, 16, false, true},
      {"orange-white, small bold", kWhite, {0xe0, 0x6c, 0x00, 255}, 20, true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    auto& card = s.paper("Card", {100, 100, 600, 300}, c.paper);
    s.label("Title", {20, 20, 560, 80}, "BINGO! You won", c.text, c.size, &card).bold = c.bold;
    auto report = s.audit();
    // Stops here if the label was not looked at, since texts[0] is read below.
    ASSERT_EQ(report.texts.size(), 1u);
    EXPECT_EQ(mentions(report, "MainCanvas/Card/Title 'BINGO! You won' has contrast"), c.fault)
        << all(report) << report.texts[0].contrast;
  }
}

TEST(ScreenAudit, WhatIsDrawnOverATextCountsAsItIsSeen) {
  Scene s;
  auto& cell = s.paper("Cell", {100, 100, 80, 80}, kWhite);
  s.label("Number", {0, 0, 80, 80}, "42", kInk, 40, &cell);
  auto clear = s.audit();
  EXPECT_EQ(clear.faults, std::vector<std::string>{});

  // A daub popped in over the cell leaves its number readable.
  cell.addComponent<Animator>(AnimatorController{"Daubed", {"Daubed"}, {}});
  // check() draws the world as it stands and does not move time on, so the test must advance the
  // animation itself before the next audit.
  s.world.tick(1.0);
  auto daubed = s.audit();
  EXPECT_EQ(daubed.faults, std::vector<std::string>{});

  // So does a light wash over a card.
  auto& wash = s.paper("Selected", {100, 100, 80, 80}, {255, 214, 0, 110});
  // The Daubed animator stays on the cell to the end of the test, so this and the later results
  // are for a wash over a daubed cell.
  EXPECT_EQ(s.audit().faults, std::vector<std::string>{});

  // A white wash fades the words; a picture over half of them hides that half.
  wash.getComponent<Image>()->color = {255, 255, 255, 110};
  auto faded = s.audit();
  EXPECT_TRUE(mentions(faded, "MainCanvas/Cell/Number '42' has contrast")) << all(faded);
  wash.getComponent<Image>()->color = {26, 31, 77, 255};
  // Covers y 100 to 140 of a cell that runs to 180. At its full height the now opaque picture
  // would cover the number whole, which makes the text not visible and so not checked, and no
  // fault would come.
  wash.getComponent<RectTransform>()->sizeDelta = {80, 40};
  auto covered = s.audit();
  EXPECT_TRUE(mentions(covered, "MainCanvas/Cell/Number '42' is hidden in part (")) << all(covered);
}

TEST(ScreenAudit, TextsThatDoNotFitAreCutOrSpill) {
  Scene s;
  auto& card = s.paper("Card", {100, 100, 800, 500}, kPaper);
  s.label("Fits", {10, 10, 400, 40}, "Better luck next time", kInk, 24, &card);
  s.label("TwoLines", {10, 100, 200, 40}, "Better luck next time", kInk, 24, &card);
  // Without wrapping, the digits stay on one line wider than the 100 units of the rectangle, so
  // this is a spill and not a lost line as in TwoLines.
  s.label("Wide", {10, 200, 100, 40}, "0517314962", kInk, 24, &card).wrap = false;
  s.label("Tall", {10, 300, 400, 12}, "Players", kInk, 30, &card);
  // Starts at x 100 + 1100 = 1200 and runs to 1600, past the 1280 of the screen. It also lies
  // outside the 800 wide card, but the fault expected is the screen's.
  s.label("Edge", {1100, 400, 400, 40}, "LOTTAMO", kInk, 30, &card);
  auto report = s.audit();
  EXPECT_FALSE(mentions(report, "Card/Fits")) << all(report);
  EXPECT_TRUE(mentions(report, "Card/TwoLines 'Better luck next time' is cut: 1 of 2 lines"))
      << all(report);
  EXPECT_TRUE(mentions(report, "Card/Wide '0517314962' overflows its rect left by")) << all(report);
  EXPECT_TRUE(mentions(report, "Card/Tall 'Players' overflows its rect above by")) << all(report);
  EXPECT_TRUE(mentions(report, "Card/Edge 'LOTTAMO' is cut by the screen's edge")) << all(report);
}

TEST(ScreenAudit, OverlapsAreFaultsUnlessAChildOrDeclared) {
  Scene s;
  auto& buy = s.button("BuyButton", {500, 600, 200, 80});
  s.label("Label", {0, 0, 200, 80}, "BUY", kWhite, 28, &buy.gameObject());
  auto& toast = s.paper("Toast", {400, 560, 500, 100}, kPaper);
  // The toast spans y 560 to 660 and so lies over the button's centre at (600, 640). Letting taps
  // through keeps this scene about the overlap and not about a blocked tap.
  toast.getComponent<Image>()->raycastTarget = false;
  s.label("Text", {20, 10, 460, 80}, "Ticket purchase about to close", kInk, 22, &toast);
  auto covered = s.audit();
  EXPECT_TRUE(mentions(covered, "MainCanvas/BuyButton (button) overlaps MainCanvas/Toast/Text"))
      << all(covered);
  EXPECT_FALSE(mentions(covered, "BuyButton/Label (text) overlaps MainCanvas/BuyButton"));

  // Declared: the toast is meant to sit over the button.
  toast.addComponent<SitsOn>(std::initializer_list<const GameObject*>{&buy.gameObject()});
  // The SitsOn is on the toast while the fault named its child Text, so a declaration has to hold
  // for the children too.
  auto meant = s.audit();
  EXPECT_FALSE(mentions(meant, "overlaps")) << all(meant);
}

TEST(ScreenAudit, ANoticeFloatsOverWordsButNeverOverAButton) {
  Scene s;
  s.label("Title", {20, 20, 600, 60}, "CLASSIC REAL PRIZE BINGO", kWhite, 28).bold = true;
  s.button("Tile", {20, 300, 300, 180});
  auto& toast = s.paper("Toast", {100, 10, 500, 80}, kPaper);
  toast.getComponent<Image>()->raycastTarget = false;
  toast.addComponent<Notice>();
  s.label("Text", {10, 10, 480, 60}, "Profile updated", kInk, 22, &toast);
  EXPECT_EQ(s.audit().faults, std::vector<std::string>{});

  // The toast's Text now spans x 110 to 590 and y 290 to 350, which cuts into the Tile at x 20 to
  // 320 and y 300 to 480.
  toast.getComponent<RectTransform>()->anchoredPosition = {100, 280};
  auto overTile = s.audit();
  EXPECT_TRUE(mentions(overTile, "MainCanvas/Tile (button) overlaps MainCanvas/Toast/Text"))
      << all(overTile);
}

TEST(ScreenAudit, WhatAModalShadeCoversIsNotLookedAt) {
  Scene s;
  s.paper("Lobby", {0, 0, 1280, 720}, kNavy);
  s.label("Name", {20, 20, 300, 40}, "Guest8590", kWhite, 24);
  s.button("MenuButton", {20, 80, 80, 60});
  // Navy on the navy lobby has a contrast of 1:1, so it would be a fault if it were looked at; the
  // empty list below proves that it is skipped.
  s.label("Behind", {20, 160, 440, 40}, "something behind", kNavy, 24);
  // Made after the lobby's objects, so it is drawn over them. Its colour is see-through, so it
  // hides them by catching taps across the whole screen, not by being opaque.
  auto& shade = s.paper("ExitPanel", {0, 0, 1280, 720}, {0, 0, 0, 160});
  auto& card = s.paper("Card", {400, 200, 480, 300}, kPaper, &shade);
  s.label("Question", {20, 20, 440, 80}, "Leave Lottamo?", kInk, 30, &card);
  auto report = s.audit();
  EXPECT_EQ(report.faults, std::vector<std::string>{});
  ASSERT_EQ(report.texts.size(), 1u);
  EXPECT_EQ(report.texts[0].path, "MainCanvas/ExitPanel/Card/Question");
  EXPECT_TRUE(report.buttons.empty());
}

TEST(ScreenAudit, AVisibleButtonMustTakeATapAtItsCentreAndBeBound) {
  Scene s;
  s.button("MenuButton", {20, 20, 80, 60});
  auto& unbound = s.paper("Close", {200, 20, 80, 60}, {251, 140, 0, 255});
  unbound.addComponent<Button>();
  // A clear picture that still takes the taps on its area, over the menu button.
  auto& catcher = s.box("Catcher", {0, 0, 384, 200});
  catcher.addComponent<Image>().color = {0, 0, 0, 0};
  auto report = s.audit();
  EXPECT_TRUE(
      mentions(report, "MainCanvas/MenuButton: a tap at its centre reaches MainCanvas/Catcher"))
      << all(report);
  EXPECT_TRUE(mentions(report, "MainCanvas/Close (Button): button is bound to nothing"))
      << all(report);

  // A menu slid away is not drawn, and takes no taps either.
  catcher.SetActive(false);
  auto& menu = s.paper("SideMenu", {0, 0, 384, 720}, {28, 22, 64, 245});
  menu.addComponent<Animator>(AnimatorController{"Leave", {"Leave"}, {}});
  // Lets the Leave state run; a menu still in place would cover the button's centre as the catcher
  // did.
  s.world.tick(1.0);
  auto fixed = s.audit();
  // Close is still unbound and keeps its fault, so the test looks for the menu button alone and
  // not for an empty list.
  EXPECT_FALSE(mentions(fixed, "MenuButton")) << all(fixed);
}

TEST(ScreenAudit, HighContrastPutsEveryTextOnAPlateOfItsOpposite) {
  Scene s;
  auto& card = s.paper("Card", {100, 100, 600, 300}, kPaper);
  s.label("Title", {20, 20, 560, 80}, "BINGO! You won", kWhite, 40, &card);
  s.label("Dim", {20, 120, 560, 60}, "Players", {140, 140, 150, 255}, 20, &card);
  // Title has about 1.02:1 where large text needs 3:1. Dim has about 3.3:1, which would do for
  // large text, but 20 without bold needs 4.5:1.
  EXPECT_EQ(s.audit().faults.size(), 2u);
  displayOptions(s.world).highContrast = true;
  auto report = s.audit();
  EXPECT_EQ(report.faults, std::vector<std::string>{});
  ASSERT_EQ(report.texts.size(), 2u);
  // Far above the 4.5:1 limit, so a plate that barely passes is not enough.
  EXPECT_GT(report.texts[0].contrast, 15);
}

TEST(ScreenAudit, APictureDrawnFarOutOfItsShapeIsMisshapen) {
  TestFolder art;
  // Three bytes for each pixel, a flat grey; only the shape, 300 / 90 = 3.33, matters here.
  RgbPicture wide{300, 90, std::vector<std::uint8_t>(300 * 90 * 3, 200)};
  ASSERT_TRUE(writePng(wide, art.path() / "button.png"));
  Scene s;
  s.box("Wide", {20, 20, 300, 90}).addComponent<Image>("button");
  // 240 / 110 = 2.18, so the art is off by 3.33 / 2.18 = 1.5 times, within the allowed 2. The
  // square is off by the full 3.33.
  s.box("Slightly", {20, 200, 240, 110}).addComponent<Image>("button");
  auto& square = s.box("Square", {400, 20, 90, 90});
  square.addComponent<Image>("button");
  // Built here because Scene::audit() has no art folder to read button.png from, and kept so that
  // the second check() sees the changed picture.
  ScreenAudit audit(s.world, {1280, 720}, {art.path()});
  auto report = audit.check();
  EXPECT_EQ(report.faults, (std::vector<std::string>{
                               "MainCanvas/Square: picture 'button' is drawn 3.3 times out of "
                               "its shape"}));
  square.getComponent<Image>()->preserveAspect = true;
  EXPECT_EQ(audit.check().faults, std::vector<std::string>{});
}

TEST(ScreenAudit, ATextScrolledPartlyOutOfItsViewIsNotCut) {
  Scene s;
  auto& view = s.paper("Row", {0, 100, 640, 200}, kNavy);
  auto& content = s.box("Content", {0, 0, 2000, 200}, &view);
  view.addComponent<ScrollRect>().content = &content;
  // Spans x 560 to 760 while the view ends at 640, so the view and not the 1280 wide screen cuts
  // it.
  s.label("Far", {560, 50, 200, 60}, "08:48 AM", kWhite, 24, &content);
  auto report = s.audit();
  EXPECT_EQ(report.faults, std::vector<std::string>{});
  // Shows that the list of faults is empty though the text was looked at, not because it was
  // skipped.
  EXPECT_EQ(report.texts.size(), 1u);
}

}  // namespace
}  // namespace engine
