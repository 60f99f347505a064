/*
 * Builds a real client whose network, clock, notifier, timer, ads and sign-in are test doubles,
 * then lets a test drive it by frames. The constructor fills a ClientSetup with factories that
 * keep a handle to each double they make, so the test can later answer requests or deliver live
 * events through it. Time moves only through frame, which most actions call so that their effects
 * are visible on return. A signed-in start goes in order: stored session, launch, account reply,
 * channel open.
 */
#include "tests/support/ScriptedClient.h"

#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/ScrollLayout.h"

#include <cstdio>

#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/scenes/Scenes.h"
#include "engine/audio/WavTestFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace testsupport {

namespace {

// The test's own hook runs last, so it can override any of these defaults.
lottamo::BuildSettings testSettings(const ScriptedClientOptions& options) {
  lottamo::BuildSettings settings;
  settings.rest_base_url = ScriptedClient::kRestBase;
  settings.image_base_url = ScriptedClient::kImageBase;
  settings.live_host = "bingo.test:443";
  settings.probe_url = "https://probe.test/";
  settings.app_key = ScriptedClient::kAppKey;
  settings.client_version = 1;
  if (options.settings)
    options.settings(settings);
  return settings;
}

// Writes a short clip under each name the client's sound loader reads.
std::filesystem::path writeSounds(const std::filesystem::path& assets) {
  // The clips go in a "sounds" subfolder, but the parent is returned because the caller uses it as
  // the client's assets folder.
  const auto folder = assets / "sounds";
  std::filesystem::create_directories(folder);
  const auto wav = engine::testing::wavBytes(0.05);
  for (int n = 1; n <= 75; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "call_%02d.wav", n);
    engine::testing::writeFile(folder / name, wav);
  }
  for (const char* name :
       {"jingle_0.wav", "jingle_1.wav", "jingle_2.wav", "chat_notification.wav", "bg_music.wav"})
    engine::testing::writeFile(folder / name, wav);
  return assets;
}

}  // namespace

// Without a dataDir, settings live in memory and files go to the temporary folder. With one,
// store_ stays null and the client keeps real settings there, so a second client given the same
// folder can find them.
ScriptedClient::ScriptedClient(ScriptedClientOptions options)
    : options_(std::move(options)),
      dataDir_(options_.dataDir.empty() ? folder_.path() / "data" : options_.dataDir),
      store_(options_.dataDir.empty() ? std::make_shared<engine::MemorySettingsStore>() : nullptr),
      clock_(std::make_shared<engine::ManualDeviceClock>(options_.start, options_.localOffset)),
      reachability_(std::make_shared<engine::FixedNetworkReachability>()) {
  // Generated sounds come with their own assets folder, so a folder passed alongside them would be
  // silently ignored.
  if (options_.sounds && !options_.assetsDir.empty())
    throw std::invalid_argument("test sounds and an assets folder exclude each other");
  lottamo::ClientSetup setup;
  setup.settings = testSettings(options_);
  setup.dataDir = dataDir_;
  setup.assetsDir = options_.sounds ? writeSounds(folder_.path() / "assets") : options_.assetsDir;
  setup.screen = options_.screen;
  setup.logToStderr = false;
  setup.store = store_;  // none: the client opens its real store in the data folder
  setup.clock = clock_;
  setup.reachability = reachability_;
  if (options_.makeHttp) {
    setup.makeHttp = options_.makeHttp;
  } else {
    // The factories capture `this`, so this object has to stay at one address while the client may
    // call them. http_ is empty until the client asks for its transport.
    setup.makeHttp = [this](engine::MainThreadQueue& queue) {
      http_ = std::make_shared<engine::ScriptedHttp>(queue);
      return http_;
    };
  }
  // The desktop's programs and services, recorded instead of run.
  setup.browser = browser_;
  setup.shareSheet = shareSheet_;
  setup.picturesDir = folder_.path() / "pictures";
  setup.notifyCommand = {"lottamo", "--notify"};
  setup.makeNotifier = [this](engine::MainThreadQueue& queue) {
    notifier_ = std::make_shared<engine::RecordingNotifier>(queue);
    return notifier_;
  };
  setup.makeUserTimer = [this](engine::MainThreadQueue& queue) {
    userTimer_ = std::make_shared<engine::RecordingUserTimer>(queue);
    return userTimer_;
  };
  setup.makeAds = [this](engine::MainThreadQueue& queue) {
    ads_ = std::make_shared<engine::ScriptedAdService>(queue);
    return ads_;
  };
  // The client owns the channel; the raw pointer kept here is for the test to drive it and is
  // valid only as long as the client keeps that channel.
  setup.makeLiveChannel = [this] {
    auto made = std::make_unique<engine::ScriptedLiveChannel>();
    channels_.push_back(made.get());
    return std::unique_ptr<engine::LiveChannel>(std::move(made));
  };
  setup.makeIdentity =
      [this](const std::string& name) -> std::shared_ptr<engine::IdentityProvider> {
    // Any name other than "facebook" gets the Google double.
    if (name == "facebook")
      return facebook_;
    return google_;
  };
  client_ = std::make_unique<lottamo::Client>(std::move(setup));
  world().services().set<engine::AudioDevice>(audio_);
  lottamo::registerScenes(world());
}

