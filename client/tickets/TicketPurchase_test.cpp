/*
 * Drives the ticket page through a scripted client: taps on tiles and cards, scripted HTTP
 * answers, delivered server events and an advancing clock. The checks look at what is shown, what
 * was requested and what the device has stored. Tests on the fixture start from a connected lobby
 * with games; the others build their own client, as those must that fill the device store before
 * connecting. They cover filling the page, selecting and buying, settling purchases without an
 * answer, the handover at the countdown's end and live player counts.
 */
#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/net/PurchaseBody.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"
#include "client/tickets/Ticket.h"
#include "client/tickets/TicketPurchaseController.h"
#include "client/tickets/TicketToaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace lottamo {
namespace {

using namespace lobbytest;

constexpr const char* kPage = "MainCanvas/TicketPage";
constexpr const char* kTicketLoader = "MainCanvas/TicketLoading";
constexpr const char* kLobbyCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kPageCoins = "MainCanvas/TicketPage/Coins/Text";
constexpr const char* kPlayers = "MainCanvas/TicketPage/Players";
constexpr const char* kCountdown = "MainCanvas/TicketPage/Countdown";

std::string card(int i) {
  return std::string(kPage) + "/Cards/TicketCard" + std::to_string(i);
}
std::string page(const char* child) {
  return std::string(kPage) + "/" + child;
}

// A signed-in guest with `coins` in the lobby; the page is opened by a tap on a game's tile.
struct TicketPage : ::testing::Test {
  LobbyScript c;
  void start(int coins, Json classic) {
    c.connect(coins);
    c.deliver("CompleteGames", completeGames(std::move(classic), Json::array()));
  }
  // A classic game whose winning pattern is the top row.
  Json game(const std::string& id, double secondsAhead, int players = 2) {
    auto json = c.game(id, secondsAhead, players);
    json["pattern"] = "31";
    return json;
  }
  // Joins schedule id, UTC date and time with '#' straight from the JSON, without
  // LocalTicketStore::gameKey, so a change to the stored format there fails here.
  static std::string keyOf(const Json& game) {
    return game["scheduleid"].get<std::string>() + "#" + game["gamedateutc"].get<std::string>() +
           "#" + game["gametime"].get<std::string>();
  }
  void open(int tile = 0) { ASSERT_TRUE(c.tap(classicTile(tile))); }
  // Positions of the ticket requests in the order sent. The page and the settlement of a purchase
  // ask the same address, so both kinds are found.
  std::vector<std::size_t> ticketRequests() {
    std::vector<std::size_t> found;
    const auto& requests = c.http().requests();
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (requests[i].url.find("getTickets?") != std::string::npos)
        found.push_back(i);
    return found;
  }
  void answerTickets(engine::HttpResponse response) {
    // Answers the newest ticket request; the frame after it lets the waiting coroutine take the
    // answer.
    c.http().respondTo(ticketRequests().back(), std::move(response));
    c.frame();
  }
  void answerTickets(const std::string& body) {
    answerTickets(engine::HttpResponse::withStatus(200, body));
  }
  void answerPurchase(engine::HttpResponse response) {
    // Tests that buy more than once rely on requestTo finding the newest match.
    c.http().respondTo(c.requestTo("purchaseTicket"), std::move(response));
    c.frame();
  }
  void answerPurchase(const std::string& body) {
    answerPurchase(engine::HttpResponse::withStatus(200, body));
  }
  bool tapCard(int i) { return c.tap(card(i)); }
  bool purchased(int i) { return c.shown(card(i) + "/Bought"); }
  bool selected(int i) { return c.shown(card(i) + "/Selected"); }
  TicketPurchaseController& controller() {
    return c.component<TicketPurchaseController>("TicketController");
  }
  Json stored(TextPref pref) { return Json::parse(Prefs::read(c.store(), pref)); }
};

TEST_F(TicketPage, DealtTicketsAreShownWithThePatternAndTheOwnedOnesSealed) {
  const auto g = game("5", 600, 3);
  start(20, Json::array({g}));
  open();
  ASSERT_EQ(ticketRequests().size(), 1u);
  EXPECT_EQ(c.http().requests()[ticketRequests()[0]].url,
            std::string(testsupport::ScriptedClient::kRestBase) +
                "getTickets?schid=5&gamedate=2024-05-01");
  EXPECT_EQ(c.textOf(kPageCoins), "20");
  EXPECT_EQ(c.textOf(kPlayers), "3");
  EXPECT_TRUE(c.shown(kTicketLoader));
  // The page stays hidden behind the loader until tickets have come.
  EXPECT_FALSE(c.shown(kPage));

  answerTickets(dealtTickets({1}));
  EXPECT_TRUE(c.shown(kPage));
  EXPECT_FALSE(c.shown(kTicketLoader));
  EXPECT_TRUE(c.shown(page("BuyButton")));
  // The argument of dealtTickets lists the positions already owned, so the count starts at 1 and
  // only card 1 is sealed.
  EXPECT_EQ(c.context().vars.numberOfTicketsPurchased, 1);
  EXPECT_EQ(c.textOf(card(0) + "/Grid/Cell0/Text"), "01");
  EXPECT_EQ(c.textOf(card(0) + "/Grid/Cell24/Text"), "25");
  // Cells are numbered row by row from 0: with the top row as the pattern, cell 4 is the last
  // coloured one and cell 5 the first plain one.
  EXPECT_EQ(c.component<engine::Text>(card(0) + "/Grid/Cell4/Text").color, Ticket::kPatternNumber);
  EXPECT_EQ(c.component<engine::Image>(card(0) + "/Grid/Cell4").color, Ticket::kPatternCell);
  EXPECT_EQ(c.component<engine::Text>(card(0) + "/Grid/Cell5/Text").color, Ticket::kPlainNumber);
  EXPECT_EQ(c.textOf(card(0) + "/Cost"), "-10");
  EXPECT_TRUE(purchased(1));
  EXPECT_TRUE(selected(1));
  EXPECT_FALSE(c.tap(card(1)));  // a bought card no longer answers
  EXPECT_FALSE(purchased(0));
  // Dealt ticket i has the id 100 + i and numbers from 1 + 10 * i, so owned ticket 1 is stored as
  // 101 with ticketNumbers(11). Tickets that are not owned are not stored.
  EXPECT_EQ(stored(Prefs::kSavedTickets), (Json{{keyOf(g), {{"101", ticketNumbers(11)}}}}));
}

TEST_F(TicketPage, TicketsAreAskedForAgainUntilSomeAreDealtWhileThePageIsOpen) {
  start(20, Json::array({game("5", 600), game("6", 20, 0)}));
  open();
  // Three answers that deal nothing: a refusal, an empty list and, for the empty string, an HTTP
  // 500. Each must lead to exactly one more request after the pause.
  for (const char* nothing : {"", R"({"result":"fail","reason":"parameter missing"})", "[]"}) {
    SCOPED_TRACE(nothing);
    const auto before = ticketRequests().size();
    if (*nothing)
      answerTickets(nothing);
    else
      answerTickets(engine::HttpResponse::withStatus(500));
    EXPECT_EQ(ticketRequests().size(), before);  // a short pause first
    // The extra 0.05 seconds carries the clock past the pause without reaching a second one.
    c.advance(TicketPurchaseController::kRetrySeconds + 0.05);
    EXPECT_EQ(ticketRequests().size(), before + 1);
    EXPECT_TRUE(c.shown(kTicketLoader));
  }
  answerTickets(dealtTickets());
  EXPECT_TRUE(c.shown(kPage));
  EXPECT_TRUE(c.shown(card(3)));
  EXPECT_FALSE(c.shown(kTicketLoader));
  ASSERT_TRUE(c.tap(page("CloseButton")));
  EXPECT_FALSE(c.shown(kPage));

  // A page that closes before its tickets came (ten seconds before the start of a game nobody
  // plays) asks no more and leaves no loader.
  open(1);
  const auto asked = ticketRequests().size();
  // One request from the first opening, three repeats and one from opening the second game make
  // five.
  ASSERT_EQ(asked, 5u);
  EXPECT_TRUE(controller().pageOpen());
  // Game 6 began 20 seconds ahead, so fewer than ten seconds are left after this step and the
  // countdown closes the page.
  c.advance(11);
  EXPECT_FALSE(controller().pageOpen());
  // The loop was still waiting for this answer. It resumes, finds the page closed and returns, so
  // the five seconds that follow bring no repeat.
  answerTickets("error");
  c.advance(5);
  EXPECT_EQ(ticketRequests().size(), asked);
  EXPECT_FALSE(c.shown(kTicketLoader));
  EXPECT_FALSE(c.shown(kPage));
  EXPECT_TRUE(c.shown("GameLobby"));
}

// A ticket costs 10 and the player has 20 coins: two selections preview 10 and then 0, and a third
// is refused.
TEST_F(TicketPage, SelectionPreviewsTheBalanceDownToZero) {
  start(20, Json::array({game("5", 600)}));
  open();
  answerTickets(dealtTickets());
  tapCard(0);
  EXPECT_EQ(c.textOf(kPageCoins), "10");
  tapCard(2);
  EXPECT_EQ(c.textOf(kPageCoins), "0");
  EXPECT_EQ(controller().balanceCoins, 0);
  tapCard(3);  // one more than the coins pay
  EXPECT_FALSE(selected(3));
  EXPECT_TRUE(c.shown(page("NoCoinsAlert")));
  EXPECT_EQ(c.textOf(kPageCoins), "0");
  tapCard(0);  // deselecting gives the price back exactly
  EXPECT_EQ(c.textOf(kPageCoins), "10");
  EXPECT_EQ(c.context().vars.numberOfTicketsSelected, 1);
  ASSERT_EQ(controller().selectedTickets.size(), 1u);
  // Card 0 was deselected, so the ticket left in the selection must be the one from card 2.
  EXPECT_EQ(controller().selectedTickets[0].hash, "h2");
  EXPECT_EQ(c.textOf(kLobbyCoins), "20");  // nothing moves before the purchase
  c.advance(TicketToaster::kShownSeconds + 0.1);
  EXPECT_FALSE(c.shown(page("NoCoinsAlert")));
}

TEST_F(TicketPage, BuyingWithNothingSelectedOnlyTellsThePlayer) {
  start(20, Json::array({game("5", 600)}));
  open();
  answerTickets(dealtTickets());
  ASSERT_TRUE(c.tap(page("BuyButton")));
  EXPECT_TRUE(c.shown(page("NoTicketToaster")));
  // The tap returns before anything is written down or sent.
  EXPECT_FALSE(c.requested("purchaseTicket"));
}

TEST_F(TicketPage, PurchasesAddUpToFourOwnedTicketsOnTheDeviceAndTheTile) {
  const auto g = game("5", 600);
  start(500, Json::array({g}));
  // The tile's id is schedule id and date run together, the same key under which setPurchasedData
  // reports a count.
  ASSERT_EQ(c.classic(0).thisGameID, "52024-05-01");
  open();
  answerTickets(dealtTickets({1}));
  tapCard(0);
  tapCard(2);
  ASSERT_TRUE(c.tap(page("BuyButton")));
  EXPECT_TRUE(c.shown(kTicketLoader));
  EXPECT_FALSE(c.shown(page("CloseButton")));
  const auto& put = c.http().requests()[c.requestTo("purchaseTicket")];
  EXPECT_EQ(put.method, engine::HttpMethod::Put);
  EXPECT_EQ(put.url,
            std::string(testsupport::ScriptedClient::kRestBase) + "purchaseTicketWithGiftBox");
  // The last argument is the number owned before this purchase, 1, without the two being bought.
  // The selection can still be read here because it is cleared only on success.
  EXPECT_EQ(put.body, buildPurchaseBody(controller().selectedTickets, "5", "2024-05-01", 0, 1));
  EXPECT_NE(put.body.find(R"(,"ticketsPurchased":1})"), std::string::npos);

  // The answer brings new ids for the bought tickets, and these replace the dealt ones: the ticket
  // dealt as 100 is stored as 200 with its own numbers.
  answerPurchase(R"({"result":"success","coins":480,"ids":[200,202]})");
  EXPECT_EQ(controller().lastPurchaseResult(), "success");
  EXPECT_TRUE(purchased(0));
  EXPECT_TRUE(purchased(2));
  EXPECT_FALSE(purchased(3));
  EXPECT_FALSE(c.tap(card(0)));
  EXPECT_EQ(c.textOf(kLobbyCoins), "480");
  EXPECT_EQ(c.textOf(kPageCoins), "480");
  EXPECT_FALSE(c.shown(kTicketLoader));
  EXPECT_TRUE(c.shown(page("CloseButton")));
  EXPECT_TRUE(c.shown(page("BuyButton")));
  EXPECT_TRUE(controller().selectedTickets.empty());
  const std::string key = keyOf(g);
  // One ticket owned from the start and two bought make three.
  EXPECT_EQ(stored(Prefs::kSavedTickets)[key].size(), 3u);
  EXPECT_EQ(stored(Prefs::kSavedTickets)[key]["200"], ticketNumbers(1));
  EXPECT_EQ(stored(Prefs::kPurchasedData)[key], 3);
  EXPECT_EQ(c.textOf(classicTile(0) + "/Tickets"), "3");

  tapCard(3);
  ASSERT_TRUE(c.tap(page("BuyButton")));
  // The first purchase has been added to the count, so the second one reports 3.
  EXPECT_NE(
      c.http().requests()[c.requestTo("purchaseTicket")].body.find(R"(,"ticketsPurchased":3})"),
      std::string::npos);
  answerPurchase(R"({"result":"success","coins":470,"ids":[203]})");
  // 3 + 1 reaches the limit of four, which hides the button and marks the game as completely
  // loaded.
  EXPECT_FALSE(c.shown(page("BuyButton")));
  EXPECT_EQ(stored(Prefs::kLoadingCompletedGames)[key], 1);
  EXPECT_EQ(c.textOf(classicTile(0) + "/Tickets"), "4");

  // All four owned: the page shows them from the device without asking.
  ASSERT_TRUE(c.tap(page("CloseButton")));
  const auto before = ticketRequests().size();
  open();
  c.frame();
  EXPECT_EQ(ticketRequests().size(), before);
  EXPECT_TRUE(c.shown(kPage));
  EXPECT_FALSE(c.shown(kTicketLoader));
  EXPECT_FALSE(c.shown(page("BuyButton")));
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(purchased(i)) << i;
  // The card filled from the device carries the id the purchase answer gave, not the dealt 103.
  EXPECT_EQ(c.component<Ticket>(card(3)).bingoTicket.ticket_id, 203);
}

TEST_F(TicketPage, FailedPurchasesKeepTheSelectionAndSayWhy) {
  struct Case {
    engine::HttpResponse response;
    std::string word;
    const char* notice;
  };
  // An answer with an unknown word, an HTTP error and a lost connection all come out as
  // "parameterMissing" and show the general error notice.
  const Case cases[] = {
      {engine::HttpResponse::withStatus(200, R"({"result":"insufficient balance"})"),
       "insufficient balance", "NoCoinsAlert"},
      {engine::HttpResponse::withStatus(200, R"({"result":"ticket purchase limit reached"})"),
       "limitReach", "LimitToaster"},
      {engine::HttpResponse::withStatus(200, R"({"result":"parameter missing"})"),
       "parameterMissing", "ErrorToaster"},
      {engine::HttpResponse::withStatus(200, R"({"result":"maybe later"})"), "parameterMissing",
       "ErrorToaster"},
      {engine::HttpResponse::withStatus(500), "parameterMissing", "ErrorToaster"},
      {engine::HttpResponse::transportFailure("reset"), "parameterMissing", "ErrorToaster"},
  };
  start(20, Json::array({game("5", 600)}));
  open();
  answerTickets(dealtTickets());
  tapCard(1);
  // All cases run on one page with one selected ticket, so each also proves that the failure
  // before it left the player able to buy again. The settlement request that the first failure
  // sends is left unanswered, so no settlement restarts the page in between.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.word + " " + k.response.body);
    ASSERT_TRUE(c.tap(page("BuyButton")));
    answerPurchase(k.response);
    EXPECT_EQ(controller().lastPurchaseResult(), k.word);
    EXPECT_TRUE(c.shown(page(k.notice)));
    EXPECT_TRUE(c.shown(page("CloseButton")));
    EXPECT_FALSE(c.shown(kTicketLoader));
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(purchased(1));
    EXPECT_EQ(controller().selectedTickets.size(), 1u);
    // Still the preview for one selected ticket, 20 - 10, since a failure does not reset it.
    EXPECT_EQ(c.textOf(kPageCoins), "10");
    EXPECT_EQ(stored(Prefs::kSavedTickets), Json::object());
    EXPECT_EQ(stored(Prefs::kPurchasedData), Json::object());
    // Lets the notice run out, so that the next case cannot pass on one left over from this case.
    c.advance(TicketToaster::kShownSeconds + 0.1);
    EXPECT_FALSE(c.shown(page(k.notice)));
  }
}

