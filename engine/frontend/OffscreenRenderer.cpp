/*
 * Renders a world into an SDL surface in memory and hands the pixels out, either directly from
 * draw() or to queued callbacks. Requests wait in pending_ until deliverCaptures() draws one frame
 * for the whole batch.
 */
#include "engine/frontend/OffscreenRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/frontend/FrameReader.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(const World& world, ScreenSize screen, ArtFolders art)
    : world_(world), screen_(screen) {
  surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_)
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The destructor does not run when the constructor throws, so the surface is freed here.
    if (surface_)
      SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, std::move(art));
}

OffscreenRenderer::~OffscreenRenderer() {
  // Teardown runs in reverse of construction, because the scene uses the renderer and the renderer
  // draws into the surface.
  scene_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

RgbPicture OffscreenRenderer::draw(const GameObject* pressed) {
  scene_->draw(world_, screen_, pressed);
  return readFrame(renderer_);
}

void OffscreenRenderer::captureFrame(Done done) {
  pending_.push_back(std::move(done));
}

void OffscreenRenderer::deliverCaptures() {
  if (pending_.empty())
    return;
  // The queue is emptied first, so a callback that asks for another capture gets it at the next
  // delivery.
  auto waiting = std::move(pending_);
  pending_.clear();
  auto frame = std::make_shared<const RgbPicture>(draw());
  for (auto& done : waiting)
    done(frame);
}

}  // namespace engine
