// The lottamo executable: parses the command line, makes one client and runs its frames until
// the player quits or the process is asked to stop (SIGINT, SIGTERM).
#include <csignal>
#include <iostream>

#include "app/Options.h"
#include "app/TimedActions.h"
#include "client/session/Client.h"
#include "engine/core/FrameLoop.h"
#ifdef LOTTAMO_HAVE_SCENES
#include "client/scenes/Scenes.h"
#endif

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) {
  stopRequested = 1;
}

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int fail(const std::string& message) {
  std::cerr << "lottamo: " << message << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = lottamo::parseOptions(argc, argv);
  if (!parsed.options)
    return fail(parsed.error);
  const auto& options = *parsed.options;
  if (options.help) {
    std::cout << lottamo::optionsHelp();
    return 0;
  }

  lottamo::ClientSetup setup;
  try {
    if (options.configFile)
      setup.settings = lottamo::BuildSettings::fromFile(*options.configFile);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  setup.dataDir = options.dataDir;
  setup.screen = options.screen;

  std::unique_ptr<lottamo::Client> client;
  try {
    client = std::make_unique<lottamo::Client>(setup);
  } catch (const std::exception& e) {
    return fail(e.what());
  }

  installStopSignals();
  auto& world = client->world();
#ifdef LOTTAMO_HAVE_SCENES
  lottamo::registerScenes(world);
  world.loadSceneNow(lottamo::kFirstScene);
#endif
  world.notifyPause(false);  // as a phone does when the app first comes to the front
  lottamo::TimedActions actions(options, std::cout, std::cerr);
  engine::FrameLoop loop(world);
  loop.afterFrame([&] { return stopRequested == 0 && actions.afterFrame(world); });
  client->context().log->info("client running headless, data folder " + options.dataDir.string());
  loop.run();
  client.reset();
  return 0;
}
