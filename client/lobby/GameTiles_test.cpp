#include <gtest/gtest.h>

#include "client/lobby/GameTileBuilder.h"
#include "client/lobby/LobbyTestClient.h"
#include "client/media/GlobalImageHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "engine/ui/Button.h"
#include "engine/ui/SceneDump.h"

namespace lottamo {
namespace {

using namespace lobbytest;

struct OpenerSpy : engine::Component, TicketPageOpener, GamePageOpener {
  std::vector<std::string> opened;
  void initializeTicketsPage(const BingoGame& game, std::int32_t players) override {
    opened.push_back("tickets " + game.schedule_id + " " + std::to_string(players));
  }
  void signInForRealGames(bool status) override {
    opened.push_back(std::string("sign in ") + (status ? "true" : "false"));
  }
  void initializeTicketsForGamePage(const BingoGame& game) override {
    opened.push_back("game page " + game.schedule_id);
  }
};

struct TileFixture : ::testing::Test {
  LobbyTestClient client;
  engine::GameObject& canvas = client.world.createObject("MainCanvas");
  engine::GameObject& lobbyWindow = client.world.createObject("Lobby", &canvas);
  engine::GameObject& ticketPanel = client.world.createObject("TicketLoading", &canvas);
  GamePanelManagement& panels = canvas.addComponent<GamePanelManagement>();
  OpenerSpy& openers = canvas.addComponent<OpenerSpy>();
  engine::GameObject& ticketController = client.world.createObject("TicketController");
  NormalPrizeItem* classic = nullptr;
  RealPrizeItem* real = nullptr;
  engine::GameObject* classicTile = nullptr;
  engine::GameObject* realTile = nullptr;

  void SetUp() override {
    client.socket->gameObject().addComponent<GlobalImageHandler>();
    panels.loadingForTicket = &ticketPanel;
    ticketPanel.SetActive(false);
    ticketController.addComponent<OpenerSpy>();
    classicTile = &buildGameTile(client.world, lobbyWindow, 0, "NormalTile0");
    realTile = &buildGameTile(client.world, lobbyWindow, 1, "RealTile0", &lobbyWindow);
    classic = normalPrizeItemOf(*classicTile);
    real = realPrizeItemOf(*realTile);
    ASSERT_TRUE(classic && real);
    client.advance(0);  // Start: the tiles find their collaborators
  }

