#pragma once
// The one small interface every front end implements: it owns the frame loop of one World, feeds
// it the input of each frame and shows its scene. Two backends exist, headless (no pixels, no
// sound) and the SDL window; the app picks one and feature code knows neither.
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/ScreenSize.h"

namespace engine {

class Frontend {
 public:
  using BeforeFrame = std::function<void(double seconds)>;
  using AfterFrame = std::function<bool()>;

  virtual ~Frontend() = default;

  // Hooks run in the order added: before each tick with the frame's real seconds, and after
  // each drawn frame; an after-frame hook returning false ends the loop.
  void addBeforeFrame(BeforeFrame hook) { before_.push_back(std::move(hook)); }
  void addAfterFrame(AfterFrame hook) { after_.push_back(std::move(hook)); }

  // Runs frames until stop(), an after-frame hook says so, the world asks to quit or the
  // person closes the window.
  virtual void run() = 0;
  // Safe from any thread.
  virtual void stop() = 0;

  virtual World& world() = 0;
  // The drawing surface in pixels (the window's current size, or the configured one headless).
  virtual ScreenSize screen() const = 0;
  // Whether this backend puts out sound, so the app can pick a real or a null audio device.
  virtual bool playsSound() const = 0;

 protected:
  void runBeforeFrame(double seconds) {
    for (auto& hook : before_)
      hook(seconds);
  }
  bool runAfterFrame() {
    bool go = true;
    for (auto& hook : after_)
      go = hook() && go;
    return go;
  }

 private:
  std::vector<BeforeFrame> before_;
  std::vector<AfterFrame> after_;
};

}  // namespace engine
