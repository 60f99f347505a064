// Buying tickets from a lobby tile against the local game server: the dealt tickets on the page,
// a purchase paid in coins and kept on the device, the tickets the service already knows as
// owned on the next visit, the limit of four, and the hand-over to the game page before the
// start.
#include <gtest/gtest.h>

#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RemainingTime.h"
#include "client/records/Prefs.h"
#include "client/tickets/LocalTicketStore.h"
#include "client/tickets/Ticket.h"
#include "client/tickets/TicketPurchaseController.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::TestClient;

const std::string kPage = "MainCanvas/TicketPage";

std::string textAt(TestClient& c, const std::string& path) {
  auto* o = c.object(path);
  auto* t = o ? o->getComponent<engine::Text>() : nullptr;
  // Text under an inactive parent counts as absent, so an expected value must really be on show.
  return t && o->activeInHierarchy() ? t->plain() : std::string();
}

std::string tilePath(int i) {
  return "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile" + std::to_string(i);
}

// Null when the page has no such card, which the waits below use before they look further.
Ticket* card(TestClient& c, int i) {
  auto* o = c.object(kPage + "/Cards/TicketCard" + std::to_string(i));
  return o ? o->getComponent<Ticket>() : nullptr;
}

// Looked up afresh each time and dereferenced unchecked, so the scene with the controller must be
// loaded.
TicketPurchaseController& controller(TestClient& c) {
  return *c.object("TicketController")->getComponent<TicketPurchaseController>();
}

bool signInAsGuest(TestClient& c) {
  if (!c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the sign-in choice"))
    return false;
  EXPECT_TRUE(engine::tapByName(c.world(), "GuestButton"));
  return c.runUntil(
      [&] { return textAt(c, "MainCanvas/GameLobby/AccountBar/UserName").rfind("Guest", 0) == 0; },
      20s, "the guest's lobby");
}

// The first classic tile whose game starts between `from` and `to` seconds from now.
int tileStartingWithin(TestClient& c, double from, double to) {
  // Returns the lowest matching index, or -1, so callers can poll until the result is at least 0.
  for (int i = 0; i < 10; ++i) {
    auto* tile = c.object(tilePath(i));
    auto* item = tile ? tile->getComponent<NormalPrizeItem>() : nullptr;
    if (!item || !item->currentBingoGame)
      continue;
    // Uses the client's own clock and its stored time difference, the same inputs the hand-over
    // test measures with.
    const double left = remainingSeconds(*item->currentBingoGame, c.context().vars.timeDifference,
                                         *c.context().clock);
    if (left >= from && left <= to)
      return i;
  }
  return -1;
}

bool pageShowsTickets(TestClient& c) {
  return c.runUntil(
      [&] {
        // Card 3 is the last of the four, so once it is active with the loading overlay gone the
        // cards can be tapped.
        return c.isShown(kPage) && !c.isShown("MainCanvas/TicketLoading") && card(c, 3) &&
               card(c, 3)->gameObject().activeInHierarchy();
      },
      20s, "the dealt tickets");
}

// True means only that the purchase has ended, well or badly; callers read lastPurchaseResult()
// for the outcome. The wait tests its condition before any frame, so it relies on the tap itself
// having put the purchase in flight.
bool buy(TestClient& c) {
  EXPECT_TRUE(engine::tapByName(c.world(), kPage + "/BuyButton"));
  return c.runUntil([&] { return !controller(c).purchaseInFlight(); }, 20s, "the purchase");
}

// Follows one guest through three visits to the same game: two tickets bought, then the other two,
// then a look at the full set. At 10 coins each the balance goes 500, 480, 460. Every visit reuses
// the tile index found at the start.
TEST(Tickets, AGuestBuysTicketsUpToFourAndTheDeviceKeepsThem) {
  testsupport::LocalServer server("fast", {"--bots", "0"});
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(signInAsGuest(c));
  int tile = -1;
  // At least a minute ahead leaves room for both purchases before the page closes itself shortly
  // before the start.
  ASSERT_TRUE(c.runUntil([&] { return (tile = tileStartingWithin(c, 60, 90)) >= 0; }, 20s,
                         "a game a minute away"));
  // A copy, so the key below stays that of this game whatever the tile shows later.
  const BingoGame game =
      *c.object(tilePath(tile))->getComponent<NormalPrizeItem>()->currentBingoGame;
  const std::string key = LocalTicketStore::gameKey(game);

  ASSERT_TRUE(engine::tapByName(c.world(), tilePath(tile)));
  ASSERT_TRUE(pageShowsTickets(c));
  EXPECT_EQ(textAt(c, kPage + "/Coins/Text"), "500");
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(card(c, i)->isPurchased());
    EXPECT_EQ(textAt(c, kPage + "/Cards/TicketCard" + std::to_string(i) + "/Cost"), "-10");
  }
  EXPECT_FALSE(textAt(c, kPage + "/Countdown").empty());

  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/Cards/TicketCard0"));
  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/Cards/TicketCard1"));
  // The page takes the chosen tickets off its total before anything is paid: 500 - 2 * 10 = 480.
  // The lobby's balance is checked only after the purchase.
  EXPECT_EQ(textAt(c, kPage + "/Coins/Text"), "480");
  ASSERT_TRUE(buy(c));
  EXPECT_EQ(controller(c).lastPurchaseResult(), "success");
  EXPECT_EQ(textAt(c, "MainCanvas/GameLobby/AccountBar/Coins"), "480");
  EXPECT_TRUE(card(c, 0)->isPurchased());
  EXPECT_TRUE(card(c, 1)->isPurchased());
  EXPECT_EQ(textAt(c, tilePath(tile) + "/Tickets"), "2");
  auto& store = *c.context().store;
  // Two records are kept under the same game key: the saved tickets themselves and, below, a plain
  // count of them.
  EXPECT_EQ(Json::parse(Prefs::read(store, Prefs::kSavedTickets))[key].size(), 2u);
  EXPECT_EQ(Json::parse(Prefs::read(store, Prefs::kPurchasedData))[key], 2);

  // Back again: the service deals the same four and knows two of them as the player's.
  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/CloseButton"));
  EXPECT_FALSE(c.isShown(kPage));
  ASSERT_TRUE(engine::tapByName(c.world(), tilePath(tile)));
  ASSERT_TRUE(pageShowsTickets(c));
  EXPECT_TRUE(card(c, 0)->isPurchased());
  EXPECT_TRUE(card(c, 1)->isPurchased());
  EXPECT_FALSE(card(c, 2)->isPurchased());
  EXPECT_TRUE(c.isShown(kPage + "/BuyButton"));
  // Only the two unowned cards are tapped, so this purchase costs 20 more and brings the lobby
  // from 480 to 460.
  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/Cards/TicketCard2"));
  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/Cards/TicketCard3"));
  ASSERT_TRUE(buy(c));
  EXPECT_EQ(controller(c).lastPurchaseResult(), "success");
  EXPECT_EQ(textAt(c, "MainCanvas/GameLobby/AccountBar/Coins"), "460");
  // With four tickets owned there is nothing left to buy, so the button goes.
  EXPECT_FALSE(c.isShown(kPage + "/BuyButton"));
  EXPECT_EQ(Json::parse(Prefs::read(store, Prefs::kSavedTickets))[key].size(), 4u);
  // The game is marked complete once all four tickets are on the device.
  EXPECT_EQ(Json::parse(Prefs::read(store, Prefs::kLoadingCompletedGames))[key], 1);
  EXPECT_EQ(textAt(c, tilePath(tile) + "/Tickets"), "4");

  // All four owned: the page is there at once, from the device.
  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/CloseButton"));
  ASSERT_TRUE(engine::tapByName(c.world(), tilePath(tile)));
  // Checked with no frame run since the tap, so an answer from the service could not have arrived
  // in time to open the page.
  EXPECT_TRUE(c.isShown(kPage));
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(card(c, i)->isPurchased());
  EXPECT_FALSE(c.isShown(kPage + "/BuyButton"));
}

