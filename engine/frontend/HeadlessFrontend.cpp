#include "engine/frontend/HeadlessFrontend.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(World& world, ScreenSize screen)
    : world_(world), screen_(screen), loop_(world) {
  loop_.beforeFrame([this](double seconds) { runBeforeFrame(seconds); });
  loop_.afterFrame([this] { return runAfterFrame(); });
}

}  // namespace engine
