#include "client/autoplay/Autoplayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>

#include "client/game/GamePageScript.h"

namespace lottamo {
namespace {

using gametest::GamePageScript;
using gametest::numberAt;
using gametest::ticketNumbers;

constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";

// A game of the schedule starting `seconds` after 10:00:00 UTC, the client's start.
Json upcoming(int scheduleId, int seconds) {
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", 10 + seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return Json{{"scheduleid", std::to_string(scheduleId)},
              {"gamedateutc", gametest::kDate},
              {"gametime", time},
              {"pattern", "0"},
              {"players", 2},
              {"ticketprice", 10},
              {"winningcoins", 100},
              {"winningmoney", 0}};
}

// Four tickets dealt for the ticket page; the player owns those in `owned` (ids 100 + index).
std::string dealtForPurchase(std::initializer_list<int> owned = {}) {
  Json list = Json::array();
  for (int i = 0; i < 4; ++i) {
    Json ticket{{"ticket", ticketNumbers(i)},
                {"randomno", 1000 + i},
                {"time", "2024-05-01 09:00:00"},
                {"hash", gametest::numbered("h", i)},
                {"myticket", 0}};
    for (int o : owned)
      if (o == i) {
        ticket["myticket"] = 1;
        ticket["ticketid"] = 100 + i;
      }
    list.push_back(ticket);
  }
  return list.dump();
}

// A signed-in client played by the autoplayer, the test acting as the server: it deals and sells
// tickets, calls numbers, accepts claims and announces the winner.
struct Autoplay : ::testing::Test {
  GamePageScript c;
  std::vector<Json> events;

