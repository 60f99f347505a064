#pragma once
// A whole client for unit tests, built as the product is: the production scenes on a client
// whose device and wires are fakes a test drives by hand — an in-memory settings store, a manual
// device clock, scripted HTTP, a scripted live channel, a network that is always there and a
// silent audio device that records what it was asked to play. Time moves only by advance(),
// which moves the device clock and the frame clock together. Tests reach objects by name or
// path, as a player (or the autoplayer) does.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "client/records/JsonRead.h"
#include "client/session/Client.h"
#include "engine/ads/ScriptedAdService.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/identity/ScriptedIdentityProvider.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/net/live/ScriptedLiveChannel.h"
#include "engine/notify/RecordingNotifier.h"
#include "engine/notify/UserTimer.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/TestFolder.h"
#include "engine/share/ShareSheet.h"

namespace testsupport {

// 2024-05-01 10:00:00 UTC, a Wednesday.
inline const engine::DeviceClock::TimePoint kScriptedStart{
    std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{10}};

struct ScriptedClientOptions {
  engine::ScreenSize screen{1280, 720};
  engine::DeviceClock::TimePoint start = kScriptedStart;
  std::chrono::seconds localOffset{0};
  // The generated pictures and sounds; empty leaves the client silent and plain.
  std::filesystem::path assetsDir{};
  // Short clips named as the shipped sounds (calls 1..75, jingles 0..2, the chat notification,
  // the music), so a test hears through audio() what would play. Not with assetsDir.
  bool sounds = false;
  // A folder that keeps the client's data between runs, as the app keeps it: a real settings
  // store (SQLite) and the files in it. A restart is a second client on the same folder. Empty:
  // a fresh folder and a store in memory.
  std::filesystem::path dataDir{};
  // A transport of the test's own (a real one to a test peer) in place of the scripted one.
  std::function<std::shared_ptr<engine::HttpTransport>(engine::MainThreadQueue&)> makeHttp{};
  // Settings values a test may want to differ from the test defaults.
  std::function<void(lottamo::BuildSettings&)> settings{};
};

class ScriptedClient {
 public:
  static constexpr const char* kRestBase = "https://bingo.test/bingo/api/";
  static constexpr const char* kImageBase = "https://bingo.test/images/";
  static constexpr const char* kAppKey = "test-app-key";

  explicit ScriptedClient(ScriptedClientOptions options = {});
  ~ScriptedClient();

  engine::World& world() { return client_->world(); }
  lottamo::ClientContext& context() { return client_->context(); }
  // The store in memory; fails the test when the client keeps a real one (options.dataDir).
  engine::MemorySettingsStore& store();
  // The client's settings store, whichever kind.
  engine::SettingsStore& settingsStore() { return *context().store; }
  engine::ManualDeviceClock& clock() { return *clock_; }
  // The scripted transport; fails the test when the test brought its own.
  engine::ScriptedHttp& http();
  engine::FixedNetworkReachability& network() { return *reachability_; }
  // What would have sounded, in order.
  engine::NullAudioDevice& audio() { return *audio_; }
  // The live channel the client made last; fails the test when it made none.
  engine::ScriptedLiveChannel& channel();
  bool hasChannel() const { return !channels_.empty(); }
  // The identity providers in place of the browser sign-in; the test answers their sign-ins.
  engine::ScriptedIdentityProvider& facebook() { return *facebook_; }
  engine::ScriptedIdentityProvider& google() { return *google_; }
  const std::filesystem::path& dataFolder() const { return dataDir_; }
  // The desktop's programs and services as the client asked them: pages and mail links opened,
  // notifications shown, session timers, shares; and where shared pictures are saved.
  struct RecordingBrowser : engine::BrowserLauncher {
    bool open(const std::string& url) override {
      opened.push_back(url);
      return true;
    }
    bool openLocalFile(const std::filesystem::path& page) override {
      opened.push_back(fileUrl(page));
      return true;
    }
    std::vector<std::string> opened;
  };
  RecordingBrowser& browser() { return *browser_; }
  engine::RecordingNotifier& notifier() { return *notifier_; }
  engine::RecordingUserTimer& userTimer() { return *userTimer_; }
  engine::RecordingShareSheet& shareSheet() { return *shareSheet_; }
  // The adverts' service: nothing is ready until the test fills a placement.
  engine::ScriptedAdService& ads() { return *ads_; }
  std::filesystem::path picturesFolder() const { return folder_.path() / "pictures"; }

