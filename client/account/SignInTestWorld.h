/*
 * Builds a small scene in memory for sign-in tests and keeps handles to its parts. The constructor
 * fills the client context, registers it with the world and only then adds the components and
 * panels. A test starts a flow, finds its request with requestsTo(), answers it through http and
 * calls frames() to have the answer delivered. The context shares its store, clock and http with
 * the public members, so a test can change or inspect what the code under test uses.
 */
#pragma once
// A lobby scene's skeleton for unit tests of sign-in and profile flows: a client context with a
// memory store, a hand-set clock, scripted HTTP and live channel; the "WebServices" and "socket"
// objects; and "MainCanvas" with the panel switch and its panels. For tests only.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"
#include "engine/core/World.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/net/live/ScriptedLiveChannel.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/NetworkReachability.h"

namespace lottamo::testing {

// The live channel factory captures this object's address, so an instance must stay where it was
// built and must not be copied or moved.
class SignInTestWorld {
 public:
  static constexpr const char* kAppKey = "test-app-key";
  static constexpr const char* kRestBase = "https://bingo.test/bingo/api/";

  SignInTestWorld() {
    ctx->settings.rest_base_url = kRestBase;
    ctx->settings.image_base_url = "https://bingo.test/images/";
    ctx->settings.probe_url = "https://probe.test/";
    ctx->settings.app_key = kAppKey;
    ctx->settings.client_version = 7;
    // Constants are built from the settings, so the settings have to be complete before this line.
    ctx->constants = Constants(ctx->settings);
    ctx->store = store;
    ctx->clock = clock;
    ctx->http = http;
    ctx->reachability = reachability;
    // Neither a file nor stderr, which keeps test output quiet.
    ctx->log = std::make_shared<engine::Log>(engine::LogOptions{.file = {}, .toStderr = false});
    ctx->device = std::make_shared<engine::DeviceInfo>("box", "Linux PC", "Linux 6.1", "1.0");
    // The caller owns the new channel; the test keeps a plain pointer to script it. One is added
    // per channel made, so the last entry is the newest.
    ctx->makeLiveChannel = [this] {
      auto channel = std::make_unique<engine::ScriptedLiveChannel>();
      channels.push_back(channel.get());
      return channel;
    };
    // Comes before the first component is added, so the context can already be found when they are
    // set up.
    world.services().set(ctx);
    webService = &world.createObject("WebServices").addComponent<WebService>();
    socket = &world.createObject("socket").addComponent<SocketHandler>();
    // Has to exist before the first panel() call, which uses it as the parent.
    canvas = &world.createObject("MainCanvas");
    panels = &canvas->addComponent<GamePanelManagement>();
    panels->gameLobbyPanel = panel("GameLobby", false);
    panels->userDetails = panel("UserDetails", false);
    panels->loadingPanel = panel("Loading", false);
    panels->noNetworkPanel = panel("NoNetwork", false);
    panels->gamePanel = panel("GamePage", false);
    panels->menuCloseRaycaster = panel("MenuCloser", false);
    // The menu is the one panel created active.
    panels->menuPanelAnimator = &panel("Menu", true)->addComponent<engine::Animator>();
  }

  engine::GameObject* panel(const char* name, bool active) {
    auto& object = world.createObject(name, canvas);
    object.SetActive(active);
    return &object;
  }

  // Frames of 50 ms, which also deliver answered requests.
  void frames(int count = 2) {
    for (int i = 0; i < count; ++i)
      world.tick(0.05);
  }

  // Indexes of the requests sent so far whose URL starts with `prefix`.
  std::vector<std::size_t> requestsTo(const std::string& prefix) const {
    std::vector<std::size_t> found;
    // rfind from position 0 can only match at the very start, so this is a prefix test. The
    // indexes are positions in http's request list, in sending order.
    for (std::size_t i = 0; i < http->requests().size(); ++i)
      if (http->requests()[i].url.rfind(prefix, 0) == 0)
        found.push_back(i);
    return found;
  }
  // With underRest, "fbcheck" is looked up as kRestBase followed by "fbcheck"; without it, the
  // path is taken as the start of the whole URL.
  std::vector<std::size_t> requestsTo(const char* path, bool underRest) const {
    return requestsTo(underRest ? std::string(kRestBase) + path : std::string(path));
  }

  LocalTime now() const { return localNow(*clock); }

  // Declared before http, whose initializer takes the world's main thread; members are built in
  // declaration order.
  engine::World world;
  std::shared_ptr<ClientContext> ctx = std::make_shared<ClientContext>();
  std::shared_ptr<engine::MemorySettingsStore> store =
      std::make_shared<engine::MemorySettingsStore>();
  // A fixed start date of 20 May 2024 makes expected expiry and clearing times repeatable.
  std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(
      engine::DeviceClock::TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 20}},
      std::chrono::hours(2));
  std::shared_ptr<engine::ScriptedHttp> http =
      std::make_shared<engine::ScriptedHttp>(world.mainThread());
  std::shared_ptr<engine::FixedNetworkReachability> reachability =
      std::make_shared<engine::FixedNetworkReachability>();
  // Not owned: an entry is valid only while the code that asked for the channel keeps it alive.
  std::vector<engine::ScriptedLiveChannel*> channels;
  WebService* webService = nullptr;
  SocketHandler* socket = nullptr;
  engine::GameObject* canvas = nullptr;
  GamePanelManagement* panels = nullptr;
};

}  // namespace lottamo::testing