TEST_F(TicketPage, APurchaseIsWrittenDownBeforeItIsSentAndCrossedOutWithItsAnswer) {
  const auto g = game("5", 600);
  start(500, Json::array({g}));
  open();
  answerTickets(dealtTickets());
  tapCard(0);
  ASSERT_TRUE(c.tap(page("BuyButton")));
  EXPECT_EQ(stored(Prefs::kPendingPurchases), (Json{{keyOf(g), 1}}));
  // The entry must have been flushed as well as written, or a run killed at this point could lose
  // it.
  EXPECT_EQ(c.store().unflushedWrites(), 0);
  answerPurchase(R"({"result":"success","coins":490,"ids":[200]})");
  EXPECT_EQ(stored(Prefs::kPendingPurchases), Json::object());
  // A success removes the entry itself and starts no settlement.
  EXPECT_FALSE(controller().reconciling());
}

// A run killed between sending a purchase and storing its answer left it written down; the next
// sign-in asks the service what the player owns for each such game, stores that, and shows it.
TEST(TicketPurchaseRestart, UnansweredPurchasesAreSettledWithWhatTheServiceSaysIsOwned) {
  LobbyScript c;
  const auto bought = gameJson("5", 600);
  const auto unbought = gameJson("6", 900);
  const auto gone = gameJson("7", 1200);
  auto key = [](const Json& g) {
    return g["scheduleid"].get<std::string>() + "#" + g["gamedateutc"].get<std::string>() + "#" +
           g["gametime"].get<std::string>();
  };
  // Stored before connecting, because signing in starts the settlement. "not a game" does not
  // split into three parts at '#', so its entry is dropped without a request and only three games
  // are asked about.
  c.store().setString(
      "pendingPurchases",
      Json{{key(bought), 1}, {key(unbought), 1}, {key(gone), 1}, {"not a game", 1}}.dump());
  // A count left from before that the service will contradict: it deals tickets for game 6 but
  // marks none as owned.
  c.store().setString("purchasedData", Json{{key(unbought), 1}}.dump());
  c.connect();
  auto asked = [&](const std::string& id) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < c.http().requests().size(); ++i)
      if (c.http().requests()[i].url.find("getTickets?schid=" + id + "&") != std::string::npos)
        found.push_back(i);
    return found;
  };
  ASSERT_EQ(asked("5").size(), 1u);
  ASSERT_EQ(asked("6").size(), 1u);
  ASSERT_EQ(asked("7").size(), 1u);
  auto& controller = c.component<TicketPurchaseController>("TicketController");

  // The service cannot be reached at first: asked again after a pause, still written down.
  c.http().respondTo(asked("5")[0], engine::HttpResponse::transportFailure("reset"));
  c.http().respondTo(asked("6")[0], engine::HttpResponse::withStatus(200, dealtTickets()));
  // A refusal is still an answer from the service. It parses to no tickets, so the entry goes and
  // nothing is stored for game 7.
  c.http().respondTo(asked("7")[0], engine::HttpResponse::withStatus(
                                        200, R"({"result":"fail","reason":"parameter missing"})"));
  c.frame();
  const Json pending = Json::parse(Prefs::read(c.store(), Prefs::kPendingPurchases));
  // Games 6 and 7 are settled and the unreadable key is gone; only the game whose request failed
  // stays listed.
  EXPECT_EQ(pending, (Json{{key(bought), 1}}));
  EXPECT_TRUE(controller.reconciling());
  c.advance(TicketPurchaseController::kReconcileRetrySeconds + 0.1);
  ASSERT_EQ(asked("5").size(), 2u);
  c.http().respondTo(asked("5")[1], engine::HttpResponse::withStatus(200, dealtTickets({0, 2})));
  c.frame();

  EXPECT_FALSE(controller.reconciling());
  EXPECT_EQ(Json::parse(Prefs::read(c.store(), Prefs::kPendingPurchases)), Json::object());
  const Json saved = Json::parse(Prefs::read(c.store(), Prefs::kSavedTickets));
  // The owned positions 0 and 2 have the ids 100 and 102 and numbers starting at 1 and 21.
  EXPECT_EQ(saved, (Json{{key(bought), {{"100", ticketNumbers(1)}, {"102", ticketNumbers(21)}}}}));
  // The count stored for the game the service says nothing was bought in goes.
  EXPECT_EQ(Json::parse(Prefs::read(c.store(), Prefs::kPurchasedData)), (Json{{key(bought), 2}}));
  c.deliver("CompleteGames", completeGames(Json::array({bought, unbought, gone}), Json::array()));
  EXPECT_EQ(c.textOf(classicTile(0) + "/Tickets"), "2");
  EXPECT_EQ(c.textOf(classicTile(1) + "/Tickets"), "0");
}

