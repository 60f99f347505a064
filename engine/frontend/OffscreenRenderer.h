#pragma once
// Draws a World into memory with SDL's software renderer: no display, no window. Headless runs
// use it for screenshots, tests use it to look at what a person would see. It captures only when
// asked, so it costs nothing on frames nobody looks at.
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/frontend/ScreenCapture.h"
#include "engine/frontend/SdlLibraries.h"

namespace engine {

class OffscreenRenderer : public ScreenCapture {
 public:
  OffscreenRenderer(const World& world, ScreenSize screen, ArtFolders art);
  ~OffscreenRenderer() override;
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws the world as it is now and returns the pixels.
  RgbPicture draw(const GameObject* pressed = nullptr);
  // Queued until deliverCaptures(), which the frame loop calls after each frame.
  void captureFrame(Done done) override;
  void deliverCaptures();

  SceneRenderer& scene() { return *scene_; }
  SDL_Renderer* sdl() { return renderer_; }

 private:
  SdlLibraries libraries_{0};
  const World& world_;
  ScreenSize screen_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::vector<Done> pending_;
};

}  // namespace engine
