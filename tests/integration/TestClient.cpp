/*
 * Drives a real client inside the test process, as a player would. The constructors build it over
 * a data folder, launch() loads its first scene, and from then on runUntil() ticks its world in
 * real time on the calling thread. Lookups, taps and text reads go by scene path and act at once,
 * so the longer helpers, such as signInAsGuest() and buyFirstTicketOf(), alternate taps with
 * waits. Those helpers need launch() to have come first.
 */
#include "tests/integration/TestClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "client/lobby/NormalPrizeItem.h"
#include "client/scenes/Scenes.h"
#include "engine/net/http/CurlHttpClient.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"
#include "tests/integration/LocalServer.h"

namespace testsupport {

// A deadline of zero leaves the client's own HTTP set-up in place.
TestClient::TestClient(lottamo::BuildSettings settings, std::filesystem::path dataFolder)
    : TestClient(std::move(settings), std::move(dataFolder), std::chrono::milliseconds(0)) {}

TestClient::TestClient(lottamo::BuildSettings settings, std::filesystem::path dataFolder,
                       std::chrono::milliseconds requestDeadline)
    : dataFolder_(std::move(dataFolder)) {
  if (dataFolder_.empty()) {
    // The client gets a subfolder, so the destructor removes the parent to take the whole
    // temporary folder away.
    dataFolder_ = makeTempFolder("lottamo-client") / "data";
    ownsFolder_ = true;
  }
  lottamo::ClientSetup setup;
  // Must stay ahead of the move of `settings` below, which would leave these fields empty.
  if (requestDeadline.count() > 0) {
    engine::CurlHttpOptions http;
    http.caFile = settings.ca_file;
    http.allowPlainHttp = settings.allow_plain_http;
    http.deadline = requestDeadline;
    // Captures the options by value because the factory is kept in the set-up beyond this block.
    setup.makeHttp = [http](engine::MainThreadQueue& queue) {
      return std::make_shared<engine::CurlHttpClient>(queue, http);
    };
  }
  setup.settings = std::move(settings);
  setup.dataDir = dataFolder_;
  setup.logToStderr = false;
  client_ = std::make_unique<lottamo::Client>(std::move(setup));
}

TestClient::~TestClient() {
  // The client goes first, since it may still write to its folder while it closes.
  client_.reset();
  if (ownsFolder_) {
    // With an error code the removal reports failure instead of throwing, which would end the
    // process from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_.parent_path(), ignored);
  }
}

void TestClient::launch() {
  lottamo::registerScenes(world());
  world().loadSceneNow(lottamo::kFirstScene);
  world().notifyPause(false);
}

std::string TestClient::textOf(std::string_view path) {
  auto* o = object(path);
  auto* text = o ? o->getComponent<engine::Text>() : nullptr;
  // Hidden text reads as "", so a wait for some text also waits until it shows.
  return text && o->activeInHierarchy() ? text->plain() : std::string();
}

bool TestClient::tap(std::string_view path) {
  return engine::tapByName(world(), path);
}

std::string TestClient::classicTileOf(const std::string& scheduleId) {
  for (int i = 0; i < 10; ++i) {
    const auto path = "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile" + std::to_string(i);
    auto* tile = object(path);
    auto* item = tile ? tile->getComponent<lottamo::NormalPrizeItem>() : nullptr;
    if (item && item->currentBingoGame && item->currentBingoGame->schedule_id == scheduleId)
      return path;
  }
  return "";
}

bool TestClient::buyFirstTicketOf(const std::string& scheduleId) {
  using namespace std::chrono_literals;
  std::string tile;
  // The path is kept by the very poll that finds it, and no frame runs before the tap, so the tile
  // still shows this game.
  if (!runUntil([&] { return !(tile = classicTileOf(scheduleId)).empty(); }, 20s,
                "the game's tile") ||
      !tap(tile))
    return false;
  const std::string card = "MainCanvas/TicketPage/Cards/TicketCard0";
  if (!runUntil([&] { return isShown(card); }, 20s, "the dealt tickets") || !tap(card) ||
      !tap("MainCanvas/TicketPage/BuyButton"))
    return false;
  return runUntil([&] { return isShown(card + "/Bought"); }, 20s, "the purchase");
}

int TestClient::calledCount() {
  auto* o = object("MainCanvas/GamePage/TopBar/CallCounter");
  auto* text = o ? o->getComponent<engine::Text>() : nullptr;
  // Text that does not start with a number gives 0.
  return text ? std::atoi(text->plain().c_str()) : 0;
}

int TestClient::litBoardCells() {
  int lit = 0;
  for (int n = 1; n <= 75; ++n) {
    auto* o = object("MainCanvas/GamePage/Board/N" + std::to_string(n));
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    // A called number is one drawn fully opaque.
    lit += text && text->color.a == 255;
  }
  return lit;
}

bool TestClient::signInAsGuest() {
  using namespace std::chrono_literals;
  if (!runUntil([&] { return isShown("GuestButton"); }, 20s, "the sign-in choice"))
    return false;
  EXPECT_TRUE(tap("GuestButton"));
  return runUntil(
      [&] { return textOf("MainCanvas/GameLobby/AccountBar/UserName").rfind("Guest", 0) == 0; },
      20s, "the guest's lobby");
}

bool TestClient::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                          const char* what) {
  using clock = std::chrono::steady_clock;
  auto deadline = clock::now() + timeout;
  auto last = clock::now();
  // Tested before the first frame, so a condition that already holds costs no tick.
  while (!done()) {
    if (clock::now() > deadline) {
      ADD_FAILURE() << "timed out waiting for " << what;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    auto now = clock::now();
    // The step is the measured time, so a slow frame does not make the game lag behind the clock.
    world().tick(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return true;
}

void TestClient::runFor(std::chrono::milliseconds span) {
  auto end = std::chrono::steady_clock::now() + span;
  // The five spare seconds keep the watchdog from firing before the span is over.
  runUntil([&] { return std::chrono::steady_clock::now() >= end; }, span + std::chrono::seconds(5));
}

}  // namespace testsupport
