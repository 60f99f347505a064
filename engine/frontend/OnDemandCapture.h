#pragma once
// A screen capture for a front end that does not draw by itself (headless runs, tests): it draws
// the world offscreen only when a frame is asked for (a screenshot, a shared picture) and makes
// its renderer on the first one, so frames nobody looks at cost nothing. deliverCaptures() runs
// after each frame, as the window reads its drawn frame.
#include <memory>

#include "engine/core/World.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/ScreenCapture.h"

namespace engine {

class OnDemandCapture : public ScreenCapture {
 public:
  OnDemandCapture(const World& world, ScreenSize screen, ArtFolders art)
      : world_(world), screen_(screen), art_(std::move(art)) {}

  void captureFrame(Done done) override {
    if (!renderer_)
      renderer_ = std::make_unique<OffscreenRenderer>(world_, screen_, art_);
    renderer_->captureFrame(std::move(done));
  }
  void deliverCaptures() {
    if (renderer_)
      renderer_->deliverCaptures();
  }

 private:
  const World& world_;
  ScreenSize screen_;
  ArtFolders art_;
  std::unique_ptr<OffscreenRenderer> renderer_;
};

}  // namespace engine