  // Scenes, by the production builders.
  void launch();                                 // the first scene, as the app at launch
  void loadMainScene(const std::string& shape);  // "4x3", "16x8" or "Lottamo"

  // The object at a name or path, active or not; fails the test when there is none.
  engine::GameObject& object(std::string_view path);
  template <typename T>
  T& component(std::string_view path) {
    auto* found = object(path).getComponent<T>();
    if (!found)
      throw std::logic_error(std::string("no such component on ") + std::string(path));
    return *found;
  }
  bool shown(std::string_view path);
  // Clicks the button at `path`, as a tap on it does; false when it did not react (hidden or not
  // interactable).
  bool tap(std::string_view path);
  // The text of the Text at `path`, plain (rich-text tags removed).
  std::string textOf(std::string_view path);

  // One frame of `seconds`, with the device clock moved as much.
  void frame(double seconds = 0);
  // Runs `work` after each frame, as a front end does its drawing (a test's screen capture).
  void afterEachFrame(std::function<void()> work) { afterFrame_.push_back(std::move(work)); }
  // Frames of 50 ms (or fewer for a short span) until `seconds` have passed.
  void advance(double seconds);

  // Wires.
  // Answers the oldest pending request and runs the frame that delivers the answer.
  void respond(const engine::HttpResponse& response);
  void respond(int status, const std::string& body);
  // The index of the last request whose URL contains `fragment`; fails the test when none does.
  std::size_t requestTo(std::string_view fragment) const;
  bool requested(std::string_view fragment) const;
  // Opens the live channel as the server would on connect.
  void openChannel(const std::string& socketId = "me");
  // Delivers a server event and runs the frame that dispatches it.
  void deliver(std::string_view event, const lottamo::Json& payload = nullptr);

  // Start-up shortcuts. Stores a guest session valid for a week, as a sign-in leaves it.
  void storeGuestSession(const std::string& name = "Guest Player", int coins = 500);
  // Launches with a stored guest session, answers the account request and opens the live
  // channel: the lobby is showing afterwards.
  void startSignedIn(int coins = 500, const std::string& socketId = "me");
  // The same with the session already in the store (a test may change it first).
  void resumeStoredSession(int coins = 500, const std::string& socketId = "me");

 private:
  ScriptedClientOptions options_;
  engine::TestFolder folder_;
  std::filesystem::path dataDir_;
  std::shared_ptr<engine::MemorySettingsStore> store_;
  std::shared_ptr<engine::ManualDeviceClock> clock_;
  std::shared_ptr<engine::FixedNetworkReachability> reachability_;
  std::shared_ptr<engine::ScriptedHttp> http_;
  std::shared_ptr<engine::NullAudioDevice> audio_ = std::make_shared<engine::NullAudioDevice>();
  std::vector<engine::ScriptedLiveChannel*> channels_;
  std::shared_ptr<RecordingBrowser> browser_ = std::make_shared<RecordingBrowser>();
  std::shared_ptr<engine::RecordingNotifier> notifier_;
  std::shared_ptr<engine::RecordingUserTimer> userTimer_;
  std::shared_ptr<engine::RecordingShareSheet> shareSheet_ =
      std::make_shared<engine::RecordingShareSheet>();
  std::shared_ptr<engine::ScriptedIdentityProvider> facebook_ =
      std::make_shared<engine::ScriptedIdentityProvider>("facebook");
  std::shared_ptr<engine::ScriptedIdentityProvider> google_ =
      std::make_shared<engine::ScriptedIdentityProvider>("google");
  std::vector<std::function<void()>> afterFrame_;
  std::shared_ptr<engine::ScriptedAdService> ads_;
  std::unique_ptr<lottamo::Client> client_;
};

}  // namespace testsupport
