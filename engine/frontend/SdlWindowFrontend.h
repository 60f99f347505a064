#pragma once
// The desktop backend: one SDL2 window with its renderer. Each frame it reads SDL's events into
// the World (SdlInput), ticks it, places scroll views, draws the scene (SceneRenderer), hands the
// drawn frame to waiting captures and presents it. Sound is not opened here: the audio device
// starts its own SDL subsystem and this backend only says it plays sound.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/frontend/Frontend.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/frontend/ScreenCapture.h"
#include "engine/frontend/SdlInput.h"
#include "engine/frontend/SdlLibraries.h"

namespace engine {

struct WindowSettings {
  std::string title = "Lottamo";
  ScreenSize size;
  ArtFolders art;
  bool resizable = true;
};

class SdlWindowFrontend : public Frontend, public ScreenCapture {
 public:
  // Throws std::runtime_error when no window can be opened (no display).
  SdlWindowFrontend(World& world, WindowSettings settings);
  ~SdlWindowFrontend() override;

  void run() override;
  void stop() override { stopping_.store(true); }
  World& world() override { return world_; }
  ScreenSize screen() const override;
  bool playsSound() const override { return true; }

  // One frame that lasted `seconds`; returns whether the loop goes on.
  bool frame(double seconds);
  void captureFrame(Done done) override;

  SdlInput& input() { return input_; }
  SceneRenderer& scene() { return *scene_; }
  SDL_Window* window() { return window_; }

 private:
  void pumpEvents();
  void handleWindowEvent(const SDL_WindowEvent& e);
  void deliverCaptures();

  World& world_;
  SdlLibraries libraries_{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  SdlInput input_;
  std::vector<Done> pending_;
  std::atomic<bool> stopping_{false};
  bool closed_ = false;
};

}  // namespace engine
