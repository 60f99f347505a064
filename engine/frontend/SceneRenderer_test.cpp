/*
 * Builds small scenes in memory, renders them offscreen and judges the result by counting or
 * sampling pixels, so layout, clipping, layering and widget looks are checked together. A scene is
 * filled with boxes on one canvas, its components are changed between draws, and each new frame is
 * compared with the expected colours in regions worked out by hand. No picture art is available,
 * so images show as flat colours. Exact counts are used for solid areas, and lower bounds for
 * letters, whose pixels depend on the font.
 */
#include "engine/frontend/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/PixelProbe.h"
#include "engine/frontend/ScrollLayout.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// These colours differ from one another and from the backdrop by well over the widest tolerance
// used below (40) in at least one channel, so a match can belong to only one of them.
constexpr Color kRed{230, 20, 20, 255};
constexpr Color kGreen{20, 200, 40, 255};
constexpr Color kBlue{20, 40, 220, 255};
constexpr Color kWhite{255, 255, 255, 255};

// A 1280x720 canvas; objects are placed by their top-left corner in canvas units.
struct Scene {
  World world;
  // Points into the world, so it is valid only as long as this scene is.
  GameObject* canvas;

  Scene() {
    canvas = &world.createObject("MainCanvas");
    canvas->addComponent<Canvas>();
  }
  // With both anchors and the pivot at the parent's top-left corner, the anchored position is the
  // box's offset from that corner and sizeDelta its plain size. Without a parent the box goes on
  // the canvas.
  GameObject& box(const char* name, Rect r, GameObject* parent = nullptr) {
    auto& o = world.createObject(name, parent ? parent : canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
  }
  GameObject& colouredBox(const char* name, Rect r, Color c, GameObject* parent = nullptr) {
    auto& o = box(name, r, parent);
    o.addComponent<Image>().color = c;
    return o;
  }
  // A new renderer for each call means that no earlier frame can leave pixels behind, so two draws
  // differ only by what changed in the scene or the arguments.
  RgbPicture draw(ScreenSize screen = {1280, 720}, const GameObject* pressed = nullptr) {
    OffscreenRenderer renderer(world, screen, {"/nonexistent-pictures"});
    return renderer.draw(pressed);
  }
};

int notBackdrop(const RgbPicture& p, probe::Region r) {
  return probe::count(p, r, [](Color c) { return !probe::near(c, kBackdrop, 2); });
}

TEST(SceneRenderer, AHiddenPanelDrawsNothing) {
  Scene s;
  auto& panel = s.colouredBox("Panel", {100, 100, 300, 200}, kRed);
  s.box("Title", {10, 10, 200, 40}, &panel).addComponent<Text>("You won!");
  panel.SetActive(false);
  auto hidden = s.draw();
  EXPECT_EQ(notBackdrop(hidden, probe::whole(hidden)), 0);

  panel.SetActive(true);
  auto shown = s.draw();
  // The title covers rows 110 to 150, so from row 160 down the panel must be unbroken red.
  EXPECT_EQ(probe::countNear(shown, {100, 160, 300, 140}, kRed), 300 * 140);
  EXPECT_GT(probe::countNear(shown, {110, 110, 200, 40}, kWhite, 40), 50);
  EXPECT_EQ(notBackdrop(shown, {0, 0, 1280, 100}), 0);
}

TEST(SceneRenderer, TheCanvasScalesFromItsReferenceResolution) {
  Scene s;
  s.colouredBox("Tile", {200, 100, 400, 200}, kGreen);
  struct Case {
    ScreenSize screen;
    probe::Region inside;
  } cases[] = {{{1280, 720}, {200, 100, 400, 200}}, {{640, 360}, {100, 50, 200, 100}}};
  // At 640x360 the scale is one half, so the tile at 200,100 sized 400x200 lands at 100,50 sized
  // 200x100. Equal counts inside the tile and over the whole frame prove that it is filled and
  // that nothing spills out.
  for (auto& c : cases) {
    auto frame = s.draw(c.screen);
    int area = c.inside.width * c.inside.height;
    EXPECT_EQ(probe::countNear(frame, c.inside, kGreen), area) << c.screen.width;
    EXPECT_EQ(probe::countNear(frame, probe::whole(frame), kGreen), area) << c.screen.width;
  }
}

TEST(SceneRenderer, LaterSiblingsDrawOnTop) {
  Scene s;
  s.colouredBox("Back", {100, 100, 200, 200}, kRed);
  s.colouredBox("Front", {200, 200, 200, 200}, kBlue);
  auto frame = s.draw();
  // The boxes share the square from 200 to 300 each way; the first point lies in it, the second
  // only in the back box.
  EXPECT_TRUE(probe::near(probe::at(frame, 250, 250), kBlue));
  EXPECT_TRUE(probe::near(probe::at(frame, 150, 150), kRed));
}

TEST(SceneRenderer, ATextWidgetLeavesGlyphPixelsInsideItsRect) {
  Scene s;
  auto& label = s.box("Balance", {100, 100, 400, 80});
  auto& text = label.addComponent<Text>("BINGO 75");
  text.fontSize = 40;
  auto frame = s.draw();
  EXPECT_GT(probe::countNear(frame, {100, 100, 400, 80}, kWhite, 40), 200);
  EXPECT_EQ(notBackdrop(frame, {0, 0, 1280, 100}), 0);
  EXPECT_EQ(notBackdrop(frame, {0, 180, 1280, 540}), 0);

  text.text = "<color=#ff0000>RED</color> white";
  auto rich = s.draw();
  EXPECT_GT(probe::countNear(rich, {100, 100, 400, 80}, {255, 0, 0, 255}, 40), 50);
  text.richText = false;
  auto raw = s.draw();
  // With rich text off the tags are ordinary letters in the widget's own colour, so no red may
  // appear.
  EXPECT_EQ(probe::countNear(raw, {100, 100, 400, 80}, {255, 0, 0, 255}, 40), 0);
}

TEST(SceneRenderer, ButtonsHavePressedAndDisabledLooks) {
  Scene s;
  auto& buy = s.colouredBox("Buy", {100, 100, 200, 80}, {200, 200, 200, 255});
  auto& button = buy.addComponent<Button>();
  Color normal = probe::at(s.draw(), 150, 120);
  Color pressed = probe::at(s.draw({1280, 720}, &buy), 150, 120);
  button.interactable = false;
  Color disabled = probe::at(s.draw({1280, 720}, &buy), 150, 120);
  EXPECT_TRUE(probe::near(normal, {200, 200, 200, 255}, 1));
  EXPECT_TRUE(probe::near(pressed, {156, 156, 156, 255}, 2));
  // Half see-through over the backdrop, and not the pressed look even while held.
  EXPECT_LT(disabled.r, 120);
  // At half opacity 200 over the backdrop's 18 gives about 109, which falls between the two
  // bounds.
  EXPECT_GT(disabled.r, kBackdrop.r);
}

TEST(SceneRenderer, AScrollViewClipsItsContent) {
  Scene s;
  auto& view = s.box("List", {100, 100, 200, 100});
  auto& scroll = view.addComponent<ScrollRect>();
  auto& content = s.box("Content", {0, 0, 200, 300}, &view);
  scroll.content = &content;
  s.colouredBox("First", {0, 0, 200, 100}, kRed, &content);
  s.colouredBox("Second", {0, 100, 200, 100}, kGreen, &content);
  s.colouredBox("Third", {0, 200, 200, 100}, kBlue, &content);

  // Drawing only reads the scene, so scroll positions must be applied beforehand, and again after
  // each change.
  applyScrollPositions(s.world, {1280, 720});
  auto top = s.draw();
  EXPECT_EQ(probe::countNear(top, {100, 100, 200, 100}, kRed), 200 * 100);
  // Unclipped, the second and third boxes would show here, in rows 200 to 400.
  EXPECT_EQ(notBackdrop(top, {0, 200, 1280, 520}), 0);

  scroll.setVerticalNormalizedPosition(0.0f);
  applyScrollPositions(s.world, {1280, 720});
  auto bottom = s.draw();
  EXPECT_EQ(probe::countNear(bottom, {100, 100, 200, 100}, kBlue), 200 * 100);
  // Scrolled to the end, the content moves up by 300 - 100 = 200, which puts the second box in
  // rows 0 to 100 unless it is clipped.
  EXPECT_EQ(notBackdrop(bottom, {0, 0, 1280, 100}), 0);
}

TEST(SceneRenderer, AnimatorStatesAreDrawnAsVisibleEffects) {
  struct Case {
    const char* state;
    double after;
    std::function<bool(const RgbPicture&)> seen;
  } cases[] = {
      // Without the "daub" art, a light wash that leaves a dark number readable.
      {"Daubed", 1.0,
       [](const RgbPicture& f) {
         return probe::near(probe::at(f, 150, 150), {250, 202, 218, 255}, 20);
       }},
      {"Highlighted", 0.0,
       [](const RgbPicture& f) {
         // Two pixels in from the cell's left edge, where the highlight shows.
         return probe::near(probe::at(f, 102, 150), {255, 214, 0, 255}, 40);
       }},
      {"Leave", 1.0, [](const RgbPicture& f) { return notBackdrop(f, probe::whole(f)) == 0; }},
      {"Idle", 1.0,
       [](const RgbPicture& f) {
         return probe::countNear(f, {100, 100, 100, 100}, kWhite) == 10000;
       }},
  };
  for (auto& c : cases) {
    Scene s;
    auto& cell = s.colouredBox("Cell", {100, 100, 100, 100}, kWhite);
    cell.addComponent<Animator>(AnimatorController{c.state, {c.state}, {}});
    // The short tick comes before the case's own time, so Highlighted is seen at 0.01 in all and
    // the others at 1.01.
    s.world.tick(0.01);
    s.world.tick(c.after);
    EXPECT_TRUE(c.seen(s.draw())) << c.state;
  }
}

TEST(SceneRenderer, ASpriteStandInIsDrawnInPlaceOfItsSprite) {
  Scene s;
  s.box("Ball", {100, 100, 64, 64}).addComponent<Image>("ball_B");
  displayOptions(s.world).spriteStandIns["ball_B"] = "no_such_safe_ball";
  // The renderer is kept here, since Scene::draw discards its own and the texture cache must be
  // asked after the frame.
  OffscreenRenderer renderer(s.world, {1280, 720}, {"/nonexistent-pictures"});
  renderer.draw();
  EXPECT_EQ(renderer.scene().textures().missingSprites(),
            (std::set<std::string>{"no_such_safe_ball"}));
}

TEST(SceneRenderer, PicturesMadeAtRunTimeAndMissingSpritesStillShow) {
  Scene s;
  auto picture = std::make_shared<Picture>();
  picture->width = picture->height = 2;
  for (int i = 0; i < 4; ++i)
    picture->rgba.insert(picture->rgba.end(), {kGreen.r, kGreen.g, kGreen.b, 255});
  s.box("Avatar", {100, 100, 64, 64}).addComponent<Image>().picture = picture;
  s.box("Unknown", {300, 100, 64, 64}).addComponent<Image>("no_such_sprite").color = kBlue;

  OffscreenRenderer renderer(s.world, {1280, 720}, {"/nonexistent-pictures"});
  auto frame = renderer.draw();
  // All four source pixels are the same green, so enlarging 2x2 to 64x64 leaves every pixel that
  // colour.
  EXPECT_EQ(probe::countNear(frame, {100, 100, 64, 64}, kGreen), 64 * 64);
  // A missing sprite still fills its whole rect, in the image's colour, besides being listed as
  // missing.
  EXPECT_EQ(probe::countNear(frame, {300, 100, 64, 64}, kBlue), 64 * 64);
  EXPECT_EQ(renderer.scene().textures().missingSprites().count("no_such_sprite"), 1u);
}

TEST(SceneRenderer, AFocusedInputFieldShowsItsCaret) {
  Scene s;
  auto& name = s.colouredBox("Name", {100, 100, 300, 50}, kWhite);
  auto& field = name.addComponent<InputField>();
  // Draws afresh at each call and counts the dark ink shared by caret and typed letters, so the
  // unfocused, empty field must give zero.
  auto caretPixels = [&] {
    return probe::countNear(s.draw(), {100, 100, 300, 50}, {40, 40, 48, 255}, 10);
  };
  EXPECT_EQ(caretPixels(), 0);
  field.focused = true;
  EXPECT_GT(caretPixels(), 20);
  field.text = "Anna";
  EXPECT_GT(caretPixels(), 60);  // the typed words and the caret after them
}

}  // namespace
}  // namespace engine