ScriptedClient::~ScriptedClient() = default;

engine::MemorySettingsStore& ScriptedClient::store() {
  if (!store_)
    throw std::logic_error("the client keeps a real settings store; use settingsStore()");
  return *store_;
}

engine::ScriptedHttp& ScriptedClient::http() {
  if (!http_)
    throw std::logic_error("the client has the test's own transport, not the scripted one");
  return *http_;
}

// The latest channel made, so after the client replaces one, events go to the replacement.
engine::ScriptedLiveChannel& ScriptedClient::channel() {
  if (channels_.empty())
    throw std::logic_error("the client made no live channel");
  return *channels_.back();
}

void ScriptedClient::launch() {
  world().loadSceneNow(lottamo::kFirstScene);
  // The first scene hands over to the main scene at its next frame.
  frame();
  frame();
}

// Goes straight to the named scene, without the first scene's handover that launch waits for.
void ScriptedClient::loadMainScene(const std::string& shape) {
  world().loadSceneNow(shape);
  frame();
}

// Throws with the path in the message, so a mistyped or missing object ends the test there instead
// of dereferencing null.
engine::GameObject& ScriptedClient::object(std::string_view path) {
  auto* found = world().findAny(path);
  if (!found)
    throw std::logic_error("no object " + std::string(path));
  return *found;
}

// A missing object counts as not shown, and so does one whose parent is inactive.
bool ScriptedClient::shown(std::string_view path) {
  auto* found = world().findAny(path);
  return found && found->activeInHierarchy();
}

// The frame runs whether or not the button reacted; the result tells the test which it was.
bool ScriptedClient::tap(std::string_view path) {
  auto* button = object(path).getComponent<engine::Button>();
  if (!button)
    throw std::logic_error("no button at " + std::string(path));
  const bool reacted = button->click();
  frame();
  return reacted;
}

std::string ScriptedClient::textOf(std::string_view path) {
  auto* text = object(path).getComponent<engine::Text>();
  if (!text)
    throw std::logic_error("no text at " + std::string(path));
  return text->plain();
}

void ScriptedClient::frame(double seconds) {
  // The clock moves before the tick, so code that reads the time during this frame sees the
  // frame's end.
  clock_->advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds)));
  world().tick(seconds);
  // Scroll views are placed as the front ends place them after each frame, so what a test reads
  // or taps by position is where a player sees it (a pager's page, a list that follows).
  engine::applyScrollPositions(world(), engine::primaryCanvasSpace(world(), options_.screen).size);
  // These hooks run last and see the world with its scroll positions already placed.
  for (auto& work : afterFrame_)
    work();
}