  void SetUp() override {
    c.world()
        .createObject("Autoplayer", &c.world().persistentRoot())
        .addComponent<Autoplayer>(true, PlayEvents([this](const std::string& line) {
                                    events.push_back(Json::parse(line));
                                  }),
                                  2);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : events)
      out.push_back(e["event"].get<std::string>());
    return out;
  }
  const Json* last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if ((*it)["event"] == name)
        return &*it;
    return nullptr;
  }
  std::size_t count(const std::string& name) const {
    std::size_t n = 0;
    for (auto& e : events)
      n += e["event"] == name;
    return n;
  }

  // Runs frames until `done` holds, answering nothing; fails after `seconds`.
  template <typename Done>
  bool until(Done done, double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
      if (done())
        return true;
      c.frame(0.05);
    }
    return done();
  }
  bool pending(const std::string& fragment) {
    for (std::size_t i = 0; i < c.http().requests().size(); ++i)
      if (c.http().requests()[i].url.find(fragment) != std::string::npos && !answered_.count(i))
        return true;
    return false;
  }
  void answerPending(const std::string& fragment, const std::string& body) {
    for (std::size_t i = 0; i < c.http().requests().size(); ++i)
      if (c.http().requests()[i].url.find(fragment) != std::string::npos &&
          answered_.insert(i).second)
        c.http().respondTo(i, engine::HttpResponse::withStatus(200, body));
    c.frame();
  }

  // One game as the server plays it with this player: the ticket page's tickets, the purchase,
  // the game page's tickets, calls that complete the middle row of both cards, the claims, and
  // the winner announced; the player collects and is back in the lobby.
  // The player buys two tickets for the next game and is taken into it.
  void buyAndEnter() {
    ASSERT_TRUE(until([&] { return pending("getTickets"); }, 30)) << "no ticket page";
    answerPending("getTickets", dealtForPurchase());
    ASSERT_TRUE(until([&] { return pending("purchaseTicket"); }, 30)) << "no purchase";
    answerPending("purchaseTicket", R"({"result":"success","coins":480,"ids":[100,101]})");
    ASSERT_TRUE(until([&] { return last("tickets_bought") != nullptr; }, 5));

    // The ticket page takes the player into the game ten seconds before its start.
    ASSERT_TRUE(until([&] { return c.shown("GamePage"); }, 300)) << "never entered";
    if (pending("getTickets"))
      answerPending("getTickets", dealtForPurchase({0, 1}));
    ASSERT_TRUE(until([&] { return c.shownCards() == 2; }, 5));
    c.advance(10);
  }

  void playGame(int scheduleId) {
    SCOPED_TRACE(scheduleId);
    buyAndEnter();
    if (HasFatalFailure())
      return;
    const int afterPurchase = std::stoi(c.textOf(kCoins));

    std::vector<int> calls;
    for (int shift : {0, 1})
      for (int p : {10, 11, 13, 14})
        calls.push_back(numberAt(p, shift));
    for (std::size_t k = 1; k <= calls.size(); ++k) {
      c.calls({calls.begin(), calls.begin() + k}, {.scheduleId = scheduleId});
      c.advance(1.5);  // a person's moment to daub
    }
    ASSERT_TRUE(until([&] { return pending("bingoV5"); }, 10)) << "no claim";
    std::set<std::string> claimed;
    for (auto& request : c.http().requests())
      if (request.url.find("bingoV5") != std::string::npos &&
          request.body.find(gametest::numbered("scheduleId=", scheduleId)) != std::string::npos)
        for (const char* id : {"ticketid=100", "ticketid=101"})
          if (request.body.find(id) != std::string::npos)
            claimed.insert(id);
    EXPECT_EQ(claimed, (std::set<std::string>{"ticketid=100", "ticketid=101"}));
    answerPending("bingoV5", R"({"result":"success"})");
    c.deliver("new_winner", gametest::winnerPayload("me", "Guest Player", 0, scheduleId));
    ASSERT_TRUE(until([&] { return c.shown("GameLobby") && !c.shown("GamePage"); }, 10))
        << "the win was not collected";
    c.advance(2);  // the coins' flight
    EXPECT_EQ(c.textOf(kCoins), std::to_string(afterPurchase + 100));

    // The game's gift box is offered: the player opens it, and its coins land as it closes.
    ASSERT_TRUE(until([&] { return pending("retrieveGift"); }, 10)) << "the box was not opened";
    answerPending("retrieveGift", R"({"coins":25,"money":"0.0000"})");
    ASSERT_TRUE(until([&] { return !c.shown("GiftBoxPanel"); }, 10)) << "the box stayed open";
    c.advance(2);
    EXPECT_EQ(c.textOf(kCoins), std::to_string(afterPurchase + 125));
  }

  std::set<std::size_t> answered_;
};

TEST_F(Autoplay, WithTooFewCoinsItAsksForARewardedVideoFirstAndPlaysOnWhenThereIsNone) {
  c.ads().videos = true;
  c.component<engine::Text>(kCoins).text = "120";
  c.advance(5);
  EXPECT_TRUE(c.ads().opened.empty()) << "120 coins still play";
  c.component<engine::Text>(kCoins).text = "60";
  ASSERT_TRUE(until([&] { return c.ads().opening() == 1; }, 15)) << "no video asked for";
  EXPECT_TRUE(c.shown("VideoAdPanel"));
  EXPECT_NE(c.ads().opened.at(0).playerId, "guest-1@bingo.test");
  c.ads().answerOpen(std::nullopt);
  ASSERT_TRUE(until([&] { return !c.shown("VideoAdPanel"); }, 10)) << "the panel stays open";
  c.deliver("CompleteGames",
            Json{{"gameList", Json::array({Json::array({upcoming(12, 90)}), Json::array()})},
                 {"gameCacheId", "c1"}});
  ASSERT_TRUE(until([&] { return pending("getTickets"); }, 15)) << "no game after the panel";
  EXPECT_EQ(c.ads().opened.size(), 1u) << "not asked again at once";
}

