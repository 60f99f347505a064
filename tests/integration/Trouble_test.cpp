// Trouble as a player meets it, against the local game server: the server stopped in the middle
// of a game and started again (the page says the live channel is reconnecting while it is away,
// then goes on with the game and, by its end, has seen every number the server called), and a
// server that is down when the client starts (a notice whose retry signs in once it is back).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/TestFolder.h"
#include "engine/ui/Text.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::TestClient;

int calls(TestClient& c) {
  return c.calledCount();
}

TEST(Trouble, AServerStoppedMidGameIsShownAndThePageGoesOnWithEveryCall) {
  testsupport::LocalServer server("fast", {"--bots", "0"});
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());

  // A game of its own in twenty seconds, for which the player buys a ticket.
  auto game = nlohmann::json::parse(
      server.control("games", R"({"kind":0,"in_seconds":20,"bots":0,"call_interval_ms":300})"));
  const std::string id = std::to_string(game.at("scheduleid").get<int>());
  ASSERT_TRUE(c.buyFirstTicketOf(id));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GamePage") && calls(c) >= 8; }, 40s,
                         "the first calls on the game page"));

  server.stop();
  const int before = calls(c);
  c.runFor(3s);
  EXPECT_EQ(calls(c), before);
  EXPECT_TRUE(c.isShown("ReconnectingNotice"));

  server.restart();
  ASSERT_TRUE(c.runUntil([&] { return calls(c) > before; }, 30s, "calls after the restart"));
  EXPECT_FALSE(c.isShown("ReconnectingNotice"));
  ASSERT_TRUE(c.runUntil([&] { return calls(c) == 75; }, 60s, "the 75th call"));
  EXPECT_EQ(c.litBoardCells(), 75);

  // Nobody claimed: the game ends on the page, and the player goes back to the lobby.
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GameOverPanel"); }, 40s, "the game's end"));
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/GameOverPanel/LobbyButton"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GameLobby") && !c.isShown("GamePage"); }, 10s,
                         "the lobby"));
}

constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";

// The account bar's coins, shown or not.
std::string coins(TestClient& c) {
  auto* o = c.object(kCoins);
  auto* t = o ? o->getComponent<engine::Text>() : nullptr;
  return t ? t->plain() : "";
}

// A server away longer than it resumes games after closes the game and pays its tickets back:
// the page ends with the game-over panel and the lobby shows the coins returned.
TEST(Trouble, AGameTheServerClosedWhileAwayEndsOnThePageAndItsTicketIsPaidBack) {
  engine::TestFolder folder;
  const auto settings = folder.path() / "settings.json";
  std::ofstream(settings) << R"({"resume_within_seconds": 2})";
  testsupport::LocalServer server("fast", {"--bots", "0", "--settings", settings.string()});
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  const std::string before = coins(c);

  auto game = nlohmann::json::parse(
      server.control("games", R"({"kind":0,"in_seconds":20,"bots":0,"call_interval_ms":300})"));
  const std::string id = std::to_string(game.at("scheduleid").get<int>());
  ASSERT_TRUE(c.buyFirstTicketOf(id));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GamePage") && calls(c) >= 3; }, 40s,
                         "the first calls on the game page"));
  ASSERT_NE(coins(c), before) << "the ticket was paid for";

  server.stop();
  c.runFor(4s);
  server.restart();
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GameOverPanel"); }, 40s, "the game's end"));
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/GameOverPanel/LobbyButton"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GameLobby") && coins(c) == before; }, 20s,
                         "the coins paid back"));
}

constexpr const char* kNotice = "MainCanvas/SignInNotice";
constexpr const char* kRetry = "MainCanvas/SignInNotice/Card/RetryButton";

// The notice is up and its retry, while the server is still away, brings it back.
void expectNoticeWhileAway(TestClient& c) {
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(kNotice); }, 30s, "the sign-in notice"));
  EXPECT_FALSE(c.isShown("GameLobby"));
  ASSERT_TRUE(c.tap(kRetry));
  EXPECT_FALSE(c.isShown(kNotice)) << "the retry asks again";
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(kNotice); }, 30s, "the notice after a retry"));
}

bool inLobby(TestClient& c, const std::string& name) {
  return c.isShown("GameLobby") && !c.isShown(kNotice) &&
         c.textOf("MainCanvas/GameLobby/AccountBar/UserName") == name;
}

TEST(Trouble, AServerDownAtStartIsToldAndTheRetrySignsInOnceItIsBack) {
  testsupport::LocalServer server("fast", {"--bots", "0"});
  engine::TestFolder returning;
  std::string name;
  {
    TestClient first(server.clientSettings(), returning.path());
    first.launch();
    ASSERT_TRUE(first.signInAsGuest());
    name = first.textOf("MainCanvas/GameLobby/AccountBar/UserName");
  }
  server.stop();

  // A returning player: the stored session's account cannot be fetched.
  TestClient back(server.clientSettings(), returning.path());
  back.launch();
  expectNoticeWhileAway(back);

  // A new player: the guest tap's registration gets no answer.
  TestClient fresh(server.clientSettings());
  fresh.launch();
  ASSERT_TRUE(fresh.runUntil([&] { return fresh.isShown("GuestButton"); }, 30s, "the choice"));
  ASSERT_TRUE(fresh.tap("GuestButton"));
  expectNoticeWhileAway(fresh);

  server.restart();
  ASSERT_TRUE(back.tap(kRetry));
  ASSERT_TRUE(back.runUntil([&] { return inLobby(back, name); }, 30s, "the player's lobby"));
  ASSERT_TRUE(fresh.tap(kRetry));
  ASSERT_TRUE(fresh.runUntil(
      [&] {
        const auto guest = fresh.textOf("MainCanvas/GameLobby/AccountBar/UserName");
        return guest.rfind("Guest", 0) == 0 && guest != name && inLobby(fresh, guest);
      },
      30s, "the new guest's lobby"));
  // Both go on to the day's games once the live channel is up.
  for (auto* c : {&back, &fresh})
    ASSERT_TRUE(c->runUntil(
        [&] { return c->isShown("MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0"); }, 30s,
        "the day's games"));
}

}  // namespace
}  // namespace lottamo
