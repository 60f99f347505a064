#include <gtest/gtest.h>

#include "client/lobby/GameTileBuilder.h"
#include "client/lobby/LobbyTestClient.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/net/PurchaseBody.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Prefs.h"
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"
#include "client/tickets/Ticket.h"
#include "client/tickets/TicketPageUiManager.h"
#include "client/tickets/TicketPurchaseController.h"
#include "client/tickets/TicketToaster.h"
#include "engine/ui/Button.h"

namespace lottamo {
namespace {

using namespace lobbytest;

struct GamePageSpy : engine::Component, GamePageOpener {
  std::vector<std::string> entered;
  void initializeTicketsForGamePage(const BingoGame& game) override {
    entered.push_back(game.schedule_id);
  }
};

// 25 two-digit numbers starting at `first`.
std::string numbers(int first) {
  std::string text;
  for (int i = 0; i < 25; ++i) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02d", (first + i) % 76);
    text += (i ? "," : "") + std::string(cell);
  }
  return text;
}

// Four dealt tickets; those in `owned` carry "myticket":1 and the id 100 + index.
std::string dealt(std::initializer_list<int> owned = {}) {
  Json list = Json::array();
  for (int i = 0; i < 4; ++i) {
    Json t{{"ticket", numbers(i * 10 + 1)},
           {"randomno", 1000 + i},
           {"time", "2024-05-01 09:00:00"},
           {"hash", "h" + std::to_string(i)},
           {"myticket", 0}};
    for (int o : owned)
      if (o == i) {
        t["myticket"] = 1;
        t["ticketid"] = 100 + i;
      }
    list.push_back(t);
  }
  return list.dump();
}

// The ticket page of one client with four cards, the lobby coin label, the panel switch and one
// classic tile, without the rest of the lobby.
struct TicketPageFixture : ::testing::Test {
  LobbyTestClient client;
  engine::World& world = client.world;
  TicketPurchaseController* controller = nullptr;
  TicketPageUiManager* page = nullptr;
  NumberOfTicketsPurchasedUIManager* counts = nullptr;
  GamePanelManagement* panels = nullptr;
  GamePageSpy* gamePage = nullptr;
  engine::GameObject* lobbyWindow = nullptr;
  engine::GameObject* ticketPanel = nullptr;
  engine::GameObject* gamePanel = nullptr;
  engine::GameObject* ticketLoading = nullptr;
  engine::Text* lobbyCoins = nullptr;
  engine::Text* pageCoins = nullptr;
  engine::Text* countdown = nullptr;
  engine::Text* players = nullptr;
  NormalPrizeItem* tile = nullptr;
  std::array<Ticket*, 4> cards{};

  engine::GameObject& child(engine::GameObject& parent, const std::string& name,
                            bool active = true) {
    auto& object = world.createObject(name, &parent);
    object.SetActive(active);
    return object;
  }
  engine::Text& label(engine::GameObject& parent, const std::string& name,
                      const std::string& initial = "") {
    return child(parent, name).addComponent<engine::Text>(initial);
  }
  engine::GameObject& toaster(engine::GameObject& parent, const std::string& name) {
    auto& object = child(parent, name, false);
    object.addComponent<TicketToaster>();
    return object;
  }