TEST(TicketPurchaseRestart, AServiceThatStaysAwayLeavesThePurchaseForTheNextStart) {
  LobbyScript c;
  // An hour ahead, so that all the attempts, about a minute in total, and the quiet minute after
  // them fall before the start.
  const auto g = gameJson("5", 3600);
  const std::string key =
      "5#" + g["gamedateutc"].get<std::string>() + "#" + g["gametime"].get<std::string>();
  c.store().setString("pendingPurchases", Json{{key, 1}}.dump());
  c.connect();
  auto asked = [&] {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < c.http().requests().size(); ++i)
      if (c.http().requests()[i].url.find("getTickets?") != std::string::npos)
        found.push_back(i);
    return found;
  };
  // Attempt n must find exactly n requests sent: each failure is followed by one pause and one new
  // request, until the last attempt ends the loop.
  for (int attempt = 1; attempt <= TicketPurchaseController::kReconcileAttempts; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_EQ(asked().size(), static_cast<std::size_t>(attempt));
    c.http().respondTo(asked().back(), engine::HttpResponse::withStatus(503));
    c.frame();
    c.advance(TicketPurchaseController::kReconcileRetrySeconds + 0.1);
  }
  // Another minute without a request shows that the loop ended and is not merely pausing.
  c.advance(60);
  EXPECT_EQ(asked().size(), static_cast<std::size_t>(TicketPurchaseController::kReconcileAttempts));
  EXPECT_FALSE(c.component<TicketPurchaseController>("TicketController").reconciling());
  // Giving up clears only the mark of a running settlement; the stored entry stays, and the next
  // sign-in reads it again.
  EXPECT_EQ(Json::parse(Prefs::read(c.store(), Prefs::kPendingPurchases)), (Json{{key, 1}}));
  EXPECT_EQ(Prefs::read(c.store(), Prefs::kSavedTickets), "{}");
}

