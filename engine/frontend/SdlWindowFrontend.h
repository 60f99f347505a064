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
#include "engine/frontend/RendererChoice.h"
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
  // The program that names the display's OpenGL renderer (RendererChoice); empty leaves the
  // choice to SDL's default order.
  std::filesystem::path rendererProbe;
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
  // Paints what changed since the last paint, hands the frame to waiting captures and shows it.
  void paint(ScreenSize size);
  void captureFrame(Done done) override;

  SdlInput& input() { return input_; }
  SceneRenderer& scene() { return *scene_; }
  SDL_Window* window() { return window_; }
  SDL_Renderer* renderer() { return renderer_; }
  // The SDL renderer in use ("software", "opengl", ...) and why it was picked.
  const std::string& rendererName() const { return rendererName_; }
  const RendererChoice& rendererChoice() const { return choice_; }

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
  RendererChoice choice_;
  std::string rendererName_;
  bool software_ = false;  // SDL's software renderer, on the window's own surface
  bool exposed_ = false;   // the window system asks for the picture again
};

}  // namespace engine
