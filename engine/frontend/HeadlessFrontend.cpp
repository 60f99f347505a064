#include "engine/frontend/HeadlessFrontend.h"

#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/ScrollLayout.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(World& world, ScreenSize screen)
    : world_(world), screen_(screen), loop_(world) {
  loop_.beforeFrame([this](double seconds) { runBeforeFrame(seconds); });
  loop_.afterFrame([this] {
    // Scroll views are placed as in the window, so taps by position land on the same objects.
    applyScrollPositions(world_, primaryCanvasSpace(world_, screen_).size);
    return runAfterFrame();
  });
}

}  // namespace engine
