#include "client/scenes/SceneLayout.h"

#include "engine/ui/Canvas.h"

namespace lottamo::scene {

namespace {

SceneLayout shapeFor(const std::string& scene, engine::ScreenSize screen) {
  // A phone held upright gets the squarish scene; its tiles are larger and its bar lower, since
  // its canvas is narrow and tall.
  if (screen.height > screen.width)
    return {scene, {768, 1024}, {400, 244}, 16, 0.075f, 28, true};
  // Squarish screens get taller rows of smaller tiles; long screens show more tiles at once.
  if (scene == "4x3")
    return {"4x3", {1024, 768}, {288, 176}, 14, 0.12f, 26};
  if (scene == "16x8")
    return {"16x8", {1480, 720}, {324, 198}, 18, 0.13f, 28};
  return {"Lottamo", {1280, 720}, {324, 198}, 16, 0.13f, 28};
}

}  // namespace

SceneLayout layoutFor(const std::string& scene, engine::ScreenSize screen) {
  SceneLayout layout = shapeFor(scene, screen);
  engine::Canvas canvas;
  canvas.referenceResolution = layout.referenceResolution;
  const engine::Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  layout.canvasSize =
      pixels.x > 0 && pixels.y > 0 ? canvas.logicalSize(pixels) : layout.referenceResolution;
  if (layout.portrait) {
    layout.lobbyRowsRight = 1.0f;
    layout.lobbyRowsBottom = 0.72f;
  }
  return layout;
}

}  // namespace lottamo::scene
