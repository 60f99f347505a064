/*
 * Loads the client's scenes through ScriptedClient and checks their choice, their wiring and their
 * contents. Some tests launch the client and let the first scene choose, while others load a scene
 * by name. The wiring tests run checkWiring over a whole tree, then break one link on purpose to
 * see the fault reported. The last test follows a guest from the sign-in choice to a lobby filled
 * with games, with HTTP replies and live messages supplied by hand.
 */
#include "client/scenes/Scenes.h"

#include <gtest/gtest.h>

#include <chrono>

#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "client/scenes/MainScene.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;

using testsupport::ScriptedClient;

TEST(Scenes, TheFirstSceneLoadsTheMainSceneOfTheScreensShape) {
  // The ratios of width to height are about 1.33, 2.06 and 1.78, one for each main scene.
  const std::pair<engine::ScreenSize, const char*> cases[] = {
      {{2048, 1536}, "4x3"}, {{2960, 1440}, "16x8"}, {{1920, 1080}, "Lottamo"}};
  for (auto [screen, scene] : cases) {
    ScriptedClient c({.screen = screen});
    c.launch();
    EXPECT_EQ(c.world().activeSceneName(), scene);
  }
}

// Every shape's tree, inactive parts included, has every required link set and every button bound
// to a method that exists; the first scene too. A scene that fails this does not load at all.
TEST(Scenes, EveryShapeIsWiredThroughout) {
  // The client is not launched here. Each scene is loaded by name, so the start-up scene's choice
  // plays no part.
  ScriptedClient c;
  c.world().loadSceneNow(kFirstScene);
  // Comparing with an empty list, not just testing the size, makes a failure print the faults
  // themselves.
  EXPECT_EQ(engine::checkWiring(c.world().sceneRoot()), std::vector<std::string>{});
  for (const char* shape : {"4x3", "16x8", "Lottamo"}) {
    SCOPED_TRACE(shape);
    c.world().loadSceneNow(shape);
    EXPECT_EQ(engine::checkWiring(c.world().sceneRoot()), std::vector<std::string>{});
    std::vector<engine::Button*> buttons;
    // The flag includes inactive objects; without it the buttons in windows that are built hidden
    // would be left out of the count.
    c.world().sceneRoot().getComponentsInChildren(buttons, true);
    EXPECT_GT(buttons.size(), 150u);  // the check saw the whole tree
  }
}

TEST(Scenes, ABrokenBindingOrAMissingCollaboratorIsNamedWithItsPaths) {
  ScriptedClient c;
  c.world().loadSceneNow("16x8");
  auto& collect = c.component<engine::Button>("MainCanvas/GamePage/WinPanel/CollectButton");
  // The target component is real and only the method name is wrong, so exactly one fault must come
  // out.
  collect.bind(c.component<GameLobbyUiManager>("MainCanvas"), "collectWinTypo");
  auto faults = engine::checkWiring(c.world().sceneRoot());
  // This has to stop the test on failure, because the next check reads faults[0].
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0],
            "MainCanvas/GamePage/WinPanel/CollectButton (Button): button is bound to "
            "'collectWinTypo', which MainCanvas (GameLobbyUiManager) does not have");

  // The same fault in a builder stops the scene from loading.
  c.world().registerScene("broken", [](engine::World& world, engine::GameObject& root) {
    // The scene is first built whole and then loses one link, so any other fault in the list would
    // come from the builder itself.
    scene::buildMainScene(world, root, "16x8");
    world.findAny("GameLobby")
        ->getComponentInChildren<NormalPrizeItem>(true)
        ->GamePanelManagementCs = nullptr;
  });
  // loadSceneNow runs the wiring check itself and throws. Reaching FAIL means that the scene was
  // accepted with its link missing.
  try {
    c.world().loadSceneNow("broken");
    FAIL() << "the broken scene loaded";
  } catch (const engine::WiringError& e) {
    EXPECT_EQ(e.faults,
              std::vector<std::string>{
                  "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0 (NormalPrizeItem): "
                  "requires 'GamePanelManagementCs', which is not set"});
  }
}

