#include "client/scenes/Scenes.h"

#include <gtest/gtest.h>

#include <chrono>

#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "client/session/Client.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/net/live/ScriptedLiveChannel.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;

struct SceneClient {
  explicit SceneClient(engine::ScreenSize screen)
      : client(ClientSetup{.settings = {},
                           .dataDir = folder.path() / "data",
                           .screen = screen,
                           .logToStderr = false,
                           .store = std::make_shared<engine::MemorySettingsStore>(),
                           .clock = clock,
                           .http = {},
                           .makeLiveChannel =
                               [this] {
                                 auto channel = std::make_unique<engine::ScriptedLiveChannel>();
                                 channels.push_back(channel.get());
                                 return channel;
                               },
                           .reachability = std::make_shared<engine::FixedNetworkReachability>()}),
        http(std::make_shared<engine::ScriptedHttp>(client.world().mainThread())) {
    client.context().http = http;
    registerScenes(client.world());
  }
  engine::World& world() { return client.world(); }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 20 + 0.5); ++i)
      world().tick(0.05);
  }
  std::size_t requestTo(const std::string& path) const {
    for (std::size_t i = 0; i < http->requests().size(); ++i)
      if (http->requests()[i].url.find("/bingo/api/" + path) != std::string::npos)
        return i;
    ADD_FAILURE() << "no request to " << path;
    return 0;
  }
  GameLobbyUiManager& lobby() {
    return *world().findAny("MainCanvas")->getComponent<GameLobbyUiManager>();
  }
  bool shown(const char* path) {
    auto* object = world().findAny(path);
    return object && object->activeInHierarchy();
  }

  engine::TestFolder folder;
  std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(
      engine::DeviceClock::TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 6 / 1}} + 9h);
  std::vector<engine::ScriptedLiveChannel*> channels;
  Client client;
  std::shared_ptr<engine::ScriptedHttp> http;
};

TEST(Scenes, TheFirstSceneLoadsTheMainSceneOfTheScreensShape) {
  const std::pair<engine::ScreenSize, const char*> cases[] = {
      {{2048, 1536}, "4x3"}, {{2960, 1440}, "16x8"}, {{1920, 1080}, "Lottamo"}};
  for (auto [screen, scene] : cases) {
    SceneClient c(screen);
    c.world().loadSceneNow(kFirstScene);
    c.seconds(0.1);
    EXPECT_EQ(c.world().activeSceneName(), scene);
  }
}

TEST(Scenes, EveryShapeHoldsTheNamedObjectsWired) {
  for (const char* shape : {"4x3", "16x8", "Lottamo"}) {
    SCOPED_TRACE(shape);
    SceneClient c({1280, 720});
    c.world().loadSceneNow(shape);
    for (const char* name : {"socket",
                             "WebServices",
                             "MainCanvas",
                             "MainCanvas/GameLobby",
                             "LoginChoice",
                             "GuestButton",
                             "SideMenu",
                             "MenuCloser",
                             "ProfileEditor",
                             "TicketPage",
                             "GamePage",
                             "InGameToaster",
                             "VersionPanel",
                             "ExitPanel",
                             "Loading",
                             "TicketLoading",
                             "GamePageLoading",
                             "NoNetwork",
                             "GameTitle",
                             "MainCanvas/GameLobby/AccountBar/Coins",
                             "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile9",
                             "MainCanvas/GameLobby/RealRow/Content/RealTile9/Card",
                             "MainCanvas/GameLobby/LoadingTitle",
                             "MainCanvas/GameLobby/Placeholders"})
      EXPECT_NE(c.world().findAny(name), nullptr) << name;
    auto& lobby = c.lobby();
    ASSERT_EQ(lobby.normalGame_cards.size(), 10u);
    ASSERT_EQ(lobby.realGame_cards.size(), 10u);
    for (auto* tile : lobby.normalGame_cards)
      EXPECT_NE(tile, nullptr);
    for (auto* tile : lobby.realGame_cards)
      EXPECT_NE(tile, nullptr);
    EXPECT_NE(lobby.UserDetailWindow, nullptr);
    EXPECT_NE(lobby.webServiceCS, nullptr);
    EXPECT_NE(lobby.socketHandlerCs, nullptr);
    EXPECT_GT(c.world().findAny("GuestButton")->getComponent<engine::Button>()->listenerCount(),
              0u);
    EXPECT_FALSE(c.shown("GameLobby"));
    EXPECT_TRUE(c.shown("GameTitle"));
  }
}

Json game(const std::string& id, const std::string& time) {
  return {{"scheduleid", id},
          {"gamedateutc", "2024-06-01"},
          {"gametime", time},
          {"pattern", "0"},
          {"players", 4}};
}

TEST(Scenes, AGuestGoesFromTheSignInChoiceToTilesBoundToTheServersGames) {
  SceneClient c({1920, 1080});
  c.world().loadSceneNow(kFirstScene);
  c.seconds(2.5);  // the network watch starts the client
  ASSERT_EQ(c.world().activeSceneName(), "Lottamo");
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("GameTitle"));

  ASSERT_TRUE(engine::tapByName(c.world(), "GuestButton"));
  c.http->respondTo(c.requestTo("register"),
                    engine::HttpResponse::withStatus(
                        200, R"({"token":"tok","name":"Guest","email":"g1","coins":1500,)"
                             R"("expiry":3600,"money":0})"));
  c.seconds(0.1);
  EXPECT_FALSE(c.shown("LoginChoice"));
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_EQ(c.world()
                .findAny("MainCanvas/GameLobby/AccountBar/Coins")
                ->getComponent<engine::Text>()
                ->text,
            "1500");
  EXPECT_TRUE(c.shown("MainCanvas/GameLobby/LoadingTitle"));
  ASSERT_EQ(c.channels.size(), 1u);

  auto& channel = *c.channels[0];
  channel.fireOpen();
  Json lists = {
      {"gameList", Json::array({Json::array({game("11", "10:00:00"), game("12", "11:00:00")}),
                                Json::array({game("21", "12:00:00")})})},
      {"gameCacheId", "c1"}};
  channel.deliver("CompleteGames", lists);
  c.seconds(0.5);
  auto& lobby = c.lobby();
  ASSERT_TRUE(lobby.normalGame_cards[0]->currentBingoGame);
  EXPECT_EQ(lobby.normalGame_cards[0]->currentBingoGame->schedule_id, "11");
  EXPECT_EQ(lobby.normalGame_cards[1]->currentBingoGame->schedule_id, "12");
  EXPECT_FALSE(lobby.normalGame_cards[2]->currentBingoGame);
  ASSERT_TRUE(lobby.realGame_cards[0]->currentBingoGame);
  EXPECT_EQ(lobby.realGame_cards[0]->currentBingoGame->schedule_id, "21");
  EXPECT_FALSE(c.shown("MainCanvas/GameLobby/LoadingTitle"));
  EXPECT_FALSE(c.shown("MainCanvas/GameLobby/Placeholders/Placeholder0"));
  EXPECT_FALSE(c.shown("Loading"));
}

}  // namespace
}  // namespace lottamo
