// The daily gift box of the lobby: shown when the account's last daily gift is a day old by the
// server's clock, opened to the server's prize, credited when its window closes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "client/wallet/DailyGift.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

constexpr const char* kDaily = "MainCanvas/GameLobby/DailyGift";
constexpr const char* kBox = "MainCanvas/GameLobby/GiftBoxPanel";
constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kMoney = "MainCanvas/GameLobby/AccountBar/Money";

std::string utcText(std::chrono::sys_seconds t) {
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{t - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

struct Player : testsupport::ScriptedClient {
  // Signed in with an account whose last daily gift was `ago` before the server's now; the
  // device's clock runs `deviceAhead` ahead of the server's.
  explicit Player(std::chrono::seconds ago, std::chrono::seconds deviceAhead = {})
      : testsupport::ScriptedClient({.start = testsupport::kScriptedStart + deviceAhead,
                                     .localOffset = std::chrono::hours{3}}),
        serverStart(std::chrono::floor<std::chrono::seconds>(testsupport::kScriptedStart)) {
    storeGuestSession();
    launch();
    for (int i = 0; i < 100 && !requested("userDetailsImproved"); ++i)
      advance(0.1);
    http().respondTo(requestTo("userDetailsImproved"),
                     engine::HttpResponse::withStatus(
                         200, Json{{"name", "Guest Player"},
                                   {"coins", 500},
                                   {"money", 1.5},
                                   {"daily_gift_updated", utcText(serverStart - ago)}}
                                  .dump()));
    frame();
    openChannel();
    // The server's clock comes with the running games.
    deliver("WorkingGames", Json{{"data", Json::array()}, {"date", utcText(serverStart)}});
  }
  std::chrono::sys_seconds serverStart;
};

TEST(DailyGift, ShowsADayAfterTheLastGiftByTheServersClock) {
  using namespace std::chrono_literals;
  struct Case {
    std::chrono::seconds ago;
    std::chrono::seconds deviceAhead;
    bool shows;
  } cases[] = {
      {23h + 59min, 0s, false},
      {24h, 0s, true},
      {30h, 0s, true},
      // A device clock two hours fast does not make the gift due early, nor one slow late.
      {23h, 2h, false},
      {25h, -2h, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ago.count()) + " s ago, device " +
                 std::to_string(c.deviceAhead.count()) + " s ahead");
    Player p(c.ago, c.deviceAhead);
    EXPECT_EQ(p.textOf(kMoney), "1.5");
    p.advance(3.5);
    EXPECT_FALSE(p.shown(kDaily));  // checked four seconds after the account arrived
    p.advance(1);
    EXPECT_EQ(p.shown(kDaily), c.shows);
  }
}

TEST(DailyGift, AnAccountWithoutATimeOrWithAnUnreadableOneLeavesTheBoxAsItWas) {
  using namespace std::chrono_literals;
  Player p(25h);
  p.advance(5);
  ASSERT_TRUE(p.shown(kDaily));
  auto& daily = p.component<DailyGift>("MainCanvas");
  daily.CheckDailyGiftExpiryTime("");
  p.advance(5);
  EXPECT_TRUE(p.shown(kDaily));
  daily.CheckDailyGiftExpiryTime("yesterday");
  p.advance(5);
  EXPECT_TRUE(p.shown(kDaily));
  // Two loads within the delay: both checks read the latest time.
  daily.CheckDailyGiftExpiryTime(utcText(p.serverStart - 30h));
  p.advance(1);
  daily.CheckDailyGiftExpiryTime(utcText(p.serverStart - 1h));
  p.advance(3.2);
  EXPECT_FALSE(p.shown(kDaily));
}

TEST(DailyGift, TheBoxOpensTheDaysPrizeAndCreditsCoinsThenMoneyOnClosing) {
  using namespace std::chrono_literals;
  Player p(25h);
  // Money reaches the label of a player who signed in with an account.
  Prefs::setTypeUser(p.store(), "FACEBOOK");
  p.advance(5);
  ASSERT_TRUE(p.tap(kDaily));
  ASSERT_TRUE(p.shown(kBox));
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Box"));
  const auto& request = p.http().requests()[p.requestTo("dailyGifts")];
  EXPECT_EQ(request.url, std::string(Player::kRestBase) + "dailyGifts");
  p.http().respondTo(p.requestTo("dailyGifts"),
                     engine::HttpResponse::withStatus(200, R"({"coins":20,"money":"1.2500"})"));
  p.frame();
  EXPECT_EQ(p.textOf(std::string(kBox) + "/Result"), "You earned 20 Coins & $1.2500 money.");
  EXPECT_FALSE(p.shown(kDaily));
  p.advance(0.4);
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Blast"));
  EXPECT_TRUE(p.shown(std::string(kBox) + "/BlastMoney"));
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Close"));
  p.advance(0.8);
  EXPECT_EQ(p.textOf(kCoins), "520");
  EXPECT_EQ(p.textOf(kMoney), "1.5");  // the money follows the coins
  p.advance(0.7);
  EXPECT_EQ(p.textOf(kMoney), "2.75");
}

TEST(DailyGift, ABoxThatPaysNothingSaysTheGiftWasTaken) {
  using namespace std::chrono_literals;
  Player p(25h);
  p.advance(5);
  ASSERT_TRUE(p.tap(kDaily));
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Box"));
  p.http().respondTo(p.requestTo("dailyGifts"),
                     engine::HttpResponse::withStatus(200, R"({"coins":0,"money":"0.0000"})"));
  p.frame();
  EXPECT_EQ(p.textOf(std::string(kBox) + "/Result"), "You already got your gift !");
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Close"));
  p.advance(2);
  EXPECT_EQ(p.textOf(kCoins), "500");
  EXPECT_EQ(p.textOf(kMoney), "1.5");
}

}  // namespace
}  // namespace lottamo