TEST(Scenes, EveryShapeHoldsTheNamedObjects) {
  for (const char* shape : {"4x3", "16x8", "Lottamo"}) {
    SCOPED_TRACE(shape);
    ScriptedClient c;
    c.world().loadSceneNow(shape);
    // Names without a slash are looked up wherever they are in the tree, the others by their path.
    // Hidden objects such as LoginChoice must be found too.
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
    auto& lobby = c.component<GameLobbyUiManager>("MainCanvas");
    // Ten cards in each row match the tile names above, which are numbered from 0 to 9.
    EXPECT_EQ(lobby.normalGame_cards.size(), 10u);
    EXPECT_EQ(lobby.realGame_cards.size(), 10u);
    // Right after loading, before any sign-in, the title is on show and the lobby is hidden.
    EXPECT_FALSE(c.shown("GameLobby"));
    EXPECT_TRUE(c.shown("GameTitle"));
  }
}

// Makes one entry of the server's game list. Only the id and the time vary, so the tests can tell
// the games apart by schedule_id.
Json game(const std::string& id, const std::string& time) {
  return {{"scheduleid", id},
          {"gamedateutc", "2024-06-01"},
          {"gametime", time},
          {"pattern", "0"},
          {"players", 4}};
}

TEST(Scenes, AGuestGoesFromTheSignInChoiceToTilesBoundToTheServersGames) {
  ScriptedClient c({.screen = {1920, 1080}});
  c.launch();
  c.advance(2.5);  // the network watch starts the client
  ASSERT_EQ(c.world().activeSceneName(), "Lottamo");
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("GameTitle"));

  ASSERT_TRUE(c.tap("GuestButton"));
  // The tap has only sent the request. The reply is given here by hand, and the advance that
  // follows lets the client act on it.
  c.http().respondTo(c.requestTo("register"),
                     engine::HttpResponse::withStatus(
                         200, R"({"token":"tok","name":"Guest","email":"g1","coins":1500,)"
                              R"("expiry":3600,"money":0})"));
  c.advance(0.1);
  EXPECT_FALSE(c.shown("LoginChoice"));
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "1500");
  // Signing in alone does not fill the lobby: the loading title stays until the game lists arrive
  // over the live channel.
  EXPECT_TRUE(c.shown("MainCanvas/GameLobby/LoadingTitle"));
  auto& channel = c.channel();
  channel.fireOpen();
  // The outer array holds two lists: the first fills the classic row with games 11 and 12, the
  // second fills the real row with game 21.
  Json lists = {
      {"gameList", Json::array({Json::array({game("11", "10:00:00"), game("12", "11:00:00")}),
                                Json::array({game("21", "12:00:00")})})},
      {"gameCacheId", "c1"}};
  channel.deliver("CompleteGames", lists);
  c.advance(0.5);
  auto& lobby = c.component<GameLobbyUiManager>("MainCanvas");
  ASSERT_TRUE(lobby.normalGame_cards[0]->currentBingoGame);
  EXPECT_EQ(lobby.normalGame_cards[0]->currentBingoGame->schedule_id, "11");
  EXPECT_EQ(lobby.normalGame_cards[1]->currentBingoGame->schedule_id, "12");
  // The first list has two games, so the third classic tile must stay without one.
  EXPECT_FALSE(lobby.normalGame_cards[2]->currentBingoGame);
  ASSERT_TRUE(lobby.realGame_cards[0]->currentBingoGame);
  EXPECT_EQ(lobby.realGame_cards[0]->currentBingoGame->schedule_id, "21");
  EXPECT_FALSE(c.shown("MainCanvas/GameLobby/LoadingTitle"));
  EXPECT_FALSE(c.shown("MainCanvas/GameLobby/Placeholders/Placeholder0"));
  EXPECT_FALSE(c.shown("Loading"));
}

}  // namespace
}  // namespace lottamo