// An answer lost on the way (the reply cut after the service took the coins) is settled at once:
// the page starts over showing what the service sold, and the tile counts it.
TEST_F(TicketPage, APurchaseWhoseAnswerIsLostShowsWhatTheServiceSold) {
  const auto g = game("5", 600);
  start(500, Json::array({g}));
  open();
  answerTickets(dealtTickets());
  tapCard(1);
  tapCard(3);
  ASSERT_TRUE(c.tap(page("BuyButton")));
  const auto before = ticketRequests().size();
  answerPurchase(engine::HttpResponse::transportFailure("reset"));
  EXPECT_TRUE(c.shown(page("ErrorToaster")));
  // The settlement asks at once, without a pause, because the purchase no longer counts as in
  // flight when its answer is handled.
  ASSERT_EQ(ticketRequests().size(), before + 1);
  // This answers the settlement, not the page. It reports two owned tickets where the page counts
  // none, and that difference makes the page start over.
  answerTickets(dealtTickets({1, 3}));
  EXPECT_EQ(stored(Prefs::kPendingPurchases), Json::object());
  EXPECT_EQ(stored(Prefs::kPurchasedData)[keyOf(g)], 2);
  EXPECT_EQ(c.textOf(classicTile(0) + "/Tickets"), "2");
  // The coins left with the lost answer: the balances are asked for again and shown.
  const auto account = c.requestTo("userDetailsImproved");
  EXPECT_GT(account, before);
  c.http().respondTo(account, engine::HttpResponse::withStatus(
                                  200, Json{{"name", "Guest Player"}, {"coins", 480}}.dump()));
  c.frame();
  EXPECT_EQ(c.textOf(kLobbyCoins), "480");
  EXPECT_EQ(c.textOf(kPageCoins), "480");
  // The page asks for its tickets again and seals the two sold.
  ASSERT_EQ(ticketRequests().size(), before + 2);
  answerTickets(dealtTickets({1, 3}));
  EXPECT_TRUE(purchased(1));
  EXPECT_TRUE(purchased(3));
  EXPECT_FALSE(purchased(0));
  EXPECT_EQ(c.context().vars.numberOfTicketsPurchased, 2);
  EXPECT_EQ(stored(Prefs::kSavedTickets)[keyOf(g)].size(), 2u);
}

