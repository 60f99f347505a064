// The lobby's recent winners: five classic slots, three real-prize places turning, the full
// real-prize list, held while the game page shows and applied once.
#include <gtest/gtest.h>

#include "client/lobby/SocialScript.h"
#include "client/lobby/LeaderboardLiveEvents.h"
#include "client/lobby/RecentWinners.h"
#include "client/lobby/ThreeRealWinnerAnimation.h"

namespace lottamo::socialtest {
namespace {

// Classic slots are numbered from 1 and prize places from 0, so slot 1 shows the listing's winner
// 0.
const std::string kSlot = "MainCanvas/GameLobby/Social/WinnerSlot";
const std::string kPlaces = "MainCanvas/GameLobby/Social/PrizeWinners/Place";

// Builds a payload with the classic winners first and the real ones after them, under one running
// number. listing(7, 2) gives C0 to C6, then R7 and R8. That number also sets the bingo count and
// the minute, so winner 8 played at 09:18:00.
Json listing(int classic, int real, const std::string& prefix = "C") {
  Json data = Json::array();
  for (int i = 0; i < classic + real; ++i) {
    const bool isReal = i >= classic;
    data.push_back(winner(numbered(isReal ? "R" : prefix, i) + " Long Name", isReal ? 10 : 0,
                          numbered("2024-05-01 09:", 10 + i) + ":00", i));
  }
  return Json{{"data", data}};
}

struct Winners : ::testing::Test {
  SocialScript c;
  RecentWinners& winners() { return c.component<RecentWinners>("MainCanvas"); }
  std::string slotName(int i) { return c.textOf(numbered(kSlot, i) + "/Name"); }
};

// Sends seven classic winners for five slots and two real ones for three places, which covers both
// a listing that is too long and one that is too short.
TEST_F(Winners, AListingFillsAsManySlotsAsItHasWinnersOfEachKind) {
  c.deliver("WinnerData", listing(7, 2));
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(slotName(i), numbered("C", i - 1)) << "a name shows its first word";
  // Slot 2 holds C1, whose bingo count equals its number, 1.
  EXPECT_EQ(c.textOf(kSlot + "2/Bingos"), "1");
  EXPECT_EQ(winners().lastThreeRealWinners.size(), 2u);
  EXPECT_EQ(c.textOf(kPlaces + "0/Name"), "R7");
  EXPECT_EQ(c.textOf(kPlaces + "1/Name"), "R8");
  // Only two real winners came, so the third place was never written.
  EXPECT_EQ(c.textOf(kPlaces + "2/Name"), "");
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/PrizeWinners/SeeAll"));
  // Long enough for the scroll to the top, which is due 0.1 seconds after opening.
  c.advance(0.2);
  std::size_t entries = 0;
  // Destroyed entries may still be among the children, so only the live ones are counted.
  for (auto& child : c.object("MainCanvas/RealWinnerList/Card/List/Content").children())
    entries += !child->destroyed();
  EXPECT_EQ(entries, 2u);

  // A listing of prize winners only leaves the classic slots as they were.
  c.deliver("WinnerData", listing(0, 3));
  EXPECT_EQ(slotName(1), "C0");
  // With no classic winners ahead of them the real ones are numbered from 0, so the third is R2.
  EXPECT_EQ(c.textOf(kPlaces + "2/Name"), "R2");
}

TEST_F(Winners, ASlotFilesItsWinnersReactionsUnderPictureDateTimeAndZero) {
  Json data =
      Json::array({winner("Ann", 0, "2024-05-01 09:40:00", 2, "https://bingo.test/pictures/a.png"),
                   winner("Bob", 0, "2024-05-01 09:30:00", 0, "", 1)});
  c.deliver("WinnerData", Json{{"data", data}});
  auto& keys = winners().gameKey;
  // The last 0 is the key's own ending, after the seconds of 09:40:00.
  EXPECT_EQ(keys[0]->text, "https://bingo.test/pictures/a.png2024-05-0109:40:000");
  EXPECT_EQ(keys[1]->text, "2024-05-0109:30:000");
  // Bob has no picture and gender 1, which selects the male avatar.
  EXPECT_EQ(c.component<engine::Image>(kSlot + "2/Picture").sprite, "avatar_male");
  EXPECT_EQ(c.textOf(kSlot + "1/GameTime"), "09:40 AM");
}

// In order(n), the entry at a place is the winner shown there: {2, 0, 1} puts R2 in place 0, R0 in
// place 1 and R1 in place 2, read below as R2R0R1.
TEST_F(Winners, ThePlacesTurnOneSecondAfterShowingThenEveryThreeSeconds) {
  EXPECT_EQ(ThreeRealWinnerAnimation::order(0), (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(ThreeRealWinnerAnimation::order(1), (std::array<int, 3>{2, 0, 1}));
  EXPECT_EQ(ThreeRealWinnerAnimation::order(2), (std::array<int, 3>{1, 2, 0}));
  c.deliver("WinnerData", listing(0, 3));
  auto places = [&] {
    return c.textOf(kPlaces + "0/Name") + c.textOf(kPlaces + "1/Name") +
           c.textOf(kPlaces + "2/Name");
  };
  // The column shows from sign-in on, so its display has been turning since then.
  auto& turning = c.component<ThreeRealWinnerAnimation>("MainCanvas/GameLobby/Social/PrizeWinners");
  // Hiding and showing the column starts its timing again, so the times below count from here.
  c.object("MainCanvas/GameLobby/Social/PrizeWinners").SetActive(false);
  c.object("MainCanvas/GameLobby/Social/PrizeWinners").SetActive(true);
  turning.x = 0;
  c.advance(0.9);
  EXPECT_EQ(places(), "R0R1R2");  // as the listing put them
  c.advance(0.2);
  // At 1.1 seconds the first turn has come, but it uses order 0 and leaves the names as they were.
  // Only the change effect shows that it happened.
  EXPECT_EQ(places(), "R0R1R2");
  EXPECT_TRUE(c.shown("MainCanvas/GameLobby/Social/PrizeWinners/ChangeEffect"));
  // This reaches 4.1 seconds, just past the second turn at 4; the next step reaches 7.1, just past
  // the third at 7.
  c.advance(3.0);
  EXPECT_EQ(places(), "R2R0R1");
  c.advance(3.0);
  EXPECT_EQ(places(), "R1R2R0");
}

// Follows one real winner through storedRealGameWinners into the entry's own texts. The date is
// expected day first, and 13:05 on a twelve-hour clock.
TEST_F(Winners, TheFullListShowsEachGamesLocalDateAndTimeWhereTheyBelong) {
  Json data = Json::array({winner("Pia Prize", 10, "2024-05-01 13:05:00", 1)});
  c.deliver("WinnerData", Json{{"data", data}});
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/PrizeWinners/SeeAll"));
  c.advance(0.2);
  const std::string entry = "MainCanvas/RealWinnerList/Card/List/Content/Entry";
  EXPECT_EQ(c.textOf(entry + "/Name"), "Pia");
  EXPECT_EQ(c.textOf(entry + "/Date"), "01-05-2024");
  EXPECT_EQ(c.textOf(entry + "/Time"), "1:05 PM");
  // Opening it again rebuilds it without doubling.
  ASSERT_TRUE(c.tap("MainCanvas/RealWinnerList/Card/CloseButton"));
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/PrizeWinners/SeeAll"));
  c.advance(0.2);
  std::size_t entries = 0;
  for (auto& child : c.object("MainCanvas/RealWinnerList/Card/List/Content").children())
    entries += !child->destroyed();
  // Two openings of a one-winner list must leave one live entry, which holds only if the first one
  // was destroyed.
  EXPECT_EQ(entries, 1u);
}

// A is applied at once in the lobby, while B and D arrive during a game. Only D may appear
// afterwards, since a later listing replaces the one being held.
TEST_F(Winners, WhileAGameShowsTheLatestListingIsHeldAndAppliedOnceAfter) {
  auto& feed = c.component<LeaderboardLiveEvents>("socket");
  c.deliver("WinnerData", listing(1, 0, "A"));
  EXPECT_FALSE(feed.temp_WinnerData.has_value()) << "applied on arrival, so not again";
  c.enter();
  c.deliver("WinnerData", listing(1, 0, "B"));
  c.deliver("WinnerData", listing(1, 0, "D"));
  EXPECT_EQ(slotName(1), "A0");
  c.leave();
  // The held listing is not applied at the moment of leaving: it is still waiting after 0.4
  // seconds and must be in place by 0.6.
  c.advance(0.4);
  EXPECT_EQ(slotName(1), "A0");
  c.advance(0.2);
  EXPECT_EQ(slotName(1), "D0");
  EXPECT_FALSE(feed.temp_WinnerData.has_value());
}

TEST_F(Winners, TheServiceIsAskedWithOneCacheBustingQuery) {
  c.component<RecentWinners>("MainCanvas").callMethod("winnersImproved");
  c.frame();
  const auto& url = c.http().requests()[c.requestTo("getWinnersImproved")].url;
  // The first and last question mark coincide when there is just one. They would also match with
  // none at all, which the next check rules out.
  EXPECT_EQ(url.find('?'), url.rfind('?')) << url;
  EXPECT_NE(url.find("getWinnersImproved?refresh="), std::string::npos) << url;
  // The service answers with a bare array, unlike the pushed payload, which wraps its winners in
  // "data".
  c.http().respondTo(
      c.requestTo("getWinnersImproved"),
      engine::HttpResponse::withStatus(
          200, Json::array({winner("Rest Winner", 0, "2024-05-01 09:00:00", 9)}).dump()));
  c.frame();
  EXPECT_EQ(slotName(1), "Rest");
  // An error leaves the slots alone.
  c.component<RecentWinners>("MainCanvas").callMethod("winnersImproved");
  c.frame();
  // A failed request must end in one of the early returns of winnersImproved, before any stored
  // list is cleared.
  c.http().respondTo(c.requestTo("getWinnersImproved"), engine::HttpResponse::withStatus(500, ""));
  c.frame();
  EXPECT_EQ(slotName(1), "Rest");
}

}  // namespace
}  // namespace lottamo::socialtest