  OpenerSpy& purchases() { return *ticketController.getComponent<OpenerSpy>(); }
  BingoGame game(const std::string& id, double seconds, int players, bool running = false,
                 std::int32_t type = 0) {
    return BingoGame(gameJson(id, seconds, players), running, type, *client.clock);
  }
  std::string text(engine::GameObject& tile, const std::string& path) {
    return tile.findChild(path)->getComponent<engine::Text>()->plain();
  }
  std::string countdown(engine::GameObject& tile) {
    return text(tile, "Counter/Number") + " " + text(tile, "Counter/Unit");
  }
  bool shown(engine::GameObject& tile, const std::string& path) {
    return tile.findChild(path)->activeInHierarchy();
  }
  bool tap(engine::GameObject& object) { return object.getComponent<engine::Button>()->click(); }
};

TEST_F(TileFixture, BindingWritesTheGameAndTheCountdownFallsEachSecondUntilTheStart) {
  classic->SetNormalPrizeGameData(game("4", 12, 3));
  EXPECT_EQ(classic->thisGameID, "42024-05-01");
  EXPECT_EQ(text(*classicTile, "Players"), "3");
  EXPECT_EQ(text(*classicTile, "Time"), "10:00 AM");
  EXPECT_EQ(text(*classicTile, "Date"), "01-05-2024");
  EXPECT_EQ(countdown(*classicTile), "12 Secs");
  EXPECT_TRUE(shown(*classicTile, "Counter"));
  EXPECT_FALSE(shown(*classicTile, "Live"));
  EXPECT_FALSE(shown(*classicTile, "CallBall"));
  client.advance(1);
  EXPECT_EQ(countdown(*classicTile), "11 Secs");
  client.advance(1);
  EXPECT_EQ(countdown(*classicTile), "10 Secs");
  for (int i = 0; i < 12; ++i)
    client.advance(1);
  EXPECT_FALSE(classic->IsInvoking("get_difference_time_normalGame"));
  EXPECT_EQ(countdown(*classicTile), "0 Secs");
}

TEST_F(TileFixture, TheSameGameCountsDownDifferentlyOnTheTwoKinds) {
  classic->SetNormalPrizeGameData(game("4", 2 * 3600 + 30 * 60, 0));
  real->SetRealPrizeGameData(game("5", 2 * 3600 + 30 * 60, 0, false, 1));
  EXPECT_EQ(countdown(*classicTile), "3 Hours");
  EXPECT_EQ(countdown(*realTile->findChild("Card")), "2 Hours");
}

TEST_F(TileFixture, TheServerOffsetMovesTheCountdown) {
  client.ctx->vars.timeDifference = 30;  // device ahead of the server
  classic->SetNormalPrizeGameData(game("4", 20, 1));
  EXPECT_EQ(countdown(*classicTile), "50 Secs");
}

TEST_F(TileFixture, AClassicTapIsRefusedOnlyInTheLastTenSecondsOfAGameNobodyPlays) {
  classic->SetNormalPrizeGameData(game("4", 9.5, 0));
  EXPECT_TRUE(classic->dontStartGame);
  EXPECT_FALSE(classic->isPlayerAvailable);
  tap(*classicTile);
  EXPECT_TRUE(purchases().opened.empty());
  EXPECT_FALSE(ticketPanel.activeSelf());
  EXPECT_EQ(client.ctx->vars.currentGameID, "42024-05-01");

  // The row resets every tile before it binds the next list.
  classic->resetGameData();
  classic->SetNormalPrizeGameData(game("5", 9.5, 3));
  tap(*classicTile);
  EXPECT_EQ(purchases().opened, (std::vector<std::string>{"tickets 5 3"}));
  EXPECT_TRUE(ticketPanel.activeSelf());
  EXPECT_EQ(client.ctx->vars.currentGameScheduleId, "5");
  EXPECT_EQ(client.ctx->vars.currentGameDate, "2024-05-01");
  EXPECT_EQ(client.ctx->vars.campaignId, 0);
}

TEST_F(TileFixture, TheTapActsOnTheGameBoundAtTheTimeOfTheTap) {
  classic->SetNormalPrizeGameData(game("4", 600, 1));
  classic->resetGameData();
  EXPECT_FALSE(tap(*classicTile) && !purchases().opened.empty());
  EXPECT_TRUE(purchases().opened.empty());
  classic->SetNormalPrizeGameData(game("6", 600, 2));
  classic->receivingPlayerCount("8");
  tap(*classicTile);
  EXPECT_EQ(purchases().opened, (std::vector<std::string>{"tickets 6 8"}));
  EXPECT_EQ(classic->currentBingoGame->no_of_players, 8);
  EXPECT_EQ(classicTile->getComponent<engine::Button>()->listenerCount(), 1u);
}

TEST_F(TileFixture, RunningGamesOpenOnlyWithPlayers) {
  classic->SetNormalPrizeGameData(game("4", -60, 0, true));
  real->SetRealPrizeGameData(game("5", -60, 0, true, 1));
  EXPECT_TRUE(shown(*classicTile, "Live"));
  EXPECT_TRUE(shown(*classicTile, "CallBall"));
  EXPECT_FALSE(shown(*classicTile, "Counter"));
  EXPECT_EQ(realTile->findChild("Card")->getComponent<engine::Image>()->sprite, "tile_realprize");
  tap(*classicTile);
  tap(*realTile->findChild("Card"));
  EXPECT_TRUE(openers.opened.empty());

  classic->SetNormalPrizeGameData(game("4", -60, 2, true));
  real->SetRealPrizeGameData(game("5", -60, 2, true, 1));
  tap(*classicTile);
  tap(*realTile->findChild("Card"));
  EXPECT_EQ(openers.opened, (std::vector<std::string>{"game page 4", "game page 5"}));
  EXPECT_EQ(client.ctx->vars.campaignId, Constants::CAMPAIGN_ID_REAL);
}

TEST_F(TileFixture, ARealPrizeTapNeverRefusesButAsksGuestsToSignIn) {
  real->SetRealPrizeGameData(game("5", 5, 0, false, 1));
  EXPECT_FALSE(real->isPlayerAvailable);
  auto& card = *realTile->findChild("Card");
  tap(card);
  EXPECT_EQ(purchases().opened, (std::vector<std::string>{"tickets 5 0"}));
  EXPECT_EQ(client.ctx->vars.campaignId, Constants::CAMPAIGN_ID_REAL);

  client.ctx->vars.loginType = "GUEST";
  client.ctx->vars.currentGameID.clear();
  tap(card);
  EXPECT_EQ(purchases().opened, (std::vector<std::string>{"tickets 5 0", "sign in false"}));
  EXPECT_EQ(client.ctx->vars.currentGameID, "");
}

TEST_F(TileFixture, ResetUnbindsAndShowsNoTickets) {
  classic->SetNormalPrizeGameData(game("4", -60, 2, true));
  classic->setNumberOfTickets(3);
  EXPECT_EQ(text(*classicTile, "Tickets"), "3");
  classic->resetGameData();
  EXPECT_EQ(text(*classicTile, "Tickets"), "0");
  EXPECT_EQ(text(*classicTile, "Players"), "0");
  EXPECT_EQ(text(*classicTile, "Time"), "");
  EXPECT_EQ(countdown(*classicTile), " ");
  EXPECT_FALSE(classic->currentBingoGame.has_value());
  EXPECT_EQ(classic->thisGameID, "");
  EXPECT_TRUE(shown(*classicTile, "Counter"));
  EXPECT_FALSE(shown(*classicTile, "Live"));
  EXPECT_FALSE(classic->IsInvoking("get_difference_time_normalGame"));
  EXPECT_EQ(classicTile->getComponent<engine::Image>()->sprite, "tile_classic");
}

TEST_F(TileFixture, RealPrizeDateAndTimeAreWrittenOnlyWhileTheLobbyIsShown) {
  auto& card = *realTile->findChild("Card");
  real->SetRealPrizeGameData(game("5", 3600, 0, false, 1));
  EXPECT_EQ(text(card, "Time"), "11:00 AM");
  lobbyWindow.SetActive(false);
  real->SetRealPrizeGameData(game("6", 7200, 0, false, 1));
  EXPECT_EQ(text(card, "Time"), "11:00 AM");
  EXPECT_EQ(text(card, "TimeLeft"), "12:00 PM");
}

TEST_F(TileFixture, PrizeAndSponsorPicturesAlternateEveryFiveSeconds) {
  auto prize = [&] { return shown(*classicTile, "Prize"); };
  auto sponsor = [&] { return shown(*classicTile, "Sponsor"); };
  client.advance(4.9);
  EXPECT_TRUE(prize() && !sponsor());
  client.advance(0.2);
  EXPECT_TRUE(prize() && !sponsor());
  EXPECT_FALSE(classic->isPrizeImageShow);
  client.advance(5);
  EXPECT_TRUE(!prize() && sponsor());
  client.advance(5);
  EXPECT_TRUE(prize() && !sponsor());
}

TEST_F(TileFixture, ThePicturesComeThroughThePictureCacheAndLeaveWithTheGame) {
  auto json = gameJson("4", 60);
  json["realprize_url"] = "prizes/car.png";
  json["sponsor_url_s3"] = "https://cdn.test/sponsor.png";
  client.ctx->localSprites["https://img.test/images/prizes/car.png"] =
      engine::Sprite::ofAsset("car");
  client.ctx->localSprites["https://cdn.test/sponsor.png"] = engine::Sprite::ofAsset("brand");
  classic->SetNormalPrizeGameData(BingoGame(json, 0, *client.clock));
  EXPECT_EQ(classicTile->findChild("Prize")->getComponent<engine::Image>()->sprite, "car");
  EXPECT_EQ(classicTile->findChild("Sponsor")->getComponent<engine::Image>()->sprite, "brand");
  EXPECT_TRUE(client.http->requests().empty());
  classic->resetGameData();
  EXPECT_EQ(classicTile->findChild("Prize")->getComponent<engine::Image>()->sprite, "");

  // A picture the run has not seen yet is downloaded.
  real->SetRealPrizeGameData(game("5", 60, 0, false, 1));
  ASSERT_EQ(client.http->requests().size(), 2u);
  EXPECT_EQ(client.http->requests()[0].url, "https://img.test/images/");
}

TEST_F(TileFixture, PictureUrlsPreferTheirFullAddress) {
  auto json = gameJson("4", 60);
  json["realprize_url"] = "prizes/car.png";
  json["sponsor_url_s3"] = "https://cdn.test/sponsor.png";
  BingoGame withUrls(json, 0, *client.clock);
  EXPECT_EQ(classic->getNormalPrizeUrl(withUrls), "https://img.test/images/prizes/car.png");
  EXPECT_EQ(classic->getNormalSponsorUrl(withUrls), "https://cdn.test/sponsor.png");
  EXPECT_EQ(real->getRealPrizeUrl(withUrls), "https://img.test/images/prizes/car.png");
}

}  // namespace
}  // namespace lottamo