  void SetUp() override {
    client.ctx->settings.rest_base_url = "https://api.test/bingo/api/";
    auto& web = world.createObject("WebServices").addComponent<WebService>();

    auto& canvas = world.createObject("MainCanvas");
    panels = &canvas.addComponent<GamePanelManagement>();
    page = &canvas.addComponent<TicketPageUiManager>();
    counts = &canvas.addComponent<NumberOfTicketsPurchasedUIManager>();
    gamePage = &canvas.addComponent<GamePageSpy>();
    lobbyWindow = &child(canvas, "Lobby");
    lobbyCoins = &label(*lobbyWindow, "Coins", "20");
    ticketPanel = &child(canvas, "TicketPage", false);
    gamePanel = &child(canvas, "GamePage", false);
    ticketLoading = &child(canvas, "TicketLoading", false);
    panels->gameLobbyPanel = lobbyWindow;
    panels->TicketPanel = ticketPanel;
    panels->gamePanel = gamePanel;
    panels->loadingForTicket = ticketLoading;

    controller = &world.createObject("TicketController").addComponent<TicketPurchaseController>();
    pageCoins = &label(*ticketPanel, "Coins");
    countdown = &label(*ticketPanel, "Countdown");
    players = &label(*ticketPanel, "Players");
    for (int i = 0; i < 4; ++i) {
      auto& object = child(*ticketPanel, "Ticket" + std::to_string(i), false);
      auto& card = object.addComponent<Ticket>();
      object.addComponent<engine::Button>().bind(card, "onClickInTicket");
      for (int c = 0; c < Ticket::kCells; ++c) {
        if (c == Ticket::kFreeCentre)
          continue;
        auto& cell = child(object, "Cell" + std::to_string(c));
        card.CellBackgrounds[c] = &cell.addComponent<engine::Image>();
        card.Cells[c] = &label(cell, "Text");
      }
      card.selectImage = &child(object, "Selected", false);
      card.purchasedImage = &child(object, "Bought", false);
      card.ticketCostLabel = &label(object, "Cost");
      card.ticketPageCoinCount = pageCoins;
      card.TicketPurchaseControllerCs = controller;
      cards[i] = &card;
      page->bingo_game_tickets.push_back(&card);
    }
    page->TicketPanel = ticketPanel;
    page->TicketBuyButton = &child(*ticketPanel, "BuyButton");
    page->gamePanel = gamePanel;
    page->label_1 = countdown;
    page->playerCount_ = players;
    page->TicketPurchaseControllerCs = controller;
    page->GamePanelManagementCs = panels;
    page->NumberOfTicketsPurchasedUIManagerCs = counts;

    controller->buyButton = page->TicketBuyButton;
    controller->closeButton = &child(*ticketPanel, "CloseButton");
    controller->noTicketToaster = &toaster(canvas, "NoTicketToaster");
    controller->noCoinsAlert = &toaster(canvas, "NoCoinsAlert");
    controller->ticketTimeLimitToaster = &toaster(canvas, "LimitToaster");
    controller->onInternalErrorToaster = &toaster(canvas, "ErrorToaster");
    controller->mustSignInWindow = &child(canvas, "MustSignIn", false);
    controller->mustSignInWindowUnskippable = &child(canvas, "MustSignInUnskippable", false);
    controller->TicketPurchasePanel = ticketPanel;
    controller->currentUserCoins = lobbyCoins;
    controller->currentCoinCount = lobbyCoins;
    controller->ticketPageCoinText = pageCoins;
    controller->TicketPageUiManagerCs = page;
    controller->GamePanelManagementCs = panels;
    controller->GamePageTicketUiManagerCs = gamePage;
    controller->webServiceCS = &web;
    controller->NumberOfTicketsPurchasedUIManagerCs = counts;

    tile = normalPrizeItemOf(buildGameTile(world, *lobbyWindow, 0, "ClassicTile0"));
    counts->normalGames = {tile};
    counts->lobby = &client.lobby;
    client.advance(0);
  }

