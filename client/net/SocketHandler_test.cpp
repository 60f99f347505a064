#include "client/net/SocketHandler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/platform/ManualDeviceClock.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::ScriptedClient;

Json game(const std::string& id, const std::string& time) {
  return {{"scheduleid", id}, {"gamedateutc", "2024-05-01"}, {"gametime", time}, {"pattern", "0"}};
}

std::size_t emitsOf(ScriptedClient& c, std::string_view name) {
  const auto& emitted = c.channel().emitted();
  return std::count_if(emitted.begin(), emitted.end(), [&](auto& e) { return e.name == name; });
}

std::string firstClassicTile(ScriptedClient& c) {
  auto& tile = *c.component<GameLobbyUiManager>("MainCanvas").normalGame_cards[0];
  return tile.currentBingoGame ? tile.currentBingoGame->schedule_id : "";
}

// A guest with a stored session, launched up to the point where the live channel was made;
// `prepare` sets the stored player first.
struct LiveFixture : ::testing::Test {
  ScriptedClient c{{.settings = [](BuildSettings& s) {
    s.live_host = "127.0.0.1:8443";
    s.client_version = 7;
  }}};
  SocketHandler* handler = nullptr;

  void launchSignedIn(const std::function<void(engine::SettingsStore&)>& prepare = {}) {
    c.storeGuestSession();
    if (prepare)
      prepare(c.store());
    c.launch();
    c.advance(2.1);  // the network watch starts the client
    handler = &c.component<SocketHandler>("socket");
  }
};

TEST_F(LiveFixture, ConnectsOnceWithTheEncodedQueryAndSubscribesEveryEventInOrder) {
  auto device = std::make_shared<engine::DeviceInfo>("box", "Linux PC", "Linux 6.1", "1.0");
  device->setScreenSize(c.context().device->screenSize());
  c.context().device = device;
  launchSignedIn([](engine::SettingsStore& store) {
    store.setString("name", "Ann & Bob #1");
    store.setString("gameCacheId", "c9");
  });
  ASSERT_TRUE(c.hasChannel());
  EXPECT_EQ(c.channel().url(),
            "wss://127.0.0.1:8443/lottamo/socket.io/?EIO=4&transport=websocket"
            "&accesstoken=stored-token&gameCacheId=c9&sysinfo=%7B%22deviceName%22%3A%22box%22%2C"
            "%22deviceModel%22%3A%22Linux%20PC%22%2C%22os%22%3A%22Linux%206.1%22%2C%22appVersion%"
            "22%3A%221.0%22%7D&userId=guest-1%40bingo.test&name=Ann%20%26%20Bob%20%231"
            "&buildVersion=7&game_name=com.znqgames.lottamo");
  EXPECT_EQ(c.context().constants.socket_url, c.channel().url());
  for (auto& row : SocketHandler::eventTable()) {
    if (row.event == "open" || row.event == "error" || row.event == "close")
      continue;
    EXPECT_EQ(c.channel().handlerCount(row.event), 1u) << row.event;
  }
  EXPECT_EQ(SocketHandler::eventTable().size(), 37u);

  // A second sign-in in the same process (the main scene built again on the stored session)
  // reuses the connection and only says who the player is.
  c.channel().fireOpen();
  auto* first = &c.channel();
  c.loadMainScene("16x8");
  c.advance(2.5);  // the network watch starts the client
  EXPECT_EQ(&c.channel(), first);
  EXPECT_EQ(c.context().liveChannelsCreated, 1);
  // The new scene's broadcast topic subscribes on the connection it finds open.
  ASSERT_EQ(c.channel().emitted().size(), 2u);
  EXPECT_EQ(c.channel().emitted()[0].name, "numberofbingos");
  EXPECT_EQ(c.channel().emitted()[0].payload->dump(), R"({"idUser":"guest-1@bingo.test"})");
  EXPECT_EQ(c.channel().emitted()[1].name, "subscribe");
}

