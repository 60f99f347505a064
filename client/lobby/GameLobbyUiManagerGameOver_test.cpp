#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {
namespace {

using namespace lobbytest;
using Ids = std::vector<std::string>;

constexpr const char* kGamePage = "MainCanvas/GamePage";

Json calls(const std::string& scheduleId, int count) {
  std::string numbers;
  for (int n = 1; n <= count; ++n)
    numbers += (n > 1 ? "," : "") + std::to_string(n);
  return Json{{"randomcall",
               {{"randomCalls", numbers},
                {"scheduleId", std::stoi(scheduleId)},
                {"gameDate", "2024-05-01"},
                {"campaignId", 0}}}};
}

Json winner(const std::string& scheduleId, const std::string& socketId, const std::string& name) {
  return Json{{"socketid", socketId},
              {"winnerdetails",
               {{"scheduleId", std::stoi(scheduleId)},
                {"gameDate", "2024-05-01"},
                {"proPicUrl", ""},
                {"details", {{"name", name}, {"gender", 1}}}}}};
}

// How a finished game's page is left for the lobby.
struct WayOut {
  const char* name;
  // Ends the game on the page and returns the control that leads back to the lobby.
  std::string (*end)(LobbyScript& c, const std::string& game);
};

const WayOut kWaysOut[] = {
    {"another player wins",
     [](LobbyScript& c, const std::string& game) {
       c.deliver("new_winner", winner(game, "other", "Ann Lee"));
       return std::string(kGamePage) + "/LossPanel/LobbyButton";
     }},
    {"nobody wins by the last call",
     [](LobbyScript& c, const std::string&) {
       c.advance(21);
       return std::string(kGamePage) + "/GameOverPanel/LobbyButton";
     }},
};

// A player buys a ticket for the next classic game, is taken into it ten seconds before the
// start, plays it to its end and goes back to the lobby. Meanwhile the server's lists changed
// while the lobby was hidden; back in the lobby the tiles show the games as they stand, and the
// next game opens.
TEST(LobbyAfterAGame, ShowsTheGamesAsTheyStandAndTheNextGameOpens) {
  for (const auto& way : kWaysOut) {
    SCOPED_TRACE(way.name);
    LobbyScript c;
    c.connect(100);
    c.deliver("CompleteGames", completeGames(Json::array({c.game("1", 60, 2), c.game("2", 600, 2)}),
                                             Json::array({c.game("9", 3600, 5)})));
    ASSERT_EQ(c.textOf(realTile(0) + "/Time"), "11:00 AM");

    ASSERT_TRUE(c.tap(classicTile(0)));
    c.http().respondTo(c.requestTo("getTickets?schid=1&"),
                       engine::HttpResponse::withStatus(200, dealtTickets()));
    c.frame();
    ASSERT_TRUE(c.tap("MainCanvas/TicketPage/Cards/TicketCard0"));
    ASSERT_TRUE(c.tap("MainCanvas/TicketPage/BuyButton"));
    c.http().respondTo(
        c.requestTo("purchaseTicket"),
        engine::HttpResponse::withStatus(200, R"({"result":"success","coins":90,"ids":[501]})"));
    c.frame();
    ASSERT_EQ(c.textOf(classicTile(0) + "/Tickets"), "1");

    // Ten seconds before the start the ticket page hands over to the game page.
    c.advance(51);
    ASSERT_TRUE(c.shown(kGamePage));
    ASSERT_FALSE(c.shown("GameLobby"));
    // The game starts: the server lists it among the running games.
    c.advance(10);
    c.deliver("WorkingGames", workingGames(Json::array({c.running("1", 0, 0, 2)}), c.serverNow()));
    c.deliver("new_bingocalls", calls("1", 75));
    const auto lobbyButton = way.end(c, "1");
    ASSERT_TRUE(c.shown(lobbyButton));
    // The game is over: the server takes it off its running list.
    c.deliver("WorkingGames", workingGames(Json::array(), c.serverNow()));

    ASSERT_TRUE(c.tap(lobbyButton));
    c.advance(0.1);
    ASSERT_TRUE(c.shown("GameLobby"));
    EXPECT_FALSE(c.shown(kGamePage));
    EXPECT_EQ(c.classicRow(), (Ids{"2"}));
    EXPECT_EQ(c.realRow(), (Ids{"9"}));
    EXPECT_EQ(c.textOf(classicTile(0) + "/Time"), "10:10 AM");
    EXPECT_EQ(c.countdown(classicTile(0)), "9 Mins");
    EXPECT_EQ(c.textOf(realTile(0) + "/Time"), "11:00 AM");
    EXPECT_EQ(c.textOf(realTile(0) + "/Date"), "01-05-2024");
    EXPECT_EQ(c.textOf(realTile(0) + "/Players"), "5");

    // Play on: the next game opens.
    ASSERT_TRUE(c.tap(classicTile(0)));
    c.http().respondTo(c.requestTo("getTickets?schid=2&"),
                       engine::HttpResponse::withStatus(200, dealtTickets()));
    c.frame();
    EXPECT_TRUE(c.shown("MainCanvas/TicketPage/Cards/TicketCard3"));
    EXPECT_TRUE(c.component<TicketPurchaseController>("TicketController").pageOpen());
    EXPECT_EQ(c.textOf("MainCanvas/TicketPage/Coins/Text"), "90");
  }
}

}  // namespace
}  // namespace lottamo
