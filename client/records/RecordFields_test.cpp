// The smaller records: which key feeds which field, and the few rules of their own.
#include <gtest/gtest.h>

#include "client/records/AccountDetails.h"
#include "client/records/Constants.h"
#include "client/records/Emoji.h"
#include "client/records/Gift.h"
#include "client/records/MostBingoWinner.h"
#include "client/records/PrizeList.h"
#include "client/records/RandomCall.h"
#include "client/records/StaticVars.h"
#include "client/records/Sticker.h"
#include "client/records/SysInfo.h"
#include "client/records/Winner.h"

namespace lottamo {
namespace {

// The numbers arrive in both forms, "1" and "3" as texts and 10 as a number, and must all end up
// as integers. The one gamedate text feeds three fields: its first word, its second word and the
// whole.
TEST(WinnerTest, SplitsGameDateIntoDateAndTime) {
  const Winner winner(Json::parse(R"({"name": "Ann Lee", "gender": "1", "campaignid": 10,
      "profile_pic_url": "https://pic", "gamedate": "2019-12-25 13:05:00",
      "numberOfBingos": "3"})"));
  EXPECT_EQ(winner.name, "Ann Lee");
  EXPECT_EQ(winner.gender, 1);
  EXPECT_EQ(winner.campaignid, Constants::CAMPAIGN_ID_REAL);
  EXPECT_EQ(winner.imageUrl, "https://pic");
  EXPECT_EQ(winner.gamedate, "2019-12-25");
  EXPECT_EQ(winner.time, "13:05:00");
  EXPECT_EQ(winner.dateAndString, "2019-12-25 13:05:00");
  EXPECT_EQ(winner.numberOfBingo, 3);

  // With no space in the text there is no second word, so the time must come out empty and not as
  // a copy of the date.
  const Winner dateOnly(Json{{"gamedate", "2019-12-25"}});
  EXPECT_EQ(dateOnly.gamedate, "2019-12-25");
  EXPECT_EQ(dateOnly.time, "");
  // A missing key reads as an empty text, and splitting that still gives one empty part, so the
  // constructor has a first word to take.
  EXPECT_EQ(Winner(Json::object()).gamedate, "");
}

TEST(RandomCallTest, GameUniqueIdJoinsScheduleAndDateWithoutSeparator) {
  // The call count is passed as 1 although both lists hold two entries: it is kept as given and
  // not worked out from the lists.
  const RandomCall call({"05", "42"}, {"N 42", "B 05"}, 42, "2020-01-05",
                        Constants::CAMPAIGN_ID_REAL, 1, "5,42");
  EXPECT_EQ(call.getGameUniqueId(), "422020-01-05");
  EXPECT_EQ(call.getCampaignId(), 10);
  EXPECT_EQ(call.getNumberOfCalls(), 1);
  EXPECT_EQ(call.getRandomCalls(), (std::vector<std::string>{"05", "42"}));
  EXPECT_EQ(call.getLastCalls(), (std::vector<std::string>{"N 42", "B 05"}));
  EXPECT_EQ(call.getBingoCalls(), "5,42");
}

// Compares the whole text, so it pins the key order as well as the values. The order is not
// alphabetical, so a Json type that sorts its keys would fail here.
TEST(SysInfoTest, SerialisesKeysInFieldOrderAsTexts) {
  SysInfo info("Desk", "x86_64", "Linux 6.1", "1.0.3");
  EXPECT_EQ(
      info.toJsonText(),
      R"({"deviceName":"Desk","deviceModel":"x86_64","os":"Linux 6.1","appVersion":"1.0.3"})");
  // The setters run in the reverse of the output order, which shows that the order comes from
  // toJson and not from the order of the calls. The version "2" must stay a quoted text.
  SysInfo built;
  built.setAppVersion("2");
  built.setOS("os");
  built.setModel("m");
  built.setName("n");
  EXPECT_EQ(built.toJsonText(),
            R"({"deviceName":"n","deviceModel":"m","os":"os","appVersion":"2"})");
  EXPECT_EQ(built.getName(), "n");
  EXPECT_EQ(built.getModel(), "m");
  EXPECT_EQ(built.getOS(), "os");
  EXPECT_EQ(built.getAppVersion(), "2");
}

// Coins and money come as texts and the other amounts as numbers; both forms must read. The
// daily_gift_updated text is handed out unchanged by getDailyGiftExpiryDate.
TEST(AccountDetailsTest, ReadsAccountAndGetters) {
  const AccountDetails account(Json::parse(R"({"token": "t0k", "name": "Ann", "email": "g-1",
      "coins": "150", "gems": 2, "dailycoupons": 3, "jackpotcoupons": 4, "points": 5,
      "expiry": 3600, "money": "1.5", "daily_gift_updated": "2019-12-25 10:00:00"})"));
  EXPECT_EQ(account.getToken(), "t0k");
  EXPECT_EQ(account.getName(), "Ann");
  EXPECT_EQ(account.getEmail(), "g-1");
  EXPECT_EQ(account.getCoin(), 150);
  // 2 + 3 + 4 + 5 = 14, one share from each of the four keys.
  EXPECT_EQ(account.gems + account.dailycoupons + account.jackpotcoupons + account.points, 14);
  EXPECT_EQ(account.getExpiry(), 3600);
  EXPECT_FLOAT_EQ(account.getMoney(), 1.5f);
  EXPECT_EQ(account.getDailyGiftExpiryDate(), "2019-12-25 10:00:00");
}

TEST(SmallRecordsTest, ReadTheirKeys) {
  // The prize payload spells its key "sceduleid" while the sticker below uses "scheduleid". Each
  // spelling must match what its record reads, or the field falls back to its default.
  const PrizeList prize(Json::parse(
      R"({"prize_claimed": 1, "gamedate": "2019-12-25", "sceduleid": "42", "money_claim": 2})"));
  EXPECT_EQ(prize.prize_claimed, 1);
  EXPECT_EQ(prize.date, "2019-12-25");
  EXPECT_EQ(prize.scheduleid, 42);
  EXPECT_EQ(prize.moneyClaimStatus, 2);

  // The picture key is "proPicUrl" here but "profile_pic_url" for Winner, though both fill a field
  // named imageUrl.
  const MostBingoWinner topper(Json::parse(R"({"gender": 1, "name": "Bo", "proPicUrl": "u",
      "numberOfBingos": 9, "rank": "2", "money": "12.75"})"));
  EXPECT_EQ(topper.gender, 1);
  EXPECT_EQ(topper.name, "Bo");
  EXPECT_EQ(topper.imageUrl, "u");
  EXPECT_EQ(topper.numberOfBingo, 9);
  EXPECT_EQ(topper.rank, 2);
  EXPECT_FLOAT_EQ(topper.money, 12.75f);

  // A lobby line carries "gamelobby" in place of both the date and the schedule id, which is why
  // Sticker keeps the schedule id as a text while PrizeList keeps an integer.
  const Sticker sticker(Json::parse(R"({"index": "4", "gamedate": "gamelobby",
      "scheduleid": "gamelobby", "imageurl": "i", "name": "Cy", "gender": 0})"));
  EXPECT_EQ(sticker.index, 4);
  EXPECT_EQ(sticker.gameDate, Constants::MAIN_UI_GAMELOBBY);
  EXPECT_EQ(sticker.gameScheduledID, "gamelobby");
  EXPECT_EQ(sticker.profileImageUrl, "i");
  EXPECT_EQ(sticker.playerName, "Cy");

  // The ids arrive as numbers and are kept as texts, so 422020 must read as "422020" and 42 as
  // "42". The two picture keys fill separate fields and must not be swapped.
  const emoji sent(Json::parse(R"({"playerPicUrl": "p", "proPicUrl": "q", "gender": 1,
      "name": "Di", "windowIndex": 2, "emojiIndex": 3, "gameID": 422020, "subWindow": 1,
      "scheduleID": 42})"));
  EXPECT_EQ(sent.playerPicUrl, "p");
  EXPECT_EQ(sent.proPicUrl, "q");
  EXPECT_EQ(sent.windowIndex, 2);
  EXPECT_EQ(sent.emojiIndex, 3);
  EXPECT_EQ(sent.gameID, "422020");
  EXPECT_EQ(sent.subWindow, 1);
  EXPECT_EQ(sent.scheduleID, "42");

  // The conversions run both ways: coins "25" becomes the integer 25, while money 0.5 becomes the
  // text "0.5".
  const Gift gift(Json::parse(R"({"coins": "25", "money": 0.5, "scheduleid": 42,
      "gamedate": "2019-12-25"})"));
  EXPECT_EQ(gift.GetCoins(), 25);
  EXPECT_EQ(gift.GetMoney(), "0.5");
  EXPECT_EQ(gift.GetScheduleid(), 42);
  EXPECT_EQ(gift.GetGameDate(), "2019-12-25");
}

// The optional texts must start absent, whereas currentGameID is a plain string and starts as "".
// The number 7 is a default in days, so a session that never sets it still has a usable period.
TEST(StaticVarsTest, UnwrittenTextsAreAbsentNotEmpty) {
  const StaticVars vars;
  EXPECT_FALSE(vars.appDetails.has_value());
  EXPECT_FALSE(vars.loginType.has_value());
  EXPECT_FALSE(vars.GameDate_for_gift.has_value());
  EXPECT_EQ(vars.currentGameID, "");
  EXPECT_EQ(vars.localDataClearExpireDate, 7);
  EXPECT_FALSE(vars.isCardPurchased);
}

}  // namespace
}  // namespace lottamo
