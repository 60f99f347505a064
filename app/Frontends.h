#pragma once
// Picks and makes the front end the command line asks for: the SDL window, or headless with
// --headless. The timed taps (--tap, at the object's centre as a finger would) and screenshots
// (--screenshot, PNG) are scheduled on it the same way for both; headless screenshots are drawn
// offscreen. Everything else on the command line is the client's business, not the front end's.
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

// Throws std::runtime_error when a window was asked for and none can be opened (no display).
std::unique_ptr<engine::Frontend> makeFrontend(const Options& options, engine::World& world,
                                               FrontendLog log);

}  // namespace lottamo