// The purchase answered with what a hostile or broken server might send: each ends with the
// error notice and the page ready to try again, the service is asked what was sold (nothing), and
// the next purchase goes through.
TEST(Tickets, HostilePurchaseAnswersEndInTheErrorNoticeAndBuyNothing) {
  struct Fault {
    const char* what;
    // Spliced in after a comma and before the closing brace, so it must be a list of JSON members
    // without a comma at either end.
    std::string fault;  // the hostile control body, without the endpoint
  };
  // A `repeat` multiplies the body: ten characters 300000 times make 3,000,000 bytes, and one
  // bracket 50000 times makes that many open arrays.
  const Fault faults[] = {
      {"a server error", R"("status":500,"body":"{")"},
      {"a truncated answer", R"("body":"{\"result\":\"succ")"},
      {"a page instead of JSON", R"("content_type":"text/html","body":"<html>busy</html>")"},
      {"fifty thousand levels of nesting", R"("body":"[","repeat":50000)"},
      {"three megabytes", R"("body":"aaaaaaaaaa","repeat":300000)"},
  };
  // Games half a minute apart, so the lobby's tiles reach a few minutes ahead: the faults and
  // their settling take a minute or more before the last purchase.
  testsupport::LocalServer server("fast", {"--bots", "0"},
                                  R"({"timing":{"classic_every_seconds":30}})");
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(signInAsGuest(c));
  int tile = -1;
  // The lower bound of 90 seconds leaves time for all the faults ahead of the start; the upper one
  // still accepts games that the half-minute schedule puts several tiles along.
  ASSERT_TRUE(c.runUntil([&] { return (tile = tileStartingWithin(c, 90, 240)) >= 0; }, 40s,
                         "a game a few minutes away"));
  const BingoGame game =
      *c.object(tilePath(tile))->getComponent<NormalPrizeItem>()->currentBingoGame;
  ASSERT_TRUE(engine::tapByName(c.world(), tilePath(tile)));
  ASSERT_TRUE(pageShowsTickets(c));
  // Chosen once, before the loop. The ticket has to stay chosen through each failure, because
  // neither the retries nor the final purchase tap it again.
  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/Cards/TicketCard0"));
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    // Armed for a single answer to the purchase endpoint, so the settling that follows talks to
    // the service undisturbed.
    testsupport::postControl(
        server.controlUrl() + "hostile/rest",
        R"({"endpoint":"purchaseTicketWithGiftBox","times":1,)" + f.fault + "}");
    ASSERT_TRUE(buy(c));
    // All the faults, from a bad status to an oversized body, come out as this one result.
    EXPECT_EQ(controller(c).lastPurchaseResult(), "parameterMissing");
    EXPECT_TRUE(c.isShown(kPage + "/ErrorToaster"));
    EXPECT_TRUE(c.isShown(kPage + "/CloseButton"));
    EXPECT_FALSE(c.isShown("MainCanvas/TicketLoading"));
    // The error notice appears before the client has settled what was sold, so the ticket, the
    // balance and the pending record are checked only after this wait.
    ASSERT_TRUE(c.runUntil([&] { return !controller(c).reconciling(); }, 20s, "the settling"));
    EXPECT_FALSE(card(c, 0)->isPurchased());
    EXPECT_EQ(textAt(c, "MainCanvas/GameLobby/AccountBar/Coins"), "500");
    // An empty object means no purchase is left waiting to be settled.
    EXPECT_EQ(Prefs::read(*c.context().store, Prefs::kPendingPurchases), "{}");
    // Drops whatever is left of this fault before the next one is armed.
    testsupport::postControl(server.controlUrl() + "hostile/clear", "{}");
  }
  ASSERT_TRUE(buy(c));
  EXPECT_EQ(controller(c).lastPurchaseResult(), "success");
  EXPECT_TRUE(card(c, 0)->isPurchased());
  // One ticket paid for once: 500 - 10 = 490, so none of the failed attempts was charged.
  EXPECT_EQ(textAt(c, "MainCanvas/GameLobby/AccountBar/Coins"), "490");
  EXPECT_EQ(Json::parse(Prefs::read(*c.context().store,
                                    Prefs::kSavedTickets))[LocalTicketStore::gameKey(game)]
                .size(),
            1u);
}

// Buys one ticket and then only lets time pass; no tap closes the page or opens the game.
TEST(Tickets, TenSecondsBeforeTheStartThePageTakesThePlayerIntoTheGame) {
  testsupport::LocalServer server;
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(signInAsGuest(c));
  int tile = -1;
  // A start at least 16 seconds off leaves about six to buy before the ten-second mark. One at
  // most 40 seconds off reaches that mark within 30, inside the 40-second wait below.
  ASSERT_TRUE(c.runUntil([&] { return (tile = tileStartingWithin(c, 16, 40)) >= 0; }, 20s,
                         "a game half a minute away"));
  // Copied while the tile still shows it, as the game is needed after the lobby has gone.
  const BingoGame game =
      *c.object(tilePath(tile))->getComponent<NormalPrizeItem>()->currentBingoGame;
  ASSERT_TRUE(engine::tapByName(c.world(), tilePath(tile)));
  ASSERT_TRUE(pageShowsTickets(c));
  ASSERT_TRUE(engine::tapByName(c.world(), kPage + "/Cards/TicketCard0"));
  ASSERT_TRUE(buy(c));
  ASSERT_EQ(controller(c).lastPurchaseResult(), "success");

  ASSERT_TRUE(c.runUntil([&] { return !c.isShown(kPage); }, 40s, "the page to close"));
  // Read straight after the frame that closed the page. At most 10 seconds left shows it did not
  // close early, and more than 8 allows under two seconds of delay.
  const double left = remainingSeconds(game, c.context().vars.timeDifference, *c.context().clock);
  EXPECT_LE(left, 10.0);
  EXPECT_GT(left, 8.0);
  EXPECT_TRUE(c.isShown("MainCanvas/GamePage"));
  EXPECT_FALSE(c.isShown("MainCanvas/GameLobby"));
  // The id joins the schedule and the date, so the player must have landed in this very game and
  // not just on the game page.
  EXPECT_EQ(c.context().vars.currentGameID, game.schedule_id + game.date_string);
}

}  // namespace
}  // namespace lottamo
