#pragma once
// A real client for integration tests: real HTTPS and live channel, its own data folder, and a
// pump that runs its frames in real time until a condition holds (a watchdog fails the test).
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/session/Client.h"

namespace testsupport {

class TestClient {
 public:
  // With `dataFolder` empty a fresh one is made and removed afterwards.
  explicit TestClient(lottamo::BuildSettings settings, std::filesystem::path dataFolder = {});
  // Every HTTP request ends within `requestDeadline` (30 s in the app), so a stalled or
  // trickling answer is given up in a test's time.
  TestClient(lottamo::BuildSettings settings, std::filesystem::path dataFolder,
             std::chrono::milliseconds requestDeadline);
  ~TestClient();

  lottamo::Client& client() { return *client_; }
  engine::World& world() { return client_->world(); }
  lottamo::ClientContext& context() { return client_->context(); }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  // Loads the first scene as the app does at launch; the client then starts by itself.
  void launch();
  // The scene object at `path`, active or not; null when there is none.
  engine::GameObject* object(std::string_view path) { return world().findAny(path); }
  bool isShown(std::string_view path) {
    auto* o = world().findAny(path);
    return o && o->activeInHierarchy();
  }
  // The plain text of the Text at `path` while it shows, else "".
  std::string textOf(std::string_view path);
  // Taps the active button at `path` as a player does; false when there is none.
  bool tap(std::string_view path);
  // The path of the lobby's classic tile that shows the game `scheduleId`; "" when none does.
  std::string classicTileOf(const std::string& scheduleId);
  // From the lobby: the game's tile, its first dealt ticket and BUY, as a player does; true once
  // the ticket shows as bought (false, and a test failure, when a step does not come in time).
  bool buyFirstTicketOf(const std::string& scheduleId);
  // The game page's call counter; 0 when it shows no number.
  int calledCount();
  // How many of the numbers 1-75 the game page's board shows as called.
  int litBoardCells();
  // From the sign-in choice to the lobby of a new guest; false (and a test failure) when that
  // does not happen in time.
  bool signInAsGuest();

  // Runs frames of about 1/60 s until `done` or the deadline; false (and a test failure) on
  // time-out.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(30),
                const char* what = "condition");
  // Runs frames for a span of real time.
  void runFor(std::chrono::milliseconds span);

 private:
  std::filesystem::path dataFolder_;
  bool ownsFolder_ = false;
  std::unique_ptr<lottamo::Client> client_;
};

}  // namespace testsupport