TEST(TicketPageHandover, TenSecondsBeforeTheStartThePageHandsOverToTheGameWhenItHasPlayers) {
  // With 3 players the page gives way to the game page, with 0 to the lobby. Each run needs a
  // client of its own, since the first ends outside the lobby.
  for (int players : {3, 0}) {
    SCOPED_TRACE(players);
    LobbyScript c;
    c.connect();
    c.deliver("CompleteGames",
              completeGames(Json::array({c.game("5", 13, players)}), Json::array()));
    ASSERT_TRUE(c.tap(classicTile(0)));
    c.http().respondTo(c.requestTo("getTickets?"),
                       engine::HttpResponse::withStatus(200, dealtTickets()));
    c.frame();
    EXPECT_EQ(c.textOf(kCountdown), "00:00:13");
    c.frame(1);
    c.frame(1);
    EXPECT_EQ(c.textOf(kCountdown), "00:00:11");
    EXPECT_TRUE(c.shown(kPage));
    // The third tick brings the 13 seconds down to ten, where the countdown gives no more text:
    // the label goes to zero and the page closes in the same step.
    c.frame(1);
    EXPECT_EQ(c.textOf(kCountdown), "00:00:00");
    EXPECT_FALSE(c.shown(kPage));
    EXPECT_FALSE(c.component<TicketPurchaseController>("TicketController").pageOpen());
    EXPECT_EQ(c.shown("GamePage"), players > 0);
    EXPECT_EQ(c.shown("GameLobby"), players == 0);
    c.advance(3);
    EXPECT_EQ(c.textOf(kCountdown), "00:00:00");  // the countdown stopped
    if (players == 0)
      continue;
    // Before the server starts it, a running list without the game does not end its page.
    c.deliver("WorkingGames", workingGames(Json::array({c.running("6", 20, 0)}), c.serverNow()));
    EXPECT_TRUE(c.shown("GamePage"));
    EXPECT_FALSE(c.shown("GameOverPanel"));
  }
}