// A stale stored schedule shows nothing, so each load of it asks for the lists ("cachegames"),
// once per kind: the count of those emits counts the loads.
TEST_F(LiveFixture, OpenLoadsTheStoredScheduleOnceUntilAnErrorComesBetween) {
  launchSignedIn([](engine::SettingsStore& store) {
    const auto stale = Json::array({game("1", "09:00:00")}).dump();
    Prefs::write(store, Prefs::kNormalGamesString, stale);
    Prefs::write(store, Prefs::kRealprizeGamesString, stale);
  });
  auto loads = [&] {
    c.advance(0.2);
    return emitsOf(c, "cachegames") / 2;
  };
  c.channel().fireOpen();
  EXPECT_EQ(loads(), 1u);
  c.channel().fireClose();
  c.channel().fireOpen();
  EXPECT_EQ(loads(), 1u) << "open, close, open: once";
  c.channel().fireError();
  c.channel().fireOpen();
  EXPECT_EQ(loads(), 2u) << "open, error, open: twice";
}

TEST_F(LiveFixture, JoinsOnlyRunningGamesWithTheStoredPlayer) {
  launchSignedIn([](engine::SettingsStore& store) {
    store.setString("name", "Ann");
    store.setInt("gender", 1);
    store.setString("purchasedData", R"({"5#2024-05-01#10:00:00":2})");
  });
  c.openChannel();
  const std::string join5 =
      R"({"schid":"5","gamedate":"2024-05-01","username":"guest-1@bingo.test","name":"Ann",)"
      R"("gender":1,"ticketcount":2,"proPic":"GUEST_PRO_PIC_URL"})";

  // Every game of a running-games event is running, and each is joined.
  Json running = game("5", "10:00:00");
  running["campaignid"] = 0;
  c.deliver("WorkingGames",
            Json{{"data", Json::array({running})}, {"date", "2024-05-01 10:00:00"}});
  ASSERT_EQ(emitsOf(c, "join"), 1u);
  EXPECT_EQ(c.channel().emitted().back().payload->dump(), join5);

  // Of one running and two scheduled games only the running one is joined.
  c.channel().clearEmitted();
  handler->joinGames({BingoGame(game("4", "11:00:00"), false, 0, c.clock()),
                      BingoGame(game("5", "10:00:00"), true, 0, c.clock()),
                      BingoGame(game("6", "12:00:00"), false, 0, c.clock())});
  ASSERT_EQ(c.channel().emitted().size(), 1u);
  EXPECT_EQ(c.channel().emitted()[0].name, "join");
  EXPECT_EQ(c.channel().emitted()[0].payload->dump(), join5);
}

TEST_F(LiveFixture, EmitsBeforeSetUpAndWhileDisconnectedGoNowhere) {
  c.loadMainScene("16x8");
  c.component<SocketHandler>("socket").sendMessage("gameChat", Json::object());
  EXPECT_FALSE(c.hasChannel());

  launchSignedIn();
  const auto droppedBefore = c.channel().dropped();
  handler->sendMessage("gameChat", Json::object());
  EXPECT_TRUE(c.channel().emitted().empty());
  EXPECT_EQ(c.channel().dropped(), droppedBefore + 1);
}

TEST_F(LiveFixture, RoutesEventsToItsOwnHandlersAndTheFeaturesOnes) {
  c.startSignedIn(500, "s-0");
  ASSERT_TRUE(c.shown("GameLobby"));
  c.channel().deliver("joinreply", Json{{"socketid", "s-1"}, {"online", 3}});
  c.channel().deliver("gamestartNotification");
  c.channel().deliver(
      "CompleteGames",
      Json{{"gameList", Json::array({Json::array({game("11", "10:30:00")}), Json::array()})},
           {"gameCacheId", "c1"}});
  c.channel().deliver("Theme", Json::object());  // not handled yet: logged, harmless
  EXPECT_EQ(c.context().socket_id, "s-0");
  EXPECT_EQ(firstClassicTile(c), "");
  c.frame();  // dispatched by the handler's per-frame update
  EXPECT_EQ(c.context().socket_id, "s-1");
  EXPECT_EQ(c.textOf("MainCanvas/InGameToaster/Text"), "Ticket purchase about to close ");
  EXPECT_EQ(firstClassicTile(c), "11");

  // A reply without a socket id of text leaves the player's id: wins are recognised by it.
  for (const auto& reply : {Json::object(), Json{{"socketid", 5}}, Json{{"socketid", ""}}}) {
    c.channel().deliver("joinreply", reply);
    c.frame();
    EXPECT_EQ(c.context().socket_id, "s-1") << reply.dump();
  }
}

// The app's pause notices: going away saves the schedule; coming back restarts the next-game
// timers from the device clock, except for the notice the engine gives at launch.
TEST_F(LiveFixture, BackgroundSavesAndOnlyLaterReturnsRestartTheTimers) {
  c.startSignedIn();
  c.deliver(
      "CompleteGames",
      Json{{"gameList", Json::array({Json::array({game("11", "10:01:00"), game("12", "11:00:00")}),
                                     Json::array()})},
           {"gameCacheId", "c1"}});
  c.advance(0.1);
  ASSERT_EQ(firstClassicTile(c), "11");

  // Two minutes pass on the device while the app does not run: game 11 has started.
  c.clock().advance(120s);
  c.world().notifyPause(false);  // the notice at launch
  c.frame();
  EXPECT_EQ(firstClassicTile(c), "11") << "the first return restarts nothing";

  auto& store = c.store();
  Prefs::write(store, Prefs::kNormalGamesString, "");
  c.world().notifyPause(true);
  EXPECT_NE(Prefs::read(store, Prefs::kNormalGamesString).find("\"11\""), std::string::npos)
      << "going away saves the schedule";
  c.world().notifyPause(false);
  c.frame();
  EXPECT_EQ(firstClassicTile(c), "12") << "a later return restarts the timers";

  Prefs::write(store, Prefs::kNormalGamesString, "");
  c.world().notifyQuit();
  EXPECT_NE(Prefs::read(store, Prefs::kNormalGamesString).find("\"12\""), std::string::npos)
      << "quitting saves the schedule";
}

TEST_F(LiveFixture, EachSetUpStartsTheAvailabilityDiagnostic) {
  c.loadMainScene("16x8");
  EXPECT_FALSE(c.component<SocketHandler>("socket").IsInvoking("isSocketObjectAvailable"));
  launchSignedIn();
  EXPECT_TRUE(handler->IsInvoking("isSocketObjectAvailable"));
}

}  // namespace
}  // namespace lottamo

namespace lottamo {
namespace {

// A lost live channel is told while it reconnects, after a moment's grace, and the notice goes
// when the channel is back; connecting at start, and a blip shorter than the grace, tell nothing.
TEST_F(LiveFixture, ALostChannelIsToldWhileItReconnects) {
  launchSignedIn();
  const char* notice = "ReconnectingNotice";
  c.channel().fireClose();  // never open yet: still connecting
  c.advance(2);
  EXPECT_FALSE(c.shown(notice));
  c.channel().fireOpen();
  c.advance(0.1);

  c.channel().fireClose();
  c.advance(SocketHandler::kReconnectingGraceSeconds / 2);
  c.channel().fireOpen();
  c.advance(2);
  EXPECT_FALSE(c.shown(notice)) << "a blip";

  c.channel().fireError();
  c.advance(SocketHandler::kReconnectingGraceSeconds + 0.1);
  EXPECT_TRUE(c.shown(notice));
  c.channel().fireClose();
  c.advance(3);
  EXPECT_TRUE(c.shown(notice));
  c.channel().fireOpen();
  c.advance(0.1);
  EXPECT_FALSE(c.shown(notice));
}

}  // namespace
}  // namespace lottamo
