/*
 * Paces a world's ticks on the steady clock, handing each frame the measured time since the one
 * before.
 */
#include "engine/core/FrameLoop.h"

#include <thread>

namespace engine {

void FrameLoop::run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!stopping_.load() && !world_.quitRequested()) {
    auto frameStart = clock::now();
    double seconds = std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    if (before_)
      before_(seconds);
    world_.tick(seconds);
    if (after_ && !after_())
      break;
    auto budget = std::chrono::duration<double>(1.0 / world_.targetFrameRate());
    // Counting from the frame's start charges hooks and tick to the budget; a deadline already
    // past means no sleep.
    auto next = frameStart + std::chrono::duration_cast<clock::duration>(budget);
    std::this_thread::sleep_until(next);
  }
}

}  // namespace engine