  // A game `secondsAhead` of the device's clock now.
  BingoGame game(const std::string& id, double secondsAhead, int playerCount = 2) {
    const double elapsed = duration<double>(client.clock->utcNow() - kStart).count();
    BingoGame g(gameJson(id, elapsed + secondsAhead, playerCount), 0, *client.clock);
    g.pattern = 0b11111;  // the top row
    return g;
  }
  // Opens the page the way a tile does: loader first, then the page.
  void open(const BingoGame& g, int playerCount = 0) {
    panels->ticketLoading(GamePanelManagement::kOn);
    controller->initializeTicketsPage(g, playerCount);
    client.advance(0);
  }
  void answer(engine::HttpResponse response) {
    client.http->respond(std::move(response));
    client.advance(0);
    client.advance(0);
  }
  void answer(const std::string& body) { answer(engine::HttpResponse::withStatus(200, body)); }
  void tap(int card) { cards[card]->gameObject().getComponent<engine::Button>()->click(); }
  std::size_t requests() const { return client.http->requests().size(); }
  Json stored(TextPref pref) const { return Json::parse(Prefs::read(*client.store, pref)); }
  bool shown(const engine::GameObject* object) const { return object->activeInHierarchy(); }
};

TEST_F(TicketPageFixture, DealtTicketsAreShownWithThePatternAndTheOwnedOnesSealed) {
  const auto g = game("5", 600);
  open(g, 3);
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(client.http->requests()[0].url,
            "https://api.test/bingo/api/getTickets?schid=5&gamedate=2024-05-01");
  EXPECT_EQ(pageCoins->text, "20");
  EXPECT_EQ(players->text, "3");
  EXPECT_TRUE(shown(ticketLoading));

  answer(dealt({1}));
  EXPECT_TRUE(shown(ticketPanel));
  EXPECT_FALSE(shown(ticketLoading));
  EXPECT_TRUE(shown(page->TicketBuyButton));
  EXPECT_EQ(client.ctx->vars.numberOfTicketsPurchased, 1);
  EXPECT_EQ(cards[0]->Cells[0]->text, "01");
  EXPECT_EQ(cards[0]->Cells[24]->text, "25");
  EXPECT_EQ(cards[0]->Cells[4]->color, Ticket::kPatternNumber);
  EXPECT_EQ(cards[0]->CellBackgrounds[4]->color, Ticket::kPatternCell);
  EXPECT_EQ(cards[0]->Cells[5]->color, Ticket::kPlainNumber);
  EXPECT_EQ(cards[0]->ticketCostLabel->text, "-10");
  EXPECT_TRUE(cards[1]->isPurchased());
  EXPECT_TRUE(cards[1]->isSelected());
  EXPECT_FALSE(cards[1]->gameObject().getComponent<engine::Button>()->interactable);
  EXPECT_FALSE(cards[0]->isPurchased());
  EXPECT_EQ(stored(Prefs::kSavedTickets),
            Json::parse(R"({"5#2024-05-01#10:10:00":{"101":")" + numbers(11) + R"("}})"));
}

TEST_F(TicketPageFixture, TicketsAreAskedForAgainUntilSomeAreDealtWhileThePageIsOpen) {
  open(game("5", 600));
  for (const char* nothing : {"", R"({"result":"fail","reason":"parameter missing"})", "[]"}) {
    const auto before = requests();
    if (*nothing)
      answer(nothing);
    else
      answer(engine::HttpResponse::withStatus(500));
    EXPECT_EQ(requests(), before);  // a short pause first
    client.advance(TicketPurchaseController::kRetrySeconds);
    EXPECT_EQ(requests(), before + 1);
    EXPECT_TRUE(shown(ticketLoading));
  }
  answer(dealt());
  EXPECT_TRUE(shown(ticketPanel));
  EXPECT_TRUE(shown(&cards[3]->gameObject()));
  EXPECT_FALSE(shown(ticketLoading));

  // A page closed before its tickets came asks no more and leaves no loader.
  open(game("6", 600));
  controller->closeTicketPage();
  answer("error");
  client.advance(5);
  EXPECT_EQ(client.http->pendingCount(), 0u);
  EXPECT_EQ(requests(), 5u);
  EXPECT_FALSE(shown(ticketLoading));
  EXPECT_FALSE(shown(ticketPanel));
}

TEST_F(TicketPageFixture, SelectionPreviewsTheBalanceDownToZero) {
  open(game("5", 600));
  answer(dealt());
  tap(0);
  EXPECT_EQ(pageCoins->text, "10");
  tap(2);
  EXPECT_EQ(pageCoins->text, "0");
  EXPECT_EQ(controller->balanceCoins, 0);
  tap(3);  // one more than the coins pay
  EXPECT_FALSE(cards[3]->isSelected());
  EXPECT_TRUE(shown(controller->noCoinsAlert));
  EXPECT_EQ(pageCoins->text, "0");
  tap(0);  // deselecting gives the price back exactly
  EXPECT_EQ(pageCoins->text, "10");
  EXPECT_EQ(client.ctx->vars.numberOfTicketsSelected, 1);
  ASSERT_EQ(controller->selectedTickets.size(), 1u);
  EXPECT_EQ(controller->selectedTickets[0].hash, "h2");
  EXPECT_EQ(lobbyCoins->text, "20");  // nothing moves before the purchase
  client.advance(TicketToaster::kShownSeconds + 0.1);
  EXPECT_FALSE(shown(controller->noCoinsAlert));
}

TEST_F(TicketPageFixture, BuyingWithNothingSelectedOnlyTellsThePlayer) {
  open(game("5", 600));
  answer(dealt());
  controller->buyButtonOnClick();
  EXPECT_TRUE(shown(controller->noTicketToaster));
  EXPECT_EQ(requests(), 1u);
}

TEST_F(TicketPageFixture, PurchasesAddUpToFourOwnedTicketsOnTheDeviceAndTheTile) {
  lobbyCoins->text = "500";
  const auto g = game("5", 600);
  tile->SetNormalPrizeGameData(g);
  ASSERT_EQ(tile->thisGameID, "52024-05-01");
  open(g);
  answer(dealt({1}));
  tap(0);
  tap(2);
  controller->buyButtonOnClick();
  EXPECT_TRUE(shown(ticketLoading));
  EXPECT_FALSE(shown(controller->closeButton));
  const auto& put = client.http->requests().back();
  EXPECT_EQ(put.method, engine::HttpMethod::Put);
  EXPECT_EQ(put.url, "https://api.test/bingo/api/purchaseTicketWithGiftBox");
  EXPECT_EQ(put.body, buildPurchaseBody(controller->selectedTickets, "5", "2024-05-01", 0, 1));
  EXPECT_NE(put.body.find(R"(,"ticketsPurchased":1})"), std::string::npos);

  answer(R"({"result":"success","coins":480,"ids":[200,202]})");
  EXPECT_EQ(controller->lastPurchaseResult(), "success");
  EXPECT_TRUE(cards[0]->isPurchased());
  EXPECT_TRUE(cards[2]->isPurchased());
  EXPECT_FALSE(cards[3]->isPurchased());
  EXPECT_FALSE(cards[0]->gameObject().getComponent<engine::Button>()->interactable);
  EXPECT_EQ(lobbyCoins->text, "480");
  EXPECT_EQ(pageCoins->text, "480");
  EXPECT_FALSE(shown(ticketLoading));
  EXPECT_TRUE(shown(controller->closeButton));
  EXPECT_TRUE(shown(controller->buyButton));
  EXPECT_TRUE(controller->selectedTickets.empty());
  const std::string key = "5#2024-05-01#10:10:00";
  EXPECT_EQ(stored(Prefs::kSavedTickets)[key].size(), 3u);
  EXPECT_EQ(stored(Prefs::kSavedTickets)[key]["200"], numbers(1));
  EXPECT_EQ(stored(Prefs::kPurchasedData)[key], 3);
  EXPECT_EQ(tile->numberOfTickets->text, "3");

  tap(3);
  controller->buyButtonOnClick();
  EXPECT_NE(client.http->requests().back().body.find(R"(,"ticketsPurchased":3})"),
            std::string::npos);
  answer(R"({"result":"success","coins":470,"ids":[203]})");
  EXPECT_FALSE(shown(controller->buyButton));
  EXPECT_EQ(stored(Prefs::kLoadingCompletedGames)[key], 1);
  EXPECT_EQ(tile->numberOfTickets->text, "4");

  // All four owned: the page shows them from the device without asking.
  controller->closeTicketPage();
  const auto before = requests();
  open(g);
  EXPECT_EQ(requests(), before);
  EXPECT_TRUE(shown(ticketPanel));
  EXPECT_FALSE(shown(ticketLoading));
  EXPECT_FALSE(shown(controller->buyButton));
  for (auto* card : cards)
    EXPECT_TRUE(card->isPurchased());
  EXPECT_EQ(cards[3]->bingoTicket.ticket_id, 203);
}

TEST_F(TicketPageFixture, FailedPurchasesKeepTheSelectionAndSayWhy) {
  struct Case {
    engine::HttpResponse response;
    std::string word;
    engine::Required<engine::GameObject> TicketPurchaseController::*toaster;
  };
  const Case cases[] = {
      {engine::HttpResponse::withStatus(200, R"({"result":"insufficient balance"})"),
       "insufficient balance", &TicketPurchaseController::noCoinsAlert},
      {engine::HttpResponse::withStatus(200, R"({"result":"ticket purchase limit reached"})"),
       "limitReach", &TicketPurchaseController::ticketTimeLimitToaster},
      {engine::HttpResponse::withStatus(200, R"({"result":"parameter missing"})"),
       "parameterMissing", &TicketPurchaseController::onInternalErrorToaster},
      {engine::HttpResponse::withStatus(200, R"({"result":"maybe later"})"), "parameterMissing",
       &TicketPurchaseController::onInternalErrorToaster},
      {engine::HttpResponse::withStatus(500), "parameterMissing",
       &TicketPurchaseController::onInternalErrorToaster},
      {engine::HttpResponse::transportFailure("reset"), "parameterMissing",
       &TicketPurchaseController::onInternalErrorToaster},
  };
  open(game("5", 600));
  answer(dealt());
  tap(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word + " " + c.response.body);
    controller->buyButtonOnClick();
    answer(c.response);
    EXPECT_EQ(controller->lastPurchaseResult(), c.word);
    EXPECT_TRUE(shown(controller->*c.toaster));
    EXPECT_TRUE(shown(controller->closeButton));
    EXPECT_FALSE(shown(ticketLoading));
    EXPECT_TRUE(cards[1]->isSelected());
    EXPECT_FALSE(cards[1]->isPurchased());
    EXPECT_EQ(controller->selectedTickets.size(), 1u);
    EXPECT_EQ(pageCoins->text, "10");
    EXPECT_EQ(stored(Prefs::kSavedTickets), Json::object());
    EXPECT_EQ(stored(Prefs::kPurchasedData), Json::object());
    client.advance(TicketToaster::kShownSeconds + 0.1);
  }
}

TEST_F(TicketPageFixture, TenSecondsBeforeTheStartThePageHandsOverToTheGameWhenItHasPlayers) {
  for (int playerCount : {3, 0}) {
    SCOPED_TRACE(playerCount);
    gamePage->entered.clear();
    panels->showGameLobby();
    const auto g = game("5", 13, playerCount);
    open(g);
    answer(dealt());
    EXPECT_EQ(countdown->text, "00:00:13");
    client.advance(2);
    EXPECT_EQ(countdown->text, "00:00:11");
    EXPECT_TRUE(shown(ticketPanel));
    client.advance(1);
    EXPECT_EQ(countdown->text, "00:00:00");
    EXPECT_FALSE(shown(ticketPanel));
    EXPECT_FALSE(controller->pageOpen());
    EXPECT_EQ(gamePage->entered.size(), playerCount > 0 ? 1u : 0u);
    EXPECT_EQ(shown(gamePanel), playerCount > 0);
    EXPECT_EQ(shown(lobbyWindow), playerCount == 0);
    client.advance(3);
    EXPECT_EQ(countdown->text, "00:00:00");  // the countdown stopped
    gamePanel->SetActive(false);
    client.advance(1000);  // let the game start and pass
  }
}

TEST_F(TicketPageFixture, LiveCountsOfTheOpenGameUpdateThePage) {
  open(game("5", 600, 2));
  EXPECT_EQ(controller->dynamicPlayerCount, 2);
  controller->setPlayerCountFromSocket(" 5:2024-05-01 ", "7");
  EXPECT_EQ(players->text, "7");
  EXPECT_EQ(controller->dynamicPlayerCount, 7);
  EXPECT_EQ(controller->selectedBingoGame.no_of_players, 7);
  controller->setPlayerCountFromSocket("6:2024-05-01", "9");
  EXPECT_EQ(players->text, "7");
  controller->setPlayerCountFromSocket("5:2024-05-01", "many");
  EXPECT_EQ(players->text, "many");
  EXPECT_EQ(controller->dynamicPlayerCount, 7);
  // Through the schedule's live handler.
  client.schedule->setPlayerCountFromSocket = [this](const std::string& k, const std::string& n) {
    controller->setPlayerCountFromSocket(k, n);
  };
  client.schedule->OnlinePlayers(
      Json{{"scheduleId", "5"}, {"gameDate", "2024-05-01"}, {"onlinePlayers", 4}});
  EXPECT_EQ(players->text, "4");
  EXPECT_EQ(controller->dynamicPlayerCount, 4);
}

TEST_F(TicketPageFixture, ATileCountGivenAtOpeningWinsOverTheGames) {
  open(game("5", 600, 2), 5);
  EXPECT_EQ(players->text, "5");
  EXPECT_EQ(controller->dynamicPlayerCount, 5);
}

TEST_F(TicketPageFixture, GuestsAreAskedToSignInInTheFormAsked) {
  controller->signInForRealGames(false);
  EXPECT_TRUE(shown(controller->mustSignInWindow));
  EXPECT_FALSE(shown(controller->mustSignInWindowUnskippable));
  controller->closeSignInWindow();
  controller->signInForRealGames(true);
  EXPECT_FALSE(shown(controller->mustSignInWindow));
  EXPECT_TRUE(shown(controller->mustSignInWindowUnskippable));
}

TEST_F(TicketPageFixture, StoredCountsReachTheTilesWhenTheLobbyStartsAndOnEveryRowUpdate) {
  Prefs::write(*client.store, Prefs::kPurchasedData,
               R"({"5#2024-05-01#10:10:00":2,"6#2024-05-01#10:20:00":1})");
  auto& fresh = world.createObject("Counts").addComponent<NumberOfTicketsPurchasedUIManager>();
  fresh.normalGames = {tile};
  client.advance(0);
  EXPECT_EQ(fresh.purchasedData,
            (std::map<std::string, std::int32_t>{{"52024-05-01", 2}, {"62024-05-01", 1}}));

  fresh.lobby = &client.lobby;
  for (const char* id : {"6", "5"}) {
    SCOPED_TRACE(id);
    // The lobby below binds the row; the tile then shows the count of its new game.
    tile->SetNormalPrizeGameData(game(id, std::string(id) == "5" ? 600 : 1200));
    fresh.updateGameListUi({}, "normalgames");
    EXPECT_EQ(tile->numberOfTickets->text, std::string(id) == "5" ? "2" : "1");
  }
  EXPECT_EQ(client.lobby.updatesOf("normalgames"), 2u);
}

}  // namespace
}  // namespace lottamo
