#include "client/scenes/SceneLayout.h"

namespace lottamo::scene {

SceneLayout layoutFor(const std::string& scene) {
  // Squarish screens get taller rows of smaller tiles; long screens show more tiles at once.
  if (scene == "4x3")
    return {"4x3", {1024, 768}, {288, 176}, 14, 0.12f, 26};
  if (scene == "16x8")
    return {"16x8", {1480, 720}, {324, 198}, 18, 0.13f, 28};
  return {"Lottamo", {1280, 720}, {324, 198}, 16, 0.13f, 28};
}

}  // namespace lottamo::scene