TEST_F(Autoplay, PlaysTwoGamesInARowBuyingDaubingClaimingAndCollecting) {
  c.deliver("CompleteGames",
            Json{{"gameList",
                  Json::array({Json::array({upcoming(12, 60), upcoming(13, 240)}), Json::array()})},
                 {"gameCacheId", "c1"}});

  playGame(12);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(last("game_entered")->at("game"), "122024-05-01");
  EXPECT_EQ(last("tickets_bought")->at("tickets"), 2);
  EXPECT_EQ(last("tickets_bought")->at("result"), "success");
  EXPECT_GE(count("bingo_button"), 1u);
  EXPECT_GE(count("claim_sent"), 1u);
  EXPECT_EQ(last("claim_answer")->at("answer"), "accepted");
  EXPECT_EQ(last("result")->at("result"), "win");
  EXPECT_EQ(last("result")->at("winnings"), "You Won 100 Coins");
  EXPECT_EQ(last("game_over")->at("games"), 1);
  EXPECT_EQ(last("call")->at("count"), 8);
  EXPECT_EQ(last("gift")->at("result"), "You earned 25 Coins.");
  EXPECT_EQ(last("money")->at("coins"), c.textOf(kCoins));
  EXPECT_FALSE(c.world().quitRequested());

  playGame(13);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(last("game_entered")->at("game"), "132024-05-01");
  EXPECT_EQ(count("result"), 2u);
  EXPECT_EQ(last("game_over")->at("games"), 2);
  // The last win is collected too, then the player leaves.
  EXPECT_TRUE(c.world().quitRequested());

  // What a watcher of the player's milestones saw, in order.
  auto seen = names();
  auto at = [&](const std::string& name, std::size_t from) {
    return std::find(seen.begin() + from, seen.end(), name) - seen.begin();
  };
  std::size_t i = at("signed_in", 0);
  for (const char* step : {"lobby", "tickets_bought", "game_entered", "call", "bingo_button",
                           "claim_sent", "claim_answer", "result", "game_over", "gift", "lobby",
                           "tickets_bought", "game_entered", "result", "game_over", "gift"}) {
    const auto next = at(step, i);
    ASSERT_LT(next, seen.size()) << step << " missing after event " << i;
    i = next;
  }
}

// The daily gift is taken when the lobby offers it, and the card of a lost game is scratched
// until its foil comes off and its prize shows, then closed.
TEST_F(Autoplay, TakesTheDailyGiftAndScratchesTheCardOfALostGame) {
  c.object("MainCanvas/GameLobby/DailyGift").SetActive(true);
  ASSERT_TRUE(until([&] { return pending("dailyGifts"); }, 10)) << "the daily gift was not taken";
  answerPending("dailyGifts", R"({"coins":40,"money":"0.0000"})");
  ASSERT_TRUE(until([&] { return !c.shown("GiftBoxPanel"); }, 10)) << "the box stayed open";
  EXPECT_EQ(last("daily_gift")->at("result"), "You earned 40 Coins.");
  EXPECT_FALSE(c.shown("MainCanvas/GameLobby/DailyGift"));

  c.deliver("CompleteGames",
            Json{{"gameList", Json::array({Json::array({upcoming(12, 60)}), Json::array()})},
                 {"gameCacheId", "c1"}});
  buyAndEnter();
  ASSERT_FALSE(HasFailure());
  c.deliver("new_winner", gametest::winnerPayload("other", "Ann", 0, 12));
  ASSERT_TRUE(until([&] { return c.shown("ScratchPanel"); }, 10)) << "no scratch card";
  ASSERT_TRUE(until([&] { return pending("retrieveGift"); }, 10)) << "the card was not scratched";
  answerPending("retrieveGift", R"({"coins":0,"money":"0.0000"})");
  ASSERT_TRUE(until([&] { return !c.shown("ScratchPanel"); }, 20)) << "the card stayed open";
  EXPECT_EQ(last("scratch")->at("result"), "Better luck next time !");
  EXPECT_EQ(last("result")->at("result"), "loss");
}

}  // namespace
}  // namespace lottamo
