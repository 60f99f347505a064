#pragma once
// One client instance: a World with its context and services, made from a settings file and a
// data folder, or from parts a test supplies. The app runs one; tests and load tools run several.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "client/session/ClientContext.h"
#include "engine/core/World.h"
#include "engine/platform/ScreenSize.h"

namespace lottamo {

struct ClientSetup {
  BuildSettings settings;
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  engine::ScreenSize screen;
  bool logToStderr = true;
  bool verboseStderr = false;  // debug and info lines on stderr too
  // Parts a test may supply; the real ones are made when absent.
  std::shared_ptr<engine::SettingsStore> store;
  std::shared_ptr<engine::DeviceClock> clock;
  std::shared_ptr<engine::HttpTransport> http;
  // A transport that posts into this client's main-thread queue (a scripted one in tests).
  std::function<std::shared_ptr<engine::HttpTransport>(engine::MainThreadQueue&)> makeHttp;
  std::function<std::unique_ptr<engine::LiveChannel>()> makeLiveChannel;
  std::shared_ptr<engine::NetworkReachability> reachability;
  std::shared_ptr<engine::BrowserLauncher> browser;
  std::function<std::shared_ptr<engine::DesktopNotifier>(engine::MainThreadQueue&)> makeNotifier;
  std::function<std::shared_ptr<engine::UserTimer>(engine::MainThreadQueue&)> makeUserTimer;
  std::shared_ptr<engine::ShareSheet> shareSheet;
  std::function<std::shared_ptr<engine::AdService>(engine::MainThreadQueue&)> makeAds;
  std::filesystem::path picturesDir;
  std::vector<std::string> notifyCommand;
  // The identity provider named "facebook" or "google" (a scripted one in tests); the desktop's
  // browser sign-in when absent.
  std::function<std::shared_ptr<engine::IdentityProvider>(const std::string& name)> makeIdentity;
};

class Client {
 public:
  explicit Client(ClientSetup setup);
  ~Client();

  engine::World& world() { return *world_; }
  ClientContext& context() { return *context_; }

 private:
  void makeIdentityProviders(const ClientSetup& setup);

  std::unique_ptr<engine::World> world_;
  std::shared_ptr<ClientContext> context_;
};

}  // namespace lottamo
