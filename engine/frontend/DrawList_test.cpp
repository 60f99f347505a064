/*
 * Checks the comparison of two recorded frames: what must be repainted, what may be left alone,
 * and how scattered changes are gathered into few rectangles. Small builders make the clear, fill
 * and copy commands, each clipped to the full screen unless a test narrows it. The expected areas
 * are mostly checked by coverage, since the exact split into rectangles is free to vary.
 */
#include "engine/frontend/DrawList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const PixelRect kScreen{0, 0, 1280, 720};

DrawCommand clearAll() {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clear;
  c.clip = c.dst = kScreen;
  return c;
}

DrawCommand fill(PixelRect dst, Color color = {200, 10, 10, 255}) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Fill;
  c.color = color;
  c.clip = kScreen;
  c.dst = dst;
  return c;
}

DrawCommand copy(PixelRect dst, std::uint64_t texture) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Copy;
  c.clip = kScreen;
  c.dst = dst;
  // The source part has the size of the target, as a copy is never scaled.
  c.src = {0, 0, dst.width, dst.height};
  c.texture = texture;
  return c;
}

// Whether every pixel of `r` lies in one of `regions`.
bool covered(const std::vector<PixelRect>& regions, const PixelRect& r) {
  // Samples a grid rather than each pixel: a 200x120 tile is probed every 28 pixels across and 17
  // down. The step is at least 1, so small rectangles still advance.
  for (int y = r.y; y < r.y + r.height; y += std::max(1, r.height / 7))
    for (int x = r.x; x < r.x + r.width; x += std::max(1, r.width / 7)) {
      bool in = false;
      for (auto& region : regions)
        in = in || region.overlaps({x, y, 1, 1});
      if (!in)
        return false;
    }
  return true;
}

TEST(DrawList, TheSameFrameAgainChangesNothingWhateverTheTexturesAddress) {
  DrawList before{clearAll(), fill({10, 10, 100, 50}), copy({300, 300, 64, 64}, 7)};
  DrawList after = before;
  after[2].handle = &after;  // another texture object with the same pixels
  EXPECT_TRUE(changedRegions(before, after, kScreen).empty());
}

TEST(DrawList, EachKindOfChangeRepaintsTheOldAndTheNewPlace) {
  const PixelRect tile{100, 100, 200, 120}, label{500, 400, 80, 30}, moved{520, 410, 80, 30};
  struct Case {
    const char* what;
    DrawList after;
    std::vector<PixelRect> mustCover;
  } cases[] = {
      {"a new texture (a countdown's next text)",
       {clearAll(), fill(tile), copy(label, 8)},
       {label}},
      {"a moved label", {clearAll(), fill(tile), copy(moved, 7)}, {label, moved}},
      {"a changed colour", {clearAll(), fill(tile, {1, 2, 3, 255}), copy(label, 7)}, {tile}},
      {"a removed tile", {clearAll(), copy(label, 7)}, {tile}},
      {"an added highlight",
       {clearAll(), fill(tile), fill({120, 110, 40, 40}, {255, 214, 0, 110}), copy(label, 7)},
       {{120, 110, 40, 40}}},
  };
  DrawList before{clearAll(), fill(tile), copy(label, 7)};
  for (auto& c : cases) {
    auto regions = changedRegions(before, c.after, kScreen);
    ASSERT_FALSE(regions.empty()) << c.what;
    // The moved label needs both places: the old one to uncover what lay beneath, the new one to
    // paint it. The two overlap, so they come back as one 100x40 region.
    for (auto& r : c.mustCover)
      EXPECT_TRUE(covered(regions, r)) << c.what;
    // Small changes stay small: far less than the screen is repainted.
    EXPECT_LT(totalArea(regions), kScreen.area() / 20) << c.what;
  }
}

TEST(DrawList, OverlappingCommandsThatSwapOrderRepaintWhereTheyOverlap) {
  DrawCommand red = fill({100, 100, 100, 100}, {255, 0, 0, 255});
  DrawCommand blue = fill({150, 150, 100, 100}, {0, 0, 255, 255});
  // Pairs only move forward: once blue has paired with the last command of the first list, red can
  // no longer pair, so its whole rectangle is repainted, which includes the overlap.
  auto regions = changedRegions({clearAll(), red, blue}, {clearAll(), blue, red}, kScreen);
  EXPECT_TRUE(covered(regions, {150, 150, 50, 50}));
}

TEST(DrawList, ACommandOnlyRepaintsInsideItsClipAndTheScreen) {
  DrawCommand clipped = fill({0, 0, 400, 400});
  clipped.clip = {100, 100, 50, 50};
  // Reaches past the right and bottom edges; 1280 - 1200 and 720 - 700 leave 80x20 on the screen.
  DrawCommand offScreen = fill({1200, 700, 300, 300});
  auto regions = changedRegions({clearAll()}, {clearAll(), clipped, offScreen}, kScreen);
  ASSERT_EQ(regions.size(), 2u);
  for (auto& r : regions) {
    EXPECT_TRUE(r == PixelRect({100, 100, 50, 50}) || r == PixelRect({1200, 700, 80, 20}))
        << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

TEST(DrawList, ManyScatteredChangesBecomeAFewRegionsAndABigChangeTheWholeScreen) {
  DrawList before{clearAll()}, after{clearAll()};
  for (int i = 0; i < 40; ++i) {
    PixelRect cell{(i % 8) * 150 + 10, (i / 8) * 130 + 10, 40, 40};
    // Identities 100 to 139 here and 200 to 239 below share no value, so none of the 40 copies can
    // pair and each cell counts as changed.
    before.push_back(copy(cell, 100 + i));
    after.push_back(copy(cell, 200 + i));
  }
  auto regions = changedRegions(before, after, kScreen);
  EXPECT_LE(regions.size(), 12u);
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(covered(regions, after[1 + i].dst)) << i;
  // Regions never overlap, so no pixel is painted twice.
  for (std::size_t a = 0; a < regions.size(); ++a)
    for (std::size_t b = a + 1; b < regions.size(); ++b)
      EXPECT_FALSE(regions[a].overlaps(regions[b]));

  DrawList page{clearAll(), copy({0, 0, 1280, 720}, 1)};
  DrawList otherPage{clearAll(), copy({0, 0, 1280, 720}, 2)};
  // The one changed picture covers the full screen, well over the share at which the answer
  // becomes the screen itself.
  EXPECT_EQ(changedRegions(page, otherPage, kScreen), std::vector<PixelRect>{kScreen});
}

TEST(DrawList, RoundedPixelsTakeTheNearestEdges) {
  // Edges are rounded, not sizes: 10.4 and 15.6 become 10 and 16, giving width 6 although 5.2
  // alone would round to 5. Halves go away from zero, so -3.5 becomes -4, and a sliver from 5 to
  // 5.2 ends up with no width.
  struct Case {
    Rect in;
    PixelRect out;
  } cases[] = {{{10.4f, 20.6f, 5.2f, 5.0f}, {10, 21, 6, 5}},
               {{-3.5f, 0, 2.0f, 1.4f}, {-4, 0, 2, 1}},
               {{5, 5, 0.2f, 10}, {5, 5, 0, 10}}};
  for (auto& c : cases)
    EXPECT_EQ(roundedPixels(c.in), c.out) << c.in.x << " " << c.in.width;
}

}  // namespace
}  // namespace engine
