// The client's two wires against the local game server, in the product's main scene: REST over
// verified HTTPS and the live channel over a verified TLS WebSocket, with real payloads.
#include <gtest/gtest.h>

#include "client/game/GameLiveEvents.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/net/WebService.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::TestClient;

bool anyClassicTileBound(TestClient& c) {
  auto* tile = c.object("MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0");
  auto* item = tile ? tile->getComponent<NormalPrizeItem>() : nullptr;
  return item && item->currentBingoGame;
}

TEST(ServerLink, AGuestRegistersOpensTheLiveChannelAndJoinsARunningGame) {
  testsupport::LocalServer server;
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  auto& store = *c.context().store;
  const auto token = Prefs::read(store, Prefs::kAccessToken);
  ASSERT_FALSE(token.empty());

  // The account endpoint answers the bearer token the client stored.
  auto& web = *c.object("WebServices")->getComponent<WebService>();
  std::optional<std::string> account;
  web.StartCoroutine(
      web.executeWebserviceUserDetails("", [&](const std::string& r) { account = r; }));
  ASSERT_TRUE(c.runUntil([&] { return account.has_value(); }, 20s, "the account"));
  EXPECT_EQ(jsonread::text(Json::parse(*account, nullptr, false), "email"),
            Prefs::read(store, Prefs::kUseremail));

  // The channel opens with the token: the schedule reaches the tiles and the connection's id
  // arrives.
  ASSERT_TRUE(c.runUntil([&] { return anyClassicTileBound(c); }, 20s, "the schedule on the tiles"));
  ASSERT_TRUE(c.runUntil([&] { return !c.context().socket_id.empty(); }, 20s, "the join reply"));

  // A game that starts is joined, so its calls reach this client.
  auto added = Json::parse(server.control("games", R"({"kind":0,"in_seconds":1})"), nullptr, false);
  const auto gameId = jsonread::text(added, "scheduleid") + jsonread::text(added, "gamedateutc");
  auto& live = *c.object("socket")->getComponent<GameLiveEvents>();
  EXPECT_TRUE(
      c.runUntil([&] { return live.gamesBingoCalls.count(gameId) > 0; }, 30s, "the game's calls"));
}

TEST(ServerLink, ABadTokenNeverOpensTheChannelAndABadKeyIsRefused) {
  testsupport::LocalServer server;
  {
    // A stored session whose token the server does not know.
    TestClient c(server.clientSettings());
    auto& store = *c.context().store;
    Prefs::setTypeUser(store, "GUEST");
    Prefs::setAccessToken(store, "not-a-token");
    Prefs::setExpiryTime(store, localNow(*c.context().clock) + std::chrono::hours(24));
    c.launch();
    c.runFor(4000ms);
    EXPECT_TRUE(c.context().socket_id.empty());
    EXPECT_FALSE(anyClassicTileBound(c));
    EXPECT_FALSE(c.isShown("GameLobby"));
  }
  {
    auto settings = server.clientSettings();
    settings.app_key = std::string(40, 'x');
    TestClient c(settings);
    c.launch();
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the sign-in choice"));
    ASSERT_TRUE(c.tap("GuestButton"));
    c.runFor(1500ms);
    EXPECT_TRUE(c.isShown("LoginChoice"));
    EXPECT_FALSE(c.isShown("GameLobby"));
    EXPECT_EQ(Prefs::read(*c.context().store, Prefs::kAccessToken), "");
  }
}

TEST(ServerLink, AClientThatDoesNotTrustTheServersCaGetsNoAccount) {
  testsupport::LocalServer server;
  auto settings = server.clientSettings();
  settings.ca_file.clear();  // the system store does not know the local CA
  TestClient c(settings);
  c.launch();
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the sign-in choice"));
  ASSERT_TRUE(c.tap("GuestButton"));
  c.runFor(1500ms);
  EXPECT_TRUE(c.isShown("LoginChoice"));
  EXPECT_EQ(Prefs::read(*c.context().store, Prefs::kAccessToken), "");
}

}  // namespace
}  // namespace lottamo
