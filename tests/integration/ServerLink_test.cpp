// The client's two wires against the local game server: REST over verified HTTPS and the live
// channel over a verified TLS WebSocket, with real payloads.
#include <gtest/gtest.h>

#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/records/BingoGame.h"
#include "client/records/Prefs.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

struct Caller : engine::Component {};

struct CacheSpy : GameScheduleHooks {
  int loads = 0;
  void initializeGamesCache() override { ++loads; }
  void saveGamesCache() override {}
  void startNextGameNormal() override {}
  void startNextGameRealprize() override {}
  void refreshGamesImproved(int) override {}
};

// The objects the server link lives on, in a client's world.
struct Wires {
  WebService* web;
  SocketHandler* socket;
  Caller* caller;
  explicit Wires(engine::World& world) {
    web = &world.createObject("WebServices").addComponent<WebService>();
    socket = &world.createObject("socket").addComponent<SocketHandler>();
    caller = &world.createObject("Caller").addComponent<Caller>();
  }
};

std::string registerGuest(testsupport::TestClient& client, Wires& wires) {
  std::optional<std::string> result;
  WebForm form{{"id", "2"}, {"secret", client.context().settings.app_key}};
  wires.caller->StartCoroutine(wires.web->executeWebservice(
      wires.web->services().GUEST_LOGIN_URL, form, [&](const std::string& r) { result = r; }));
  client.runUntil([&] { return result.has_value(); }, std::chrono::seconds(20), "registration");
  return result.value_or("");
}

TEST(ServerLink, AGuestRegistersOpensTheLiveChannelAndJoinsARunningGame) {
  testsupport::LocalServer server;
  CacheSpy cache;  // outlives the client, whose quit notice reaches it
  testsupport::TestClient client(server.clientSettings());
  Wires wires(client.world());
  wires.socket->schedule = &cache;

  auto reply = Json::parse(registerGuest(client, wires), nullptr, false);
  ASSERT_TRUE(reply.is_object());
  auto token = jsonread::text(reply, "token");
  ASSERT_FALSE(token.empty());
  client.context().store->setString("accessToken", token);
  client.context().store->setString("username", jsonread::text(reply, "email"));

  // The account endpoint answers with the bearer token the client sends.
  std::optional<std::string> account;
  wires.caller->StartCoroutine(
      wires.web->executeWebserviceUserDetails("", [&](const std::string& r) { account = r; }));
  ASSERT_TRUE(
      client.runUntil([&] { return account.has_value(); }, std::chrono::seconds(20), "account"));
  EXPECT_EQ(jsonread::text(Json::parse(*account), "email"), jsonread::text(reply, "email"));

  int completeGames = 0;
  std::vector<BingoGame> running;
  wires.socket->setEventHandler("CompleteGames", [&](const Json& p) {
    if (p.contains("gameList"))
      ++completeGames;
  });
  wires.socket->setEventHandler("WorkingGames", [&](const Json& p) {
    running.clear();
    for (auto& g : p.value("data", Json::array()))
      running.emplace_back(g, true, 0, *client.context().clock);
    wires.socket->joinGames(running);
  });
  wires.socket->initialize_socket(token);
  ASSERT_TRUE(client.runUntil([&] { return cache.loads == 1 && completeGames > 0; },
                              std::chrono::seconds(20), "open and the schedule"));
  ASSERT_TRUE(client.runUntil([&] { return !running.empty(); }, std::chrono::seconds(40),
                              "a running game"));
  ASSERT_TRUE(client.runUntil([&] { return !client.context().socket_id.empty(); },
                              std::chrono::seconds(20), "the join reply"));
  EXPECT_EQ(cache.loads, 1);
}

TEST(ServerLink, ABadTokenNeverOpensTheChannelAndABadKeyIsRefused) {
  testsupport::LocalServer server;
  auto settings = server.clientSettings();
  settings.app_key = std::string(40, 'x');
  CacheSpy cache;
  testsupport::TestClient client(settings);
  Wires wires(client.world());
  EXPECT_EQ(registerGuest(client, wires), "error");

  wires.socket->schedule = &cache;
  wires.socket->initialize_socket("not-a-token");
  client.runFor(std::chrono::milliseconds(1500));
  EXPECT_EQ(cache.loads, 0);
}

TEST(ServerLink, AClientThatDoesNotTrustTheServersCaSendsNothing) {
  testsupport::LocalServer server;
  auto settings = server.clientSettings();
  settings.ca_file.clear();  // the system store does not know the local CA
  testsupport::TestClient client(settings);
  Wires wires(client.world());
  EXPECT_EQ(registerGuest(client, wires), "error");
}

}  // namespace
}  // namespace lottamo