TEST_F(TicketPage, LiveCountsOfTheOpenGameUpdateThePage) {
  start(20, Json::array({game("5", 600, 2)}));
  open();
  EXPECT_EQ(controller().dynamicPlayerCount, 2);
  // The spaces around the key are trimmed before it is compared with the open game's.
  c.deliver("PlayersCount", Json{{" 5:2024-05-01 ", 7}});
  EXPECT_EQ(c.textOf(kPlayers), "7");
  EXPECT_EQ(controller().dynamicPlayerCount, 7);
  EXPECT_EQ(controller().selectedBingoGame.no_of_players, 7);
  // Another game's count must leave the open page alone.
  c.deliver("PlayersCount", Json{{"6:2024-05-01", 9}});
  EXPECT_EQ(c.textOf(kPlayers), "7");
  // Text that is not a number is shown as it came, but the count that decides the handover keeps
  // its last value of 7.
  c.deliver("PlayersCount", Json{{"5:2024-05-01", "many"}});
  EXPECT_EQ(c.textOf(kPlayers), "many");
  EXPECT_EQ(controller().dynamicPlayerCount, 7);
  // This event names schedule, date and count in separate fields and must reach the same page.
  c.deliver("onlineplayers",
            Json{{"scheduleId", "5"}, {"gameDate", "2024-05-01"}, {"onlinePlayers", 4}});
  EXPECT_EQ(c.textOf(kPlayers), "4");
  EXPECT_EQ(controller().dynamicPlayerCount, 4);
}

