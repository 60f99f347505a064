// Flights, sparks and the scratch foil as game logic sees them, without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Flight.h"
#include "engine/ui/Image.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchFoil.h"

namespace engine {
namespace {

// With anchors and pivot all at the corner, `r` reads directly as position and size: {400, 250,
// 200, 100} is centred on (500, 300).
GameObject& placed(World& world, const std::string& name, Rect r, GameObject* parent = nullptr) {
  auto& o = world.createObject(name, parent);
  auto& rect = o.addComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = {r.x, r.y};
  rect.sizeDelta = {r.width, r.height};
  return o;
}

float distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Members are initialised in the order declared, so the world must come before the objects made in
// it, and the layer before its flight.
struct FlightScene {
  World world;
  GameObject& layer = placed(world, "Layer", {0, 0, 1000, 600});
  GameObject& from = placed(world, "From", {400, 250, 200, 100});
  GameObject& to = placed(world, "To", {20, 20, 60, 40});
  Flight& flight = layer.addComponent<Flight>();
  FlightScene() { world.tick(0.01); }
  Rect rectOf(GameObject& o) { return worldRect(o, {1000, 600}); }
  std::vector<Flight::Piece> pieces() { return flight.piecesBetween(rectOf(from), rectOf(to)); }
};

TEST(Flight, PiecesLeaveOneAfterAnotherAndAllLandOnTheEnd) {
  FlightScene s;
  // Eight pieces in one second travel 0.65 s each and leave 0.05 s apart.
  s.flight.pieces = 8;
  s.flight.seconds = 1.0;
  s.flight.launch(s.from, s.to);
  ASSERT_TRUE(s.flight.flying());
  const Vec2 start = s.rectOf(s.from).center(), end = s.rectOf(s.to).center();

  auto first = s.pieces();
  ASSERT_EQ(first.size(), 1u);  // the first leaves at once, the others wait their turn
  // No time has passed, so the piece is still on its own starting spot, 50 units left of the
  // centre and 25 above it, about 56 away.
  EXPECT_LT(distance(first[0].centre, start), 120);

  s.world.tick(0.3);
  auto middle = s.pieces();
  EXPECT_GT(middle.size(), 2u);
  for (auto& piece : middle) {
    // Between the ends, not beyond them.
    EXPECT_LT(distance(piece.centre, end), distance(start, end) + 150);
    EXPECT_GT(piece.alpha, 0);
  }

  // At 0.95 s the last piece, which left at 0.35 s, has done about 92% of its trip, and nearly all
  // the others have landed.
  s.world.tick(0.65);
  auto late = s.pieces();
  ASSERT_FALSE(late.empty());
  for (auto& piece : late)
    EXPECT_LT(distance(piece.centre, end), distance(start, end) * 0.6f);

  // The total is now 1.05 s, past the flight's one second.
  s.world.tick(0.1);
  EXPECT_FALSE(s.flight.flying());
  EXPECT_TRUE(s.pieces().empty());
}

TEST(Flight, EndsAtOnceWhenItsObjectIsHiddenOrAnEndGoes) {
  {
    FlightScene s;
    s.flight.launch(s.from, s.to);
    s.world.tick(0.1);
    s.layer.SetActive(false);
    // Showing the layer again must not resume the flight, because hiding it cancelled the launch.
    s.layer.SetActive(true);
    EXPECT_FALSE(s.flight.flying());
    EXPECT_TRUE(s.pieces().empty());
  }
  {
    FlightScene s;
    s.flight.launch(s.from, s.to);
    // Only the end object goes; the layer and the start stay, so this loss alone has to stop the
    // flight.
    s.world.destroy(s.to);
    s.world.tick(0.05);
    EXPECT_FALSE(s.flight.flying());
    EXPECT_EQ(s.flight.to(), nullptr);
  }
  FlightScene s;
  // This object has no RectTransform, so it cannot serve as an end.
  auto& bare = s.world.createObject("NoPlace");
  EXPECT_THROW(s.flight.launch(bare, s.to), std::logic_error);
}

TEST(Particles, ABurstFliesOutFadesAndIsGone) {
  World world;
  auto& o = placed(world, "Burst", {100, 100, 50, 50});
  auto& sparks = o.addComponent<Particles>();
  sparks.burstCount = 30;
  sparks.lifetime = 1.0;
  world.tick(0.01);
  // Without a burst or a stream, a tick alone makes no sparks.
  EXPECT_TRUE(sparks.sparks().empty());
  sparks.burst();
  ASSERT_EQ(sparks.sparks().size(), 30u);
  world.tick(0.3);
  auto now = sparks.sparks();
  ASSERT_FALSE(now.empty());
  float farthest = 0;
  for (auto& s : now) {
    farthest = std::max(farthest, std::hypot(s.offset.x, s.offset.y));
    EXPECT_LT(s.alpha, 1.0f);
  }
  EXPECT_GT(farthest, 40);
  // The same moment draws the same sparks.
  EXPECT_EQ(sparks.sparks().size(), now.size());
  // Two reads without a tick between them must agree, so a spark's offset may not be drawn at
  // random on each call.
  EXPECT_EQ(sparks.sparks().front().offset, now.front().offset);
  // This brings the time since the burst to 1.05 s, beyond the lifetime of 1 s.
  world.tick(0.75);
  EXPECT_FALSE(sparks.anyInTheAir());
}

TEST(Particles, AStreamRunsWhileEmittingAndHidingPutsEverythingOut) {
  World world;
  auto& o = placed(world, "Stream", {0, 0, 10, 10});
  auto& sparks = o.addComponent<Particles>();
  sparks.rate = 20;
  sparks.lifetime = 0.5;
  world.tick(0.01);
  sparks.startEmitting();
  EXPECT_TRUE(sparks.emitting());
  // One second is twice the lifetime, so by the end old sparks expire as new ones appear and the
  // count has levelled off.
  for (int i = 0; i < 10; ++i)
    world.tick(0.1);
  const auto during = sparks.sparks().size();
  EXPECT_GE(during, 6u);  // about one lifetime's worth: 10 at 20 a second
  EXPECT_LE(during, 12u);
  sparks.stopEmitting();
  // Longer than the 0.5 s lifetime, so even a spark emitted just before the stop has expired.
  world.tick(0.6);
  EXPECT_FALSE(sparks.anyInTheAir());

  sparks.startEmitting();
  sparks.burst();
  world.tick(0.1);
  EXPECT_TRUE(sparks.anyInTheAir());
  // Both a stream and a burst are running here, and hiding has to clear both and also switch the
  // stream off.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_FALSE(sparks.anyInTheAir());
  EXPECT_FALSE(sparks.emitting());

  // A blast bursts whenever it is shown.
  sparks.burstWhenShown = true;
  o.SetActive(false);
  o.SetActive(true);
  // No tick lies between showing and counting, so the burst must start as part of becoming active.
  EXPECT_EQ(sparks.sparks().size(), static_cast<std::size_t>(sparks.burstCount));
}

TEST(ScratchFoil, WearsThroughWhereScratchedAndComesBackWhole) {
  World world;
  auto& o = placed(world, "Foil", {0, 0, 300, 200});
  auto& foil = o.addComponent<ScratchFoil>();
  foil.pixelWidth = 100;
  foil.pixelHeight = 50;
  foil.holeRadius = 0.2f;
  world.tick(0.01);
  auto* image = o.getComponent<Image>();
  ASSERT_NE(image, nullptr);
  // Holding this pointer keeps the first picture alive, so a later picture cannot reuse its
  // address and compare equal by chance.
  auto whole = image->picture;
  ASSERT_TRUE(whole);
  // Pixels are stored row by row, four bytes each with alpha last: (50, 25) reads byte 10203. The
  // picture is fetched on every call because scratching replaces it.
  auto alphaAt = [&](int x, int y) { return image->picture->rgba[(y * 100 + x) * 4 + 3]; };
  EXPECT_EQ(alphaAt(50, 25), 255);
  EXPECT_EQ(foil.worn(), 0);

  foil.scratchAt({0.5f, 0.5f});
  EXPECT_NE(image->picture, whole);  // a new picture, so a renderer sees the change
  EXPECT_EQ(alphaAt(50, 25), 0);
  // This pixel near the corner lies well outside the hole, so it stays opaque.
  EXPECT_EQ(alphaAt(5, 5), 255);
  const float once = foil.worn();
  EXPECT_GT(once, 0.02f);
  auto after = image->picture;
  foil.scratchAt({0.5f, 0.5f});
  EXPECT_EQ(image->picture, after);  // the same place again wears nothing more
  EXPECT_EQ(foil.worn(), once);
  // An x of 1.5 is half a width beyond the foil's right edge, too far for the hole to reach it.
  foil.scratchAt({1.5f, 0.5f});
  EXPECT_EQ(foil.worn(), once);

  foil.restore();
  EXPECT_EQ(alphaAt(50, 25), 255);
  EXPECT_EQ(foil.worn(), 0);
}

TEST(Pointer, IsOnePerWorldAndKeepsWhereItWasLastSeen) {
  // The second world is never pressed, so it shows that a press does not leak between worlds.
  World world, other;
  auto& p = pointer(world);
  EXPECT_FALSE(p.held());
  p.press({10, 20}, {1280, 720});
  p.moveTo({30, 40}, {1280, 720});
  EXPECT_TRUE(pointer(world).held());
  EXPECT_EQ(pointer(world).position(), (Vec2{30, 40}));
  EXPECT_FALSE(pointer(other).held());
  p.release();
  EXPECT_FALSE(pointer(world).held());
  // Letting go ends the hold but leaves the last position readable.
  EXPECT_EQ(pointer(world).position(), (Vec2{30, 40}));
}

}  // namespace
}  // namespace engine
