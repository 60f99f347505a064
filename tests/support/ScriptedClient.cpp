#include "tests/support/ScriptedClient.h"

#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/scenes/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace testsupport {

namespace {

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

}  // namespace

ScriptedClient::ScriptedClient(ScriptedClientOptions options)
    : options_(std::move(options)),
      dataDir_(folder_.path() / "data"),
      store_(std::make_shared<engine::MemorySettingsStore>()),
      clock_(std::make_shared<engine::ManualDeviceClock>(options_.start, options_.localOffset)),
      reachability_(std::make_shared<engine::FixedNetworkReachability>()) {
  lottamo::ClientSetup setup;
  setup.settings = testSettings(options_);
  setup.dataDir = dataDir_;
  setup.assetsDir = options_.assetsDir;
  setup.screen = options_.screen;
  setup.logToStderr = false;
  setup.store = store_;
  setup.clock = clock_;
  setup.reachability = reachability_;
  setup.makeHttp = [this](engine::MainThreadQueue& queue) {
    http_ = std::make_shared<engine::ScriptedHttp>(queue);
    return http_;
  };
  setup.makeLiveChannel = [this] {
    auto made = std::make_unique<engine::ScriptedLiveChannel>();
    channels_.push_back(made.get());
    return std::unique_ptr<engine::LiveChannel>(std::move(made));
  };
  client_ = std::make_unique<lottamo::Client>(std::move(setup));
  world().services().set<engine::AudioDevice>(audio_);
  lottamo::registerScenes(world());
}

ScriptedClient::~ScriptedClient() = default;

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

void ScriptedClient::loadMainScene(const std::string& shape) {
  world().loadSceneNow(shape);
  frame();
}

engine::GameObject& ScriptedClient::object(std::string_view path) {
  auto* found = world().findAny(path);
  if (!found)
    throw std::logic_error("no object " + std::string(path));
  return *found;
}

bool ScriptedClient::shown(std::string_view path) {
  auto* found = world().findAny(path);
  return found && found->activeInHierarchy();
}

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
  clock_->advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds)));
  world().tick(seconds);
}

void ScriptedClient::advance(double seconds) {
  if (seconds <= 0) {
    frame();
    return;
  }
  const int steps = std::max(1, static_cast<int>(seconds / 0.05 + 0.5));
  for (int i = 0; i < steps; ++i)
    frame(seconds / steps);
}

void ScriptedClient::respond(const engine::HttpResponse& response) {
  http_->respond(response);
  frame();
}

void ScriptedClient::respond(int status, const std::string& body) {
  respond(engine::HttpResponse::withStatus(status, body));
}

std::size_t ScriptedClient::requestTo(std::string_view fragment) const {
  const auto& requests = http_->requests();
  for (std::size_t i = requests.size(); i-- > 0;)
    if (requests[i].url.find(fragment) != std::string::npos)
      return i;
  throw std::logic_error("no request to " + std::string(fragment));
}

bool ScriptedClient::requested(std::string_view fragment) const {
  for (auto& request : http_->requests())
    if (request.url.find(fragment) != std::string::npos)
      return true;
  return false;
}

void ScriptedClient::openChannel(const std::string& socketId) {
  channel().fireOpen();
  deliver("joinreply", lottamo::Json{{"socketid", socketId}});
}

void ScriptedClient::deliver(std::string_view event, const lottamo::Json& payload) {
  channel().deliver(event, payload);
  frame();
}

void ScriptedClient::storeGuestSession(const std::string& name, int coins) {
  using lottamo::Prefs;
  Prefs::setTypeUser(*store_, "GUEST");
  Prefs::setAccessToken(*store_, "stored-token");
  Prefs::setUseremail(*store_, "guest-1@bingo.test");
  Prefs::setUsername(*store_, "guest-1@bingo.test");
  Prefs::setName(*store_, name);
  Prefs::setExpiryTime(*store_, lottamo::localNow(*clock_) + std::chrono::hours(24 * 7));
  (void)coins;
}

void ScriptedClient::startSignedIn(int coins, const std::string& socketId) {
  storeGuestSession("Guest Player", coins);
  resumeStoredSession(coins, socketId);
}

void ScriptedClient::resumeStoredSession(int coins, const std::string& socketId) {
  launch();
  // The network watch starts the client at its first check, two seconds in.
  for (int i = 0; i < 100 && !requested("userDetailsImproved"); ++i)
    advance(0.1);
  const auto account = requestTo("userDetailsImproved");
  http_->respondTo(
      account, engine::HttpResponse::withStatus(200, lottamo::Json{{"name", "Guest Player"},
                                                                   {"email", "guest-1@bingo.test"},
                                                                   {"coins", coins},
                                                                   {"money", 0}}
                                                         .dump()));
  frame();
  openChannel(socketId);
}

}  // namespace testsupport
