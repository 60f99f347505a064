#pragma once
// Drives a World in real time at its target frame rate until asked to stop. This is the headless
// front end; a windowed front end runs its own loop with the same per-frame steps around tick().
#include <atomic>
#include <chrono>
#include <functional>

#include "engine/core/World.h"

namespace engine {

class FrameLoop {
 public:
  explicit FrameLoop(World& world) : world_(world) {}

  // Called before each tick with the frame's real seconds (input, transports' update).
  void beforeFrame(std::function<void(double)> hook) { before_ = std::move(hook); }
  // Called after each tick; returning false ends the loop.
  void afterFrame(std::function<bool()> hook) { after_ = std::move(hook); }

  // Runs until stop() (from any thread or a signal handler) or the world asks to quit.
  void run();
  void stop() { stopping_.store(true); }
  bool stopping() const { return stopping_.load(); }

 private:
  World& world_;
  std::function<void(double)> before_;
  std::function<bool()> after_;
  std::atomic<bool> stopping_{false};
};

}  // namespace engine