TEST_F(TicketPage, ACountGivenAtOpeningWinsOverTheGames) {
  start(20, Json::array({game("5", 600, 2)}));
  // Called directly to pass a count of 5 for a game that has 2 players; a zero here would have
  // kept the 2.
  controller().initializeTicketsPage(*c.classic(0).currentBingoGame, 5);
  c.frame();
  EXPECT_EQ(c.textOf(kPlayers), "5");
  EXPECT_EQ(controller().dynamicPlayerCount, 5);
}

TEST_F(TicketPage, GuestsAreAskedToSignInInTheFormAsked) {
  start(20, Json::array({game("5", 600)}));
  controller().signInForRealGames(false);
  EXPECT_TRUE(c.shown("MainCanvas/MustSignIn"));
  EXPECT_FALSE(c.shown("MainCanvas/MustSignInUnskippable"));
  // The skip button takes down the skippable window only.
  ASSERT_TRUE(c.tap("MainCanvas/MustSignIn/Card/SkipButton"));
  EXPECT_FALSE(c.shown("MainCanvas/MustSignIn"));
  controller().signInForRealGames(true);
  EXPECT_FALSE(c.shown("MainCanvas/MustSignIn"));
  EXPECT_TRUE(c.shown("MainCanvas/MustSignInUnskippable"));
  // Looking up an object that does not exist throws, which shows that this window has no skip
  // button at all.
  EXPECT_THROW(c.object("MainCanvas/MustSignInUnskippable/Card/SkipButton"), std::logic_error);
}

