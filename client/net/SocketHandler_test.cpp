#include "client/net/SocketHandler.h"

#include <gtest/gtest.h>

#include "client/session/ClientContext.h"
#include "engine/net/live/ScriptedLiveChannel.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemorySettingsStore.h"

namespace lottamo {
namespace {

struct ScheduleSpy : GameScheduleHooks {
  std::vector<std::string> calls;
  void initializeGamesCache() override { calls.push_back("initializeGamesCache"); }
  void saveGamesCache() override { calls.push_back("saveGamesCache"); }
  void startNextGameNormal() override { calls.push_back("startNextGameNormal"); }
  void startNextGameRealprize() override { calls.push_back("startNextGameRealprize"); }
  void refreshGamesImproved(int t) override {
    calls.push_back("refreshGamesImproved " + std::to_string(t));
  }
};

struct LiveFixture : ::testing::Test {
  engine::World world;
  std::shared_ptr<engine::MemorySettingsStore> store =
      std::make_shared<engine::MemorySettingsStore>();
  std::shared_ptr<ClientContext> ctx = std::make_shared<ClientContext>();
  std::vector<engine::ScriptedLiveChannel*> made;
  SocketHandler* handler = nullptr;
  ScheduleSpy schedule;

  void SetUp() override {
    ctx->settings.live_host = "127.0.0.1:8443";
    ctx->settings.client_version = 7;
    ctx->store = store;
    ctx->log = std::make_shared<engine::Log>(engine::LogOptions{.toStderr = false});
    ctx->device = std::make_shared<engine::DeviceInfo>("box", "Linux PC", "Linux 6.1", "1.0");
    ctx->makeLiveChannel = [this] {
      auto channel = std::make_unique<engine::ScriptedLiveChannel>();
      made.push_back(channel.get());
      return channel;
    };
    world.services().set(ctx);
    handler = &world.createObject("socket").addComponent<SocketHandler>();
    handler->schedule = &schedule;
  }
  engine::ScriptedLiveChannel& channel() { return *made.at(0); }
  BingoGame game(const std::string& id, bool running) {
    Json j = {{"scheduleid", id},
              {"gamedateutc", "2020-01-05"},
              {"gametime", "10:00:00"},
              {"pattern", "0"}};
    return BingoGame(j, running, 0, clock);
  }
  struct UtcClock : engine::DeviceClock {
    TimePoint utcNow() const override { return {}; }
    std::chrono::seconds localOffset(TimePoint) const override { return std::chrono::seconds(0); }
  } clock;
};

TEST_F(LiveFixture, ConnectsOnceWithTheEncodedQueryAndSubscribesEveryEventInOrder) {
  store->setString("useremail", "guest_1");
  store->setString("name", "Ann & Bob #1");
  store->setString("gameCacheId", "c9");
  handler->initialize_socket("t0k");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(channel().url(),
            "wss://127.0.0.1:8443/lottamo/socket.io/?EIO=4&transport=websocket&accesstoken=t0k"
            "&gameCacheId=c9&sysinfo=%7B%22deviceName%22%3A%22box%22%2C%22deviceModel%22%3A%"
            "22Linux%20PC%22%2C"
            "%22os%22%3A%22Linux%206.1%22%2C%22appVersion%22%3A%221.0%22%7D&userId=guest_1"
            "&name=Ann%20%26%20Bob%20%231&buildVersion=7&game_name=com.znqgames.lottamo");
  EXPECT_EQ(ctx->constants.socket_url, channel().url());
  for (auto& row : SocketHandler::eventTable()) {
    if (row.event == "open" || row.event == "error" || row.event == "close")
      continue;
    EXPECT_EQ(channel().handlerCount(row.event), 1u) << row.event;
  }
  EXPECT_EQ(SocketHandler::eventTable().size(), 36u);

  // A second sign-in in the same process reuses the connection and only says who it is.
  store->setString("useremail", "guest_2");
  channel().fireOpen();
  handler->initialize_socket("t1");
  EXPECT_EQ(made.size(), 1u);
  ASSERT_EQ(channel().emitted().size(), 1u);
  EXPECT_EQ(channel().emitted()[0].name, "numberofbingos");
  EXPECT_EQ(channel().emitted()[0].payload->dump(), "{\"idUser\":\"guest_2\"}");
}

TEST_F(LiveFixture, OpenLoadsTheCacheOnceUntilAnErrorComesBetween) {
  handler->initialize_socket("t");
  auto opens = [&] {
    world.tick(0.016);
    return std::count(schedule.calls.begin(), schedule.calls.end(), "initializeGamesCache");
  };
  channel().fireOpen();
  EXPECT_EQ(opens(), 1);
  channel().fireClose();
  channel().fireOpen();
  EXPECT_EQ(opens(), 1);  // open, close, open: once
  channel().fireError();
  channel().fireOpen();
  EXPECT_EQ(opens(), 2);  // open, error, open: twice
}

TEST_F(LiveFixture, JoinsOnlyRunningGamesWithTheStoredPlayer) {
  store->setString("username", "guest_1");
  store->setString("name", "Ann");
  store->setInt("gender", 1);
  store->setString("purchasedData", "{\"5#2020-01-05#10:00:00\":2}");
  handler->initialize_socket("t");
  channel().fireOpen();
  handler->joinGames({game("4", false), game("5", true), game("6", false)});
  ASSERT_EQ(channel().emitted().size(), 1u);
  EXPECT_EQ(channel().emitted()[0].name, "join");
  EXPECT_EQ(
      channel().emitted()[0].payload->dump(),
      "{\"schid\":\"5\",\"gamedate\":\"2020-01-05\",\"username\":\"guest_1\",\"name\":\"Ann\","
      "\"gender\":1,\"ticketcount\":2,\"proPic\":\"GUEST_PRO_PIC_URL\"}");
}

TEST_F(LiveFixture, EmitsBeforeSetUpAndWhileDisconnectedGoNowhere) {
  handler->sendMessage("gameChat", Json::object());
  EXPECT_TRUE(made.empty());
  handler->initialize_socket("t");
  handler->sendMessage("gameChat", Json::object());
  EXPECT_TRUE(channel().emitted().empty());
  EXPECT_EQ(channel().dropped(), 1u);
}

TEST_F(LiveFixture, RoutesEventsToOwnAndRegisteredHandlers) {
  std::vector<std::string> toasts;
  handler->showInGameToaster = [&](const std::string& t) { toasts.push_back(t); };
  std::vector<std::string> seen;
  handler->setEventHandler("WorkingGames", [&](const Json& p) { seen.push_back(p.dump()); });
  handler->initialize_socket("t");
  channel().deliver("joinreply", Json{{"socketid", "s-1"}, {"online", 3}});
  channel().deliver("gamestartNotification");
  channel().deliver("WorkingGames", Json{{"date", "x"}});
  channel().deliver("Theme", Json::object());  // not handled yet: logged, harmless
  EXPECT_TRUE(seen.empty());
  world.tick(0.016);  // dispatched by the handler's per-frame update
  EXPECT_EQ(ctx->socket_id, "s-1");
  EXPECT_EQ(toasts, std::vector<std::string>{"Ticket purchase about to close "});
  EXPECT_EQ(seen, std::vector<std::string>{"{\"date\":\"x\"}"});
}

TEST_F(LiveFixture, BackgroundSavesAndOnlyLaterReturnsRestartTheTimers) {
  world.notifyPause(false);  // the notice the engine gives at launch
  EXPECT_TRUE(schedule.calls.empty());
  world.notifyPause(true);
  world.notifyPause(false);
  EXPECT_EQ(schedule.calls, (std::vector<std::string>{
                                "saveGamesCache", "startNextGameNormal", "startNextGameRealprize",
                                "refreshGamesImproved 0", "refreshGamesImproved 1"}));
  schedule.calls.clear();
  world.notifyQuit();
  EXPECT_EQ(schedule.calls, std::vector<std::string>{"saveGamesCache"});
}

TEST_F(LiveFixture, EachSetUpStartsTheAvailabilityDiagnostic) {
  handler->initialize_socket("t");
  EXPECT_TRUE(handler->IsInvoking("isSocketObjectAvailable"));
}

}  // namespace
}  // namespace lottamo
