#include "app/Frontends.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/HeadlessFrontend.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/ScreenCapture.h"
#include "engine/frontend/SdlWindowFrontend.h"

namespace lottamo {

namespace {

// The command line's taps and screenshots, each done once when its time has come. Times count
// real seconds from the first frame, as a person watching the window would.
class TimedActions {
 public:
  TimedActions(const Options& options, engine::Frontend& front, FrontendLog log)
      : taps_(options.taps.begin(), options.taps.end()),
        shots_(options.screenshots.begin(), options.screenshots.end()),
        front_(front),
        log_(std::move(log)) {}

  void advance(double seconds) { elapsed_ += seconds; }
  void runDue() {
    for (auto& tap : taps_)
      if (!tap.done && tap.seconds <= elapsed_) {
        tap.done = true;
        this->tap(tap.name);
      }
    for (auto& shot : shots_)
      if (!shot.done && shot.seconds <= elapsed_) {
        shot.done = true;
        screenshot(shot.file);
      }
  }

 private:
  template <typename T>
  struct Pending : T {
    Pending(const T& t) : T(t) {}
    bool done = false;
  };

  void tap(const std::string& name) {
    auto& world = front_.world();
    if (!world.find(name)) {
      log_("tap " + name + ": no such active object");
      return;
    }
    bool reacted = engine::tapObjectCentre(world, name, front_.screen());
    log_("tap " + name + (reacted ? ": pressed" : ": nothing there took it"));
  }

  void screenshot(const std::filesystem::path& file) {
    auto* capture = front_.world().services().find<engine::ScreenCapture>();
    if (!capture) {
      log_("screenshot " + file.string() + ": nothing is drawn");
      return;
    }
    capture->captureFrame([file, log = log_](std::shared_ptr<const engine::RgbPicture> frame) {
      bool written = frame && engine::writePng(*frame, file);
      log("screenshot " + file.string() + (written ? ": written" : ": could not be written"));
    });
  }

  std::vector<Pending<TimedTap>> taps_;
  std::vector<Pending<TimedScreenshot>> shots_;
  engine::Frontend& front_;
  FrontendLog log_;
  double elapsed_ = 0;
};

std::unique_ptr<engine::Frontend> makeBackend(const Options& options, engine::World& world) {
  engine::ArtFolders art{picturesFolder()};
  if (!options.headless)
    return std::make_unique<engine::SdlWindowFrontend>(
        world, engine::WindowSettings{"Lottamo", options.screen, art, true});
  auto front = std::make_unique<engine::HeadlessFrontend>(world, options.screen);
  if (!options.screenshots.empty()) {
    // Drawn only when a screenshot is due, so a headless run costs nothing more otherwise.
    auto offscreen = std::make_shared<engine::OffscreenRenderer>(world, options.screen, art);
    world.services().set<engine::ScreenCapture>(offscreen);
    front->addAfterFrame([offscreen] {
      offscreen->deliverCaptures();
      return true;
    });
  }
  return front;
}

}  // namespace

std::filesystem::path picturesFolder() {
  if (const char* dir = std::getenv("LOTTAMO_ASSETS_DIR"); dir && *dir)
    return std::filesystem::path(dir) / "pictures";
  return std::filesystem::path(LOTTAMO_GENERATED_ASSETS) / "pictures";
}

std::unique_ptr<engine::Frontend> makeFrontend(const Options& options, engine::World& world,
                                               FrontendLog log) {
  std::unique_ptr<engine::Frontend> front;
  try {
    front = makeBackend(options, world);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string(e.what()) + " (use --headless without a display)");
  }
  if (!log)
    log = [](const std::string&) {};
  auto actions = std::make_shared<TimedActions>(options, *front, std::move(log));
  front->addBeforeFrame([actions](double seconds) { actions->advance(seconds); });
  // A screenshot asked for now is drawn with the next frame.
  front->addAfterFrame([actions] {
    actions->runDue();
    return true;
  });
  return front;
}

}  // namespace lottamo
