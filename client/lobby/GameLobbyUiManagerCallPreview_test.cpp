#include <gtest/gtest.h>

#include "client/game/CallParser.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/GameTileBuilder.h"
#include "client/lobby/LobbyTestClient.h"
#include "client/media/GlobalImageHandler.h"

namespace lottamo {
namespace {

using namespace lobbytest;

RandomCall calls(const std::string& scheduleId, const std::string& numbers) {
  return ResultParser::parseRandomCallData(Json{{"randomcall",
                                                 {{"randomCalls", numbers},
                                                  {"scheduleId", std::stoi(scheduleId)},
                                                  {"gameDate", "2024-05-01"},
                                                  {"campaignId", 0}}}});
}

struct PreviewFixture : ::testing::Test {
  LobbyTestClient client;
  engine::GameObject& canvas = client.world.createObject("MainCanvas");
  engine::GameObject& lobbyWindow = client.world.createObject("Lobby", &canvas);
  GameLobbyUiManager& lobby = canvas.addComponent<GameLobbyUiManager>();
  std::vector<engine::GameObject*> classicTiles;
  engine::GameObject* realTile = nullptr;

  void SetUp() override {
    client.socket->gameObject().addComponent<GlobalImageHandler>();
    for (int i = 0; i < 4; ++i) {
      auto& tile = buildGameTile(client.world, lobbyWindow, 0, "ClassicTile" + std::to_string(i));
      auto* item = normalPrizeItemOf(tile);
      item->SetNormalPrizeGameData(
          BingoGame(gameJson(std::to_string(10 + i), -30, 2), true, 0, *client.clock));
      lobby.normalGamesDictionary[item->thisGameID] = item;
      classicTiles.push_back(&tile);
    }
    realTile = &buildGameTile(client.world, lobbyWindow, 1, "RealTile0", &lobbyWindow);
    auto* real = realPrizeItemOf(*realTile);
    real->SetRealPrizeGameData(BingoGame(gameJson("20", -30, 2), true, 1, *client.clock));
    lobby.realprizeGamesDictionary[real->thisGameID] = real;
    client.advance(0);
  }
  engine::GameObject& ball(engine::GameObject& tile) {
    auto* card = tile.findChild("Card");
    return *(card ? card : &tile)->findChild("CallBall");
  }
  std::string text(engine::GameObject& object, const std::string& child) {
    return object.findChild(child)->getComponent<engine::Text>()->text;
  }
};

TEST_F(PreviewFixture, ACallShowsItsBallOnTheTileOfItsGameOnly) {
  lobby.setRandomCalls(calls("13", "5,67"), 0);
  auto& shown = ball(*classicTiles[3]);
  EXPECT_EQ(shown.getComponent<engine::Image>()->sprite, "ball_O");
  EXPECT_EQ(text(shown, "Letter"), "O");
  EXPECT_EQ(text(shown, "Number"), "67");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(text(ball(*classicTiles[i]), "Number"), "") << i;

  lobby.setRandomCalls(calls("20", "12"), 1);
  EXPECT_EQ(text(ball(*realTile), "Number"), "12");
  EXPECT_EQ(text(ball(*realTile), "Letter"), "B");
}

TEST_F(PreviewFixture, ACallOfAGameWithoutATileOrOfAnotherKindChangesNothing) {
  lobby.setRandomCalls(calls("99", "44"), 0);
  lobby.setRandomCalls(calls("20", "44"), 0);  // a real-prize game's id among classic tiles
  lobby.setRandomCalls(calls("13", "44"), 2);
  for (auto* tile : classicTiles)
    EXPECT_EQ(text(ball(*tile), "Number"), "");
  EXPECT_EQ(text(ball(*realTile), "Number"), "");
}

TEST_F(PreviewFixture, TwoQuickCallsBlinkTheBallOnce) {
  auto& shown = ball(*classicTiles[0]);
  ASSERT_TRUE(shown.activeSelf());
  lobby.setRandomCalls(calls("10", "5"), 0);
  EXPECT_FALSE(shown.activeSelf());
  client.advance(0.2);
  lobby.setRandomCalls(calls("10", "5,20"), 0);
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_EQ(text(shown, "Number"), "20");
  client.advance(0.25);
  EXPECT_FALSE(shown.activeSelf());
  client.advance(0.1);
  EXPECT_TRUE(shown.activeSelf());
  client.advance(0.5);
  EXPECT_TRUE(shown.activeSelf());
}

}  // namespace
}  // namespace lottamo
