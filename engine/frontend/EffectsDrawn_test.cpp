// Flights and sparks as the window draws them, offscreen.
#include <gtest/gtest.h>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/PixelProbe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Flight.h"
#include "engine/ui/Image.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Each channel is at least 165 below white, far outside the tolerance of 30 in whiteIn, so the
// bare page adds nothing to the counts.
constexpr Color kPage{30, 90, 60, 255};
constexpr Color kWhite{255, 255, 255, 255};

// A world with one canvas and a page covering the full 1280 by 720 picture, on which the tests
// place their boxes.
struct Scene {
  World world;
  GameObject* canvas;
  GameObject* page;
  Scene() {
    canvas = &world.createObject("MainCanvas");
    canvas->addComponent<Canvas>();
    page = &box("Page", {0, 0, 1280, 720}, canvas);
    page->addComponent<Image>().color = kPage;
  }
  GameObject& box(const char* name, Rect r, GameObject* parent) {
    auto& o = world.createObject(name, parent);
    auto& rt = o.addComponent<RectTransform>();
    // With anchors and pivot at zero, r.x and r.y are the box's corner measured from its parent's
    // corner.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
  }
  RgbPicture draw() {
    // A new renderer for each picture carries no pixels over from the one before, so the counts
    // reflect only the world's present state.
    OffscreenRenderer renderer(world, {1280, 720}, {"/nonexistent-pictures"});
    return renderer.draw();
  }
};

// Pieces drawn without their picture are white discs.
int whiteIn(const RgbPicture& p, probe::Region r) {
  return probe::countNear(p, r, kWhite, 30);
}

TEST(EffectsDrawn, AFlightDrawsItsPiecesBetweenItsEndsAndNothingOnceItsPageCloses) {
  Scene s;
  auto& prize = s.box("Prize", {900, 500, 200, 100}, s.page);
  auto& label = s.box("Label", {60, 30, 100, 40}, s.page);
  auto& layer = s.box("Flights", {0, 0, 1280, 720}, s.page);
  auto& flight = layer.addComponent<Flight>();
  flight.pieces = 6;
  flight.seconds = 1.0;
  s.world.tick(0.01);
  // No white shows before the launch, so later counts come from the pieces alone.
  EXPECT_EQ(whiteIn(s.draw(), {0, 0, 1280, 720}), 0);

  flight.launch(prize, label);
  s.world.tick(0.45);
  auto mid = s.draw();
  // Coins on the way: between the prize and the label, none beyond either.
  EXPECT_GT(whiteIn(mid, {110, 40, 900, 560}), 400);
  // The prize ends at x = 1100 and y = 600, so these two strips start 80 and 60 pixels beyond it.
  EXPECT_EQ(whiteIn(mid, {1180, 0, 100, 720}), 0);
  EXPECT_EQ(whiteIn(mid, {0, 660, 1280, 60}), 0);

  // No tick runs between hiding and showing, so the flight has to end through the toggle itself.
  s.page->SetActive(false);
  s.page->SetActive(true);
  EXPECT_EQ(whiteIn(s.draw(), {0, 0, 1280, 720}), 0);
  EXPECT_FALSE(flight.flying());
}

TEST(EffectsDrawn, ABurstOfSparksSpreadsFromItsCentreAndFadesAway) {
  Scene s;
  auto& centre = s.box("Burst", {600, 320, 80, 80}, s.page);
  auto& sparks = centre.addComponent<Particles>();
  sparks.colors = {kWhite};
  sparks.burstCount = 40;
  sparks.lifetime = 1.0;
  sparks.gravity = 0;
  s.world.tick(0.01);
  sparks.burst();
  s.world.tick(0.3);
  auto frame = s.draw();
  // The region reaches 240 pixels each way from the burst's centre at (640, 360).
  EXPECT_GT(whiteIn(frame, {400, 120, 480, 480}), 300);
  EXPECT_EQ(whiteIn(frame, {0, 0, 300, 720}), 0);
  // Brings the time since the burst to 1.3 seconds, past the 1.0 second lifetime.
  s.world.tick(1.0);
  EXPECT_EQ(whiteIn(s.draw(), {0, 0, 1280, 720}), 0);
}

}  // namespace
}  // namespace engine