TEST(TicketCounts, StoredCountsReachTheTilesWhenTheLobbyStartsAndFollowTheirGames) {
  LobbyScript c;
  const auto five = gameJson("5", 600);
  const auto six = gameJson("6", 1200);
  auto key = [](const Json& g) {
    return g["scheduleid"].get<std::string>() + "#2024-05-01#" + g["gametime"].get<std::string>();
  };
  // Stored before connecting, so the counts can only come from the device and not from a purchase
  // in this run.
  c.store().setString("purchasedData", Json{{key(five), 2}, {key(six), 1}}.dump());
  c.connect();
  // The tiles' keys drop the time and the separators: the entry for game 5 turns into
  // "52024-05-01".
  EXPECT_EQ(c.component<NumberOfTicketsPurchasedUIManager>("MainCanvas").purchasedData,
            (std::map<std::string, std::int32_t>{{"52024-05-01", 2}, {"62024-05-01", 1}}));
  c.deliver("CompleteGames", completeGames(Json::array({five, six}), Json::array()));
  EXPECT_EQ(c.textOf(classicTile(0) + "/Tickets"), "2");
  EXPECT_EQ(c.textOf(classicTile(1) + "/Tickets"), "1");
  // A row update moves game 6 from the second tile to the first; the second shows no game.
  c.deliver("CompleteGames", completeGames(Json::array({six}), Json::array()));
  EXPECT_EQ(c.textOf(classicTile(0) + "/Tickets"), "1");
  EXPECT_EQ(c.textOf(classicTile(1) + "/Tickets"), "0");
}

}  // namespace
}  // namespace lottamo
