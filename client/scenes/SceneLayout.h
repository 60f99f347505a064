#pragma once
// The numbers that differ between the three main scenes: the canvas's reference resolution and
// the size of the tiles and bars on it. Everything else is laid out by anchors, so one builder
// serves all three shapes.
#include <string>

#include "engine/ui/Geometry.h"

namespace lottamo::scene {

struct SceneLayout {
  std::string scene;
  engine::Vec2 referenceResolution;
  engine::Vec2 tileSize;   // one lobby tile, canvas units (the art is 360x220)
  float tileGap = 16;      // between tiles and at the row's ends
  float accountBarHeight;  // fraction of the canvas height
  int titleFontSize;
};

// "4x3", "16x8" or "Lottamo"; any other name gets the "Lottamo" values.
SceneLayout layoutFor(const std::string& scene);

}  // namespace lottamo::scene
