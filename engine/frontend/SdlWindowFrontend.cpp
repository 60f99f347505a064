#include "engine/frontend/SdlWindowFrontend.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/FrameReader.h"
#include "engine/frontend/RendererChoice.h"
#include "engine/frontend/ScrollLayout.h"

namespace engine {

namespace {

// No vsync: the loop keeps the world's target frame rate itself.
SDL_Renderer* makeRenderer(SDL_Window* window, RendererKind kind) {
  if (kind == RendererKind::Software) {
    // SDL would otherwise show the window's surface through an OpenGL texture, which brings
    // back the software OpenGL this choice avoids. An SDL_FRAMEBUFFER_ACCELERATION set by the
    // person still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (auto* r = SDL_CreateRenderer(window, -1, 0))
    return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlWindowFrontend::SdlWindowFrontend(World& world, WindowSettings settings)
    : world_(world), input_(world) {
  std::uint32_t flags = SDL_WINDOW_SHOWN | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
  choice_ = chooseRenderer(settings.rendererProbe);
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.size.width, settings.size.height, flags);
  if (window_)
    renderer_ = makeRenderer(window_, choice_.kind);
  if (!renderer_) {
    std::string why = SDL_GetError();
    if (window_)
      SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot open a window: " + why);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "";
  software_ = rendererName_ == "software";
  scene_ = std::make_unique<SceneRenderer>(renderer_, std::move(settings.art));
  // A non-owning handle: the service goes away with this front end, see the destructor.
  world_.services().set<ScreenCapture>(
      std::shared_ptr<ScreenCapture>(std::shared_ptr<void>(), this));
}

SdlWindowFrontend::~SdlWindowFrontend() {
  if (world_.services().find<ScreenCapture>() == this)
    world_.services().set<ScreenCapture>(nullptr);
  scene_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

ScreenSize SdlWindowFrontend::screen() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlWindowFrontend::run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!stopping_.load() && !world_.quitRequested()) {
    auto frameStart = clock::now();
    double seconds = std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    if (!frame(seconds))
      break;
    auto budget = std::chrono::duration<double>(1.0 / world_.targetFrameRate());
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(budget));
  }
}

bool SdlWindowFrontend::frame(double seconds) {
  pumpEvents();
  if (closed_)
    return false;
  input_.beginFrame();
  runBeforeFrame(seconds);
  world_.tick(seconds);
  ScreenSize size = screen();
  applyScrollPositions(world_, primaryCanvasSpace(world_, size).size);
  paint(size);
  return runAfterFrame() && !stopping_.load();
}

void SdlWindowFrontend::paint(ScreenSize size) {
  // The software renderer draws into the window's own surface, which keeps its pixels between
  // frames: only what changed is painted. A GPU back buffer is undefined after each present, so
  // there a frame that changed, or one to be read back, is painted whole.
  SceneRenderer::Repaint mode = SceneRenderer::Repaint::WhenChanged;
  if (software_)
    mode = SceneRenderer::Repaint::Changes;
  if (!software_ && (!pending_.empty() || exposed_))
    mode = SceneRenderer::Repaint::All;
  bool painted = scene_->paint(world_, size, input_.pressedObject(), mode);
  deliverCaptures();
  if (painted || exposed_)
    SDL_RenderPresent(renderer_);
  exposed_ = false;
}

void SdlWindowFrontend::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      closed_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      handleWindowEvent(event.window);
    } else {
      input_.handle(event, screen());
    }
  }
}

void SdlWindowFrontend::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      world_.notifyFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      world_.notifyFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      world_.notifyPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      world_.notifyPause(false);
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      exposed_ = true;
      break;
    default:
      break;
  }
}

void SdlWindowFrontend::captureFrame(Done done) {
  pending_.push_back(std::move(done));
}

void SdlWindowFrontend::deliverCaptures() {
  if (pending_.empty())
    return;
  // The back buffer is only defined before it is presented, so the frame is read here.
  auto waiting = std::move(pending_);
  pending_.clear();
  auto frame = std::make_shared<const RgbPicture>(readFrame(renderer_));
  for (auto& done : waiting)
    done(frame);
}

}  // namespace engine
