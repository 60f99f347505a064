#pragma once
// The headless backend: the engine's real-time FrameLoop, with no window, no pixels and no
// sound. It is what CI runs under the sanitizers. Screenshots, where wanted, come from an
// OffscreenCapture the app adds beside it.
#include "engine/core/FrameLoop.h"
#include "engine/frontend/Frontend.h"

namespace engine {

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(World& world, ScreenSize screen);

  void run() override { loop_.run(); }
  void stop() override { loop_.stop(); }
  World& world() override { return world_; }
  ScreenSize screen() const override { return screen_; }
  bool playsSound() const override { return false; }

 private:
  World& world_;
  ScreenSize screen_;
  FrameLoop loop_;
};

}  // namespace engine