// Splits the time into frames of about 0.05 s whose lengths add up to `seconds`: 0.1 gives two
// frames of 0.05, 0.12 gives two of 0.06, and 0.01 rounds to zero but is raised to one. Zero or
// less still runs one frame of the default length.
void ScriptedClient::advance(double seconds) {
  if (seconds <= 0) {
    frame();
    return;
  }
  const int steps = std::max(1, static_cast<int>(seconds / 0.05 + 0.5));
  for (int i = 0; i < steps; ++i)
    frame(seconds / steps);
}

// The frame afterwards gives the client a chance to handle the reply before the test looks.
void ScriptedClient::respond(const engine::HttpResponse& response) {
  http().respond(response);
  frame();
}

void ScriptedClient::respond(int status, const std::string& body) {
  respond(engine::HttpResponse::withStatus(status, body));
}

// Searches from the newest request back and returns its index, the form respondTo takes. If
// requests 0 and 2 both match, the result is 2.
std::size_t ScriptedClient::requestTo(std::string_view fragment) const {
  if (!http_)
    throw std::logic_error("the client has the test's own transport, not the scripted one");
  const auto& requests = http_->requests();
  for (std::size_t i = requests.size(); i-- > 0;)
    if (requests[i].url.find(fragment) != std::string::npos)
      return i;
  throw std::logic_error("no request to " + std::string(fragment));
}

// Unlike requestTo, answers false when the test supplied its own transport instead of throwing.
bool ScriptedClient::requested(std::string_view fragment) const {
  if (!http_)
    return false;
  for (auto& request : http_->requests())
    if (request.url.find(fragment) != std::string::npos)
      return true;
  return false;
}

// The open event has to come before the join reply. No frame runs between them; the one in deliver
// follows both.
void ScriptedClient::openChannel(const std::string& socketId) {
  channel().fireOpen();
  deliver("joinreply", lottamo::Json{{"socketid", socketId}});
}

void ScriptedClient::deliver(std::string_view event, const lottamo::Json& payload) {
  channel().deliver(event, payload);
  frame();
}

// Writes the settings a returning guest would have, so it must run before launch for the client to
// find them.
void ScriptedClient::storeGuestSession(const std::string& name, int coins) {
  using lottamo::Prefs;
  auto& store = settingsStore();
  Prefs::setTypeUser(store, "GUEST");
  Prefs::setAccessToken(store, "stored-token");
  Prefs::setUseremail(store, "guest-1@bingo.test");
  Prefs::setUsername(store, "guest-1@bingo.test");
  Prefs::setName(store, name);
  // Expiry is counted from the manual clock, so the session lasts seven simulated days whatever
  // the real date is.
  Prefs::setExpiryTime(store, lottamo::localNow(*clock_) + std::chrono::hours(24 * 7));
  (void)coins;
}

// The session must be stored first, because resuming launches the client at once.
void ScriptedClient::startSignedIn(int coins, const std::string& socketId) {
  storeGuestSession("Guest Player", coins);
  resumeStoredSession(coins, socketId);
}

// Waits up to 100 steps of 0.1 s, ten simulated seconds, for the account request; if none came,
// requestTo throws. The balance reaches the client through the reply sent here.
void ScriptedClient::resumeStoredSession(int coins, const std::string& socketId) {
  launch();
  // The network watch starts the client at its first check, two seconds in.
  for (int i = 0; i < 100 && !requested("userDetailsImproved"); ++i)
    advance(0.1);
  const auto account = requestTo("userDetailsImproved");
  http().respondTo(
      account, engine::HttpResponse::withStatus(200, lottamo::Json{{"name", "Guest Player"},
                                                                   {"email", "guest-1@bingo.test"},
                                                                   {"coins", coins},
                                                                   {"money", 0}}
                                                         .dump()));
  // Lets the client process the account reply before its channel opens.
  frame();
  openChannel(socketId);
}

}  // namespace testsupport
