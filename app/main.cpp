// The lottamo executable: parses the command line, makes one client and runs its frames until
// the player quits or the process is asked to stop (SIGINT, SIGTERM). With --clients N it runs
// a crowd of headless clients instead (Crowd).
#include <csignal>
#include <iostream>

#include "app/Crowd.h"
#include "app/Frontends.h"
#include "app/Options.h"
#include "app/TimedActions.h"
#include "client/autoplay/Autoplayer.h"
#include "client/autoplay/SocialWatch.h"
#include "client/session/Client.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/SdlWindowFrontend.h"
#include "engine/notify/DbusNotify.h"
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

// Speakers when the front end has them and a mixer opens; silence otherwise.
void useAudio(engine::World& world, bool speakers, engine::Log& log) {
  if (speakers) {
    try {
      world.services().set<engine::AudioDevice>(std::make_shared<engine::SdlAudioDevice>());
      return;
    } catch (const std::exception& e) {
      log.warning(std::string("no sound: ") + e.what());
    }
  }
  world.services().set<engine::AudioDevice>(std::make_shared<engine::NullAudioDevice>());
}

int fail(const std::string& message) {
  std::cerr << "lottamo: " << message << '\n';
  return 2;
}

// `lottamo --notify TITLE TEXT`: what a session timer runs to show a reminder once the app may
// have quit. Exits 0 when the desktop showed it, 1 when no notification service took it.
int notifyAndExit(const std::string& title, const std::string& text) {
  auto outcome = engine::notifyOverDbus({"Lottamo", title, text, ""});
  if (outcome.shown)
    return 0;
  std::cerr << "lottamo: " << title << ": " << text << " (" << outcome.detail << ")\n";
  return 1;
}

// This program, for the session timer to run later.
std::vector<std::string> notifyCommand() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return {};
  return {self.string(), "--notify"};
}

int runCrowd(const lottamo::Options& options, lottamo::ClientSetup setup) {
  // Each client keeps its full log in its folder; the terminal gets errors only.
  setup.logToStderr = options.verbose;
  lottamo::Crowd::EventSink events;
  if (options.events)
    events = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
  try {
    lottamo::Crowd crowd(options, std::move(setup), std::move(events));
    installStopSignals();
    crowd.run([] { return stopRequested == 0; });
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--notify")
    return notifyAndExit(argv[2], argv[3]);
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
  setup.verboseStderr = options.verbose;
  setup.assetsDir = lottamo::picturesFolder().parent_path();
  if (options.clients > 1)
    return runCrowd(options, std::move(setup));
  setup.notifyCommand = notifyCommand();

  std::unique_ptr<lottamo::Client> client;
  try {
    client = std::make_unique<lottamo::Client>(setup);
  } catch (const std::exception& e) {
    return fail(e.what());
  }

  installStopSignals();
  auto& world = client->world();
  std::unique_ptr<engine::Frontend> front;
  try {
    front = lottamo::makeFrontend(options, world);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  useAudio(world, front->playsSound(), *client->context().log);
  if (auto* window = dynamic_cast<engine::SdlWindowFrontend*>(front.get()))
    client->context().log->info("window renderer " + window->rendererName() + ": " +
                                window->rendererChoice().reason);
#ifdef LOTTAMO_HAVE_SCENES
  lottamo::registerScenes(world);
  world.loadSceneNow(lottamo::kFirstScene);
#endif
  if (options.events)
    client->context().milestone = [](const std::string& event, const lottamo::Json& fields) {
      lottamo::Json line = lottamo::Json::object();
      line["event"] = event;
      for (auto& [key, value] : fields.items())
        line[key] = value;
      std::cout << line.dump() << std::endl;
    };
  if (options.autoplay || options.events || options.chatty) {
    lottamo::PlayEvents events;
    if (options.events)
      events = lottamo::PlayEvents([](const std::string& line) { std::cout << line << std::endl; });
    auto& player = world.createObject("Autoplayer", &world.persistentRoot());
    player.addComponent<lottamo::SocialWatch>(events, options.chatty);
    player.addComponent<lottamo::Autoplayer>(options.autoplay, std::move(events), options.games,
                                             options.signIn, options.visitSupport);
  }
  world.notifyPause(false);  // as a phone does when the app first comes to the front
  lottamo::TimedActions actions(options, std::cout, std::cerr);
  actions.onScreenshot(lottamo::screenshotTaker(
      *front, [&](const std::string& line) { client->context().log->info(line); }));
  actions.onTap([&](const std::string& name) {
    return engine::tapObjectCentre(world, name, front->screen());
  });
  client->context().log->info("client running, data folder " + options.dataDir.string());
  front->addAfterFrame([&] { return stopRequested == 0 && actions.afterFrame(world); });
  front->run();
  front.reset();
  client.reset();
  return 0;
}
