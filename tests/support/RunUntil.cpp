/*
 * Drives the queue on the calling thread, so jobs posted from other threads run where the test
 * itself runs.
 */
#include "tests/support/RunUntil.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace testsupport {

bool runUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
              std::chrono::milliseconds timeout, std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Jobs run before the condition and the deadline are checked, so even a zero timeout gets one
    // frame and a condition met by the last frame still counts.
    queue.runPending();
    if (done())
      return true;
    if (std::chrono::steady_clock::now() >= deadline)
      break;
    // An idle frame yields briefly, like a frame loop waiting for vsync, instead of spinning.
    if (queue.size() == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Records a nonfatal failure, so the caller carries on and has to act on the false result.
  ADD_FAILURE() << "timed out after " << timeout.count() << " ms waiting for " << std::string(what);
  return false;
}

std::size_t runFrames(engine::MainThreadQueue& queue, int frames) {
  std::size_t ran = 0;
  for (int i = 0; i < frames; ++i)
    ran += queue.runPending();
  return ran;
}

}  // namespace testsupport
