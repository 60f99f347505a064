#include <gtest/gtest.h>

#include <chrono>

#include "client/game/GamePageTicketUiManager.h"
#include "client/net/SocketHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Prefs.h"
#include "client/scenes/Scenes.h"
#include "client/session/Client.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/net/live/ScriptedLiveChannel.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;

// The main scene with a running classic game entered, its one stored card showing numbers
// 1-5 down its first column, and the live channel open.
struct GameScene : ::testing::Test {
  engine::TestFolder folder;
  std::shared_ptr<engine::MemorySettingsStore> store =
      std::make_shared<engine::MemorySettingsStore>();
  std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(
      engine::DeviceClock::TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 6 / 1}} + 9h);
  engine::ScriptedLiveChannel* channel = nullptr;
  Client client{ClientSetup{.settings = {},
                            .dataDir = folder.path() / "data",
                            .assetsDir = {},
                            .screen = {1280, 720},
                            .logToStderr = false,
                            .store = store,
                            .clock = clock,
                            .http = {},
                            .makeLiveChannel =
                                [this] {
                                  auto made = std::make_unique<engine::ScriptedLiveChannel>();
                                  channel = made.get();
                                  return made;
                                },
                            .reachability = std::make_shared<engine::FixedNetworkReachability>()}};
  std::shared_ptr<engine::ScriptedHttp> http =
      std::make_shared<engine::ScriptedHttp>(client.world().mainThread());

  engine::World& world() { return client.world(); }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 20 + 0.5); ++i)
      world().tick(0.05);
  }
  bool shown(const char* path) {
    auto* object = world().findAny(path);
    return object && object->activeInHierarchy();
  }
  std::string text(const char* path) {
    return world().findAny(path)->getComponent<engine::Text>()->text;
  }
  Json calls(const std::string& numbers) {
    return {{"randomcall",
             {{"randomCalls", numbers},
              {"scheduleId", 12},
              {"gameDate", "2024-06-01"},
              {"campaignId", 0}}}};
  }

  void SetUp() override {
    client.context().http = http;
    client.context().socket_id = "me";
    registerScenes(world());
    world().loadSceneNow("Lottamo");
    seconds(0.1);
    world().findAny("socket")->getComponent<SocketHandler>()->initialize_socket("tok");
    ASSERT_NE(channel, nullptr);
    channel->fireOpen();
    std::string numbers;
    for (int p = 0; p < 25; ++p) {
      const int n = p % 5 == 0 ? p / 5 + 1 : 15 * (p % 5) + p / 5 + 1;
      numbers += (p ? "," : "");
      numbers += p == 12 ? "00" : n <= 9 ? "0" : "";
      if (p != 12)
        numbers += std::to_string(n);
    }
    const std::string key = "12#2024-06-01#08:59:00";
    Prefs::write(*store, Prefs::kSavedTickets, Json{{key, {{"17", numbers}}}}.dump());
    Prefs::write(*store, Prefs::kLoadingCompletedGames, Json{{key, 1}}.dump());
    Json json{{"scheduleid", "12"},
              {"gamedateutc", "2024-06-01"},
              {"gametime", "08:59:00"},
              {"pattern", "0"},
              {"players", 3}};
    auto* canvas = world().findAny("MainCanvas");
    canvas->getComponentInChildren<GamePanelManagement>(true)->startOnGoingGame();
    canvas->getComponentInChildren<GamePageTicketUiManager>(true)->initializeTicketsForGamePage(
        BingoGame(json, true, 0, *clock));
    seconds(0.2);
  }
};

TEST_F(GameScene, TheNamedObjectsOfThePageAndThePanelsExist) {
  for (const char* name : {"GamePage",
                           "Ticket0",
                           "Ticket3",
                           "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell0",
                           "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell24",
                           "BingoButton0",
                           "BingoButton3",
                           "GameBackButton",
                           "MainCanvas/GamePage/Board/N1",
                           "MainCanvas/GamePage/Board/N75",
                           "CallCounter",
                           "BallEnter",
                           "SmallBallC_Enter",
                           "WinPanel",
                           "LossPanel",
                           "RealWinPanel",
                           "RealLossPanel",
                           "MainCanvas/GamePage/WinPanel/CollectButton",
                           "MainCanvas/GamePage/LossPanel/WinnerName",
                           "GameOverPanel",
                           "ClaimToaster"})
    EXPECT_NE(world().findAny(name), nullptr) << name;
  EXPECT_TRUE(shown("GamePage"));
  EXPECT_TRUE(shown("Ticket0"));
  EXPECT_FALSE(shown("Ticket1"));
  EXPECT_EQ(text("MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell0/Number"), "01");
  EXPECT_EQ(text("MainCanvas/GamePage/TopBar/Players"), "3");
}

TEST_F(GameScene, LiveCallsAreDaubedByTapAndAWinnerEventEndsTheGame) {
  channel->deliver("new_bingocalls", calls("1,2,3,4,5"));
  seconds(0.1);
  EXPECT_EQ(text("CallCounter"), "5");
  EXPECT_EQ(text("MainCanvas/GamePage/Balls/BallEnter/Number"), "05");
  for (const char* cell : {"MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell0",
                           "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell5",
                           "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell10",
                           "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell15"})
    ASSERT_TRUE(engine::tapByName(world(), cell)) << cell;
  EXPECT_FALSE(shown("BingoButton0"));
  ASSERT_TRUE(engine::tapByName(world(), "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell20"));
  EXPECT_TRUE(shown("BingoButton0"));

  ASSERT_TRUE(engine::tapByName(world(), "BingoButton0"));
  ASSERT_EQ(http->pendingCount(), 1u);
  EXPECT_NE(http->nextPending().url.find("bingoV5"), std::string::npos);
  EXPECT_TRUE(shown("Loading"));

  Json winner{{"socketid", "other"},
              {"winnerdetails",
               {{"scheduleId", 12},
                {"gameDate", "2024-06-01"},
                {"proPicUrl", ""},
                {"details", {{"name", "Ann Lee"}, {"gender", 0}}}}}};
  channel->deliver("new_winner", winner);
  seconds(0.1);
  EXPECT_TRUE(shown("LossPanel"));
  EXPECT_EQ(text("MainCanvas/GamePage/LossPanel/WinnerName"), "Ann");

  ASSERT_TRUE(engine::tapByName(world(), "MainCanvas/GamePage/LossPanel/LobbyButton"));
  seconds(0.1);
  EXPECT_FALSE(shown("GamePage"));
  EXPECT_TRUE(shown("GameLobby"));
  EXPECT_FALSE(shown("LossPanel"));
}

TEST_F(GameScene, AnotherGamesCallsLeaveThePageAsItIs) {
  channel->deliver("new_bingocalls", calls("7"));
  seconds(0.1);
  Json other = calls("9,10");
  other["randomcall"]["scheduleId"] = 40;
  channel->deliver("new_bingocalls", other);
  seconds(0.1);
  EXPECT_EQ(text("CallCounter"), "1");
  EXPECT_EQ(text("MainCanvas/GamePage/Balls/BallEnter/Number"), "07");
}

}  // namespace
}  // namespace lottamo
