#pragma once
// Picks and makes the front end the command line asks for: the SDL window, or headless with
// --headless. Screenshots work with both: the window reads its drawn frame, a headless run with
// --screenshot draws offscreen (only when a screenshot is due). The timed actions themselves
// (TimedActions) stay the app's; this only gives them the means.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/frontend/Frontend.h"

namespace lottamo {

using FrontendLog = std::function<void(const std::string&)>;

// The generated pictures: $LOTTAMO_ASSETS_DIR/pictures when set, else the build's own
// assets/generated/pictures.
std::filesystem::path picturesFolder();

// The OpenGL probe the window runs (lottamo-gl-probe beside the running executable).
std::filesystem::path rendererProbe();

// Throws std::runtime_error when a window was asked for and none can be opened (no display).
std::unique_ptr<engine::Frontend> makeFrontend(const Options& options, engine::World& world);

// A screenshot taker for TimedActions::onScreenshot: asks for the next drawn frame and writes
// it to the file as PNG, telling `log` how that went. Returns false at once when nothing is
// drawn.
std::function<bool(const std::filesystem::path&)> screenshotTaker(engine::Frontend& front,
                                                                  FrontendLog log);

}  // namespace lottamo
