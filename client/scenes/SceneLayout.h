#pragma once
// The numbers that differ between the main scenes and the screen's orientation: the canvas's
// reference resolution and the size of the tiles and bars on it. Everything else is laid out by
// anchors, so one builder serves every shape; where a page arranges itself differently on a
// screen held upright (cards two by two, the board across the page), it asks `portrait`.
#include <string>

#include "engine/platform/ScreenSize.h"
#include "engine/ui/Geometry.h"

namespace lottamo::scene {

struct SceneLayout {
  // The advert banner at the bottom centre of the screen (the creatives are 728x90).
  static constexpr engine::Vec2 kBannerSize{340, 42};

  std::string scene;
  engine::Vec2 referenceResolution;
  engine::Vec2 tileSize;   // one lobby tile, canvas units (the art is 360x220)
  float tileGap = 16;      // between tiles and at the row's ends
  float accountBarHeight;  // fraction of the canvas height
  int titleFontSize;
  bool portrait = false;    // the screen is taller than wide
  engine::Vec2 canvasSize;  // the canvas in its own units on this screen

  // `units` of the canvas's width or height as a fraction of it, for squares laid by anchors.
  float across(float units) const { return units / canvasSize.x; }
  float down(float units) const { return units / canvasSize.y; }
  // The lobby's rows of tiles end here (fractions of its width and height); the column of
  // winners and today's leader takes the rest: beside the rows on a wide screen, a band under
  // them on one held upright, where a tile takes most of the width.
  float lobbyRowsRight = 0.72f;
  float lobbyRowsBottom = 1.0f;
  // The strip at the bottom of a page that the banner may cover, as a fraction of the height.
  float bannerStrip() const { return down(kBannerSize.y + 8); }
};

// "4x3", "16x8" or "Lottamo" on a screen of `screen` pixels; any other name gets the "Lottamo"
// values.
SceneLayout layoutFor(const std::string& scene, engine::ScreenSize screen = {1280, 720});

}  // namespace lottamo::scene
