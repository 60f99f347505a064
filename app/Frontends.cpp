/*
 * Builds the front end that Options asks for and ties screenshots to it through one service,
 * engine::ScreenCapture. makeHeadless registers an offscreen capture under that type, and
 * screenshotTaker looks the type up without knowing which front end it serves. A request and its
 * picture are separate steps: the taker only asks, and the file is written when the frame is
 * delivered.
 */
#include "app/Frontends.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/frontend/HeadlessFrontend.h"
#include "engine/frontend/OnDemandCapture.h"
#include "engine/frontend/ScreenCapture.h"
#include "engine/frontend/SdlWindowFrontend.h"

namespace lottamo {

namespace {

std::unique_ptr<engine::Frontend> makeHeadless(const Options& options, engine::World& world,
                                               const engine::ArtFolders& art) {
  auto front = std::make_unique<engine::HeadlessFrontend>(world, options.screen);
  // Drawn only when a picture is due, so a headless run costs nothing more otherwise.
  auto capture = std::make_shared<engine::OnDemandCapture>(world, options.screen, art);
  world.services().set<engine::ScreenCapture>(capture);
  // The callback shares ownership of the capture and delivers what was asked for during the frame;
  // returning true keeps the run going.
  front->addAfterFrame([capture] {
    capture->deliverCaptures();
    return true;
  });
  return front;
}

}  // namespace

std::filesystem::path picturesFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("LOTTAMO_ASSETS_DIR"); dir && *dir)
    return std::filesystem::path(dir) / "pictures";
  return std::filesystem::path(LOTTAMO_GENERATED_ASSETS) / "pictures";
}

std::filesystem::path rendererProbe() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return {};
  // Found through the link to the running executable, so the working directory does not matter; if
  // the link cannot be read, the path is empty.
  return self.parent_path() / "lottamo-gl-probe";
}

std::unique_ptr<engine::Frontend> makeFrontend(const Options& options, engine::World& world) {
  engine::ArtFolders art{picturesFolder()};
  if (options.headless)
    return makeHeadless(options, world, art);
  try {
    return std::make_unique<engine::SdlWindowFrontend>(
        world, engine::WindowSettings{"Lottamo", options.screen, art, true, rendererProbe()});
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string(e.what()) + " (use --headless without a display)");
  }
}

std::function<bool(const std::filesystem::path&)> screenshotTaker(engine::Frontend& front,
                                                                  FrontendLog log) {
  if (!log)
    log = [](const std::string&) {};
  // Holds `front` by reference, so the front end must outlive the taker. True means only that a
  // frame was asked for; the outcome reaches `log` later.
  return [&front, log](const std::filesystem::path& file) {
    auto* capture = front.world().services().find<engine::ScreenCapture>();
    if (!capture)
      return false;
    capture->captureFrame([file, log](std::shared_ptr<const engine::RgbPicture> frame) {
      // A null frame is reported like a failed write.
      bool written = frame && engine::writePng(*frame, file);
      log("screenshot " + file.string() + (written ? ": written" : ": could not be written"));
    });
    return true;
  };
}

}  // namespace lottamo
