// The wallet's rules as tables: how amounts are written and read, what a prize says, the claim
// form's checks, the payloads, and the 24-hour rules of the contact-us gate.
#include <gtest/gtest.h>

#include <chrono>

#include "client/records/DateTimeText.h"
#include "client/wallet/ClaimForm.h"
#include "client/wallet/MoneyText.h"
#include "client/wallet/PrizeClaimManager.h"
#include "client/wallet/PrizeTexts.h"
#include "client/wallet/WalletParser.h"
#include "engine/platform/ManualDeviceClock.h"

namespace lottamo {
namespace {

TEST(WalletRules, AmountsAreWrittenAsTheLabelsShowThem) {
  // 9.99f widens to about 9.98999977 as a double and must still print as 9.99. 1234567.8 rounds to
  // the seven digits 1234568, with no exponent and no separators.
  const std::vector<std::pair<double, std::string>> general{
      {10, "10"}, {12.5, "12.5"}, {9.99f, "9.99"}, {0, "0"}, {1234567.8, "1234568"}};
  for (auto& [amount, text] : general)
    EXPECT_EQ(money::general(amount), text) << amount;
  // 0.125 and 0.375 are exact in binary, so both are true ties at two decimals and go to the even
  // digit: 0.12 and 0.38. Trailing zeros are dropped, so 9.5 stays "9.5".
  const std::vector<std::pair<double, std::string>> cents{
      {10, "10"}, {9.5, "9.5"}, {9.99, "9.99"}, {0.125, "0.12"}, {0.375, "0.38"}, {0, "0"}};
  for (auto& [amount, text] : cents)
    EXPECT_EQ(money::twoDecimals(amount), text) << amount;
}

TEST(WalletRules, MoneyIsWonByItsNumberNotByItsText) {
  // Text that holds no number, empty or "none", counts as no money, and so does a negative amount;
  // spaces around a number do not matter.
  const std::vector<std::pair<std::string, bool>> cases{
      {"0.0000", false},  {"0", false},     {"0.00", false},  {"", false},     {"none", false},
      {"-1.0000", false}, {"2.5000", true}, {"0.0100", true}, {" 1.25 ", true}};
  for (auto& [text, won] : cases)
    EXPECT_EQ(money::holdsMoney(text), won) << "'" << text << "'";
}

TEST(WalletRules, WhatACardAndABoxSayAndCredit) {
  using Kind = PrizeOutcome::Kind;
  // card is the text of scratchOutcome and box that of boxOutcome; in this table they differ only
  // for Kind::Nothing. Coins below zero count as none: -5 with "2.5000" is a plain money prize
  // that credits 0 coins. The amount is shown as the server wrote it, so 1.25 reads "$1.2500", and
  // the double space before a lone amount belongs to the expected text.
  struct Case {
    GiftPrize prize;
    Kind kind;
    int coins;
    double money;
    std::string card, box;
  } cases[] = {
      {{50, "0.0000"}, Kind::Coins, 50, 0, "You earned 50 Coins.", "You earned 50 Coins."},
      {{20, "1.2500"},
       Kind::CoinsAndMoney,
       20,
       1.25,
       "You earned 20 Coins & $1.2500 money.",
       "You earned 20 Coins & $1.2500 money."},
      {{0, "2.5000"},
       Kind::Money,
       0,
       2.5,
       "You earned  $2.5000 money.",
       "You earned  $2.5000 money."},
      {{0, "0.0000"},
       Kind::Nothing,
       0,
       0,
       "Better luck next time !",
       "You already got your gift !"},
      {{0, "0"}, Kind::Nothing, 0, 0, "Better luck next time !", "You already got your gift !"},
      {{-5, "0.0000"},
       Kind::Nothing,
       0,
       0,
       "Better luck next time !",
       "You already got your gift !"},
      {{-5, "2.5000"},
       Kind::Money,
       0,
       2.5,
       "You earned  $2.5000 money.",
       "You earned  $2.5000 money."},
  };
  for (auto& c : cases) {
    const auto card = scratchOutcome(c.prize), box = boxOutcome(c.prize);
    SCOPED_TRACE(std::to_string(c.prize.coins) + " " + c.prize.money);
    EXPECT_EQ(card.kind, c.kind);
    EXPECT_EQ(card.coins, c.coins);
    EXPECT_DOUBLE_EQ(card.money, c.money);
    EXPECT_EQ(card.text, c.card);
    EXPECT_EQ(box.text, c.box);
  }
}

TEST(WalletRules, TheClaimFormsChecks) {
  // An address needs both an "@" and a dot, but the dot may stand before the "@": "a.b@c" passes
  // while "ann@example" fails. Neither sign may come first.
  const std::vector<std::pair<std::string, bool>> emails{
      {"ann@example.org", true}, {"a.b@c", true},
      {"ann.lee@example", true}, {"ann@example", false},
      {"annexample.org", false}, {".ann@example.org", false},
      {"@example.org", false},   {"", false},
      {"a@b.c", true},           {"ann.lee.example", false}};
  for (auto& [email, ok] : emails)
    EXPECT_EQ(validClaimEmail(email), ok) << email;
  // All three parts must hold: a valid address and two texts that are not empty.
  EXPECT_TRUE(validClaimContact("ann@example.org", "0123", "UK"));
  EXPECT_FALSE(validClaimContact("ann@example.org", "", "UK"));
  EXPECT_FALSE(validClaimContact("ann@example.org", "0123", ""));
  EXPECT_FALSE(validClaimContact("ann@example", "0123", "UK"));
}

TEST(WalletRules, PayloadsReadAsTheServerSendsThem) {
  // The schedule id arrives under the key "sceduleid", spelled so, and lands in scheduleid. The
  // empty object still counts as a prize, with a claim status of 0.
  auto prizes = *ResultParser::parsePrizeList(
      R"([{"prize_claimed":0,"gamedate":"2024-05-01","sceduleid":12,"actual_players":3,"money":0.5,"money_claim":1},{}])");
  ASSERT_EQ(prizes.size(), 2u);
  EXPECT_EQ(prizes[0].moneyClaimStatus, 1);
  EXPECT_EQ(prizes[0].scheduleid, 12);
  EXPECT_EQ(prizes[1].moneyClaimStatus, 0);
  // Each of these gives none, whereas "[]" below gives a list with nothing in it; callers can tell
  // a failed answer from a player without prizes.
  for (const char* notAList : {"", "error", R"({"result":"fail"})", "[1,"})
    EXPECT_FALSE(ResultParser::parsePrizeList(notAList)) << notAList;
  EXPECT_TRUE(ResultParser::parsePrizeList("[]")->empty());

  const std::vector<std::pair<std::string, std::string>> claims{
      {R"({"result":"success"})", "success"},
      {R"({"result":"Already claimed"})", "Already claimed"},
      {R"({"result":"fail","reason":"below threshold"})", "not claim"},
      {R"({"result":"already claimed"})", "not claim"},
      {R"({})", "not claim"},
      {"<html>", "not claim"}};
  for (auto& [body, word] : claims)
    EXPECT_EQ(ResultParser::claimPrize(body), word) << body;

  // An id sent as the text "13" reads as the number 13, and a missing money field reads as empty
  // text.
  auto gifts = *ResultParser::ParseAllGifts(
      R"([{"coins":0,"money":"0.0000","scheduleid":12,"gamedate":"2024-05-01 00:00:00"},{"scheduleid":"13"}])");
  ASSERT_EQ(gifts.size(), 2u);
  EXPECT_EQ(gifts[0].GetGameDate(), "2024-05-01 00:00:00");
  EXPECT_EQ(gifts[1].GetScheduleid(), 13);
  EXPECT_EQ(gifts[1].GetMoney(), "");

  // Coins may come as text as well, while the money keeps its trailing zeros because it stays
  // text.
  auto prize = ResultParser::parseGiftPrize(R"({"coins":"20","money":"1.2500"})");
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->coins, 20);
  EXPECT_EQ(prize->money, "1.2500");
  EXPECT_FALSE(ResultParser::parseGiftPrize("[]"));
  EXPECT_FALSE(ResultParser::parseGiftPrize(""));
}

TEST(WalletRules, TheContactUsGateOpensADayAfterTheLastMessage) {
  const auto start =
      std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{10};
  engine::ManualDeviceClock clock(start, std::chrono::hours{2});
  const auto now = localNow(clock);
  // The gate opens at exactly 24 hours: 23:59 is still closed. A missing or unreadable time leaves
  // it open. The saved texts are built from the same localNow that the ages are counted from, so
  // no zone difference enters.
  const std::vector<std::pair<std::string, bool>> cases{
      {"", true},
      {writeStoredDateTime(now - std::chrono::hours{23}), false},
      {writeStoredDateTime(now - std::chrono::hours{23} - std::chrono::minutes{59}), false},
      {writeStoredDateTime(now - std::chrono::hours{24}), true},
      {writeStoredDateTime(now - std::chrono::hours{48}), true},
      {"not a time", true}};
  for (auto& [saved, open] : cases)
    EXPECT_EQ(contactUsWindowOpen(saved, clock), open) << saved;
}

}  // namespace
}  // namespace lottamo
