/*
 * Exercises the on-device ticket store against an in-memory settings store and a clock the tests
 * set by hand. Each test writes through the ticket store, then checks either what it reads back or
 * the raw JSON under the preference keys. Tickets, counts, completed games and pending purchases
 * are all filed under a key of schedule id, date and time joined by "#". Time matters because
 * writes drop games long past, so tests that move the clock depend on the order of their calls.
 */
#include "client/tickets/LocalTicketStore.h"

#include <gtest/gtest.h>

#include <chrono>

#include "client/records/Prefs.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"

namespace lottamo {
namespace {

using namespace std::chrono;

// 2024-05-01 10:00:00 UTC, the start of the games below.
const engine::DeviceClock::TimePoint kGameStart{sys_days{2024y / 5 / 1} + hours{10}};

// With the defaults, id "5" gives the key "5#2024-05-01#10:00:00" that the expectations spell out.
BingoGame game(const std::string& id, const std::string& date = "2024-05-01",
               const std::string& time = "10:00:00") {
  BingoGame g;
  g.schedule_id = id;
  g.date_string = date;
  g.time_string = time;
  return g;
}

// A ticket built with an id counts as owned in the tests below and is stored under that id.
BingoTicket owned(std::int32_t id, const std::string& numbers) {
  return BingoTicket(std::to_string(id), numbers);
}

// Filled in by hand without an id, so the store treats it as merely on offer unless ids are passed
// beside it.
BingoTicket dealt(const std::string& numbers) {
  BingoTicket t;
  t.cell_numbers_string = numbers;
  return t;
}

class LocalTicketStoreTest : public ::testing::Test {
 protected:
  // Goes around the ticket store to the saved text, so a test sees what was really written and not
  // what the reading methods make of it.
  Json stored(TextPref pref) const { return Json::parse(Prefs::read(store, pref)); }

  engine::MemorySettingsStore store;
  // Starts at 09:55, five minutes before the default game, so nothing is old enough to be pruned
  // until a test moves the clock. Both this and the settings store must stay declared before the
  // ticket store, which is constructed from them.
  engine::ManualDeviceClock clock{kGameStart - minutes(5)};
  LocalTicketStore tickets{store, clock};
};

TEST_F(LocalTicketStoreTest, PurchasesAddUpUnderTheGameAndItsCount) {
  // Ids and tickets pair up by position: 17 goes with "01,02" and 18 with "03,04". The later save
  // of 19 joins the same game's entry and does not replace it.
  tickets.saveTicketsLocally({17, 18}, {dealt("01,02"), dealt("03,04")}, game("5"));
  tickets.setPurchasedData("5", "2024-05-01", "10:00:00", 2);
  tickets.saveTicketsLocally({19}, {dealt("05,06")}, game("5"));
  // The count is a new total, not an increment: after 2 and then 3 the stored value is 3, not 5.
  tickets.setPurchasedData("5", "2024-05-01", "10:00:00", 3);

  EXPECT_EQ(stored(Prefs::kSavedTickets),
            Json::parse(R"({"5#2024-05-01#10:00:00":{"17":"01,02","18":"03,04","19":"05,06"}})"));
  EXPECT_EQ(stored(Prefs::kPurchasedData), Json::parse(R"({"5#2024-05-01#10:00:00":3})"));
  EXPECT_EQ(tickets.savedTicketCount(game("5")), 3);
  EXPECT_EQ(tickets.savedTicketCount(game("6")), 0);
}

TEST_F(LocalTicketStoreTest, DealtTicketsStoreOnlyTheOwnedOnesAndMayCompleteTheGame) {
  tickets.saveTicketsLocally(game("5"), {dealt("01,02"), owned(7, "03,04")}, false);
  EXPECT_FALSE(tickets.isLoadingCompleted(game("5")));
  // Ticket 7 is passed a second time, yet two tickets are read back, because the id is the member
  // name. The last argument is what marks the game complete, not the number of tickets.
  tickets.saveTicketsLocally(game("5"), {owned(7, "03,04"), owned(8, "05,06")}, true);
  EXPECT_TRUE(tickets.isLoadingCompleted(game("5")));

  auto read = tickets.ticketsFromLocalStorage(game("5"));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].ticket_id, 7);
  EXPECT_EQ(read[1].cell_numbers_string, "05,06");
  EXPECT_EQ(read[1].cell_numbers, (std::vector<std::string>{"05", "06"}));
  EXPECT_TRUE(read[0].purchased);
}

TEST_F(LocalTicketStoreTest, AGameWithoutOwnedTicketsGetsNoEntry) {
  // An offer with no owned ticket must not leave even an empty object under the game's key.
  tickets.saveTicketsLocally(game("5"), {dealt("01,02")}, false);
  EXPECT_EQ(stored(Prefs::kSavedTickets), Json::object());
  EXPECT_TRUE(tickets.ticketsFromLocalStorage(game("5")).empty());
}

TEST_F(LocalTicketStoreTest, TheServicesWordOnOwnedTicketsReplacesWhatWasStored) {
  tickets.saveTicketsLocally({17}, {dealt("01,02")}, game("5"));
  tickets.setPurchasedData("5", "2024-05-01", "10:00:00", 1);
  // A second game that the calls for game 5 must leave alone.
  tickets.saveTicketsLocally({30}, {dealt("09,09")}, game("6", "2024-05-01", "11:00:00"));

  // The list replaces both the tickets and the count: 17 and 18 are kept, the unowned one is
  // dropped, and the count goes from 1 to 2. Two owned tickets do not complete the game.
  tickets.saveOwnedTickets(game("5"), {owned(17, "01,02"), owned(18, "03,04"), dealt("05,06")});
  EXPECT_EQ(stored(Prefs::kSavedTickets)["5#2024-05-01#10:00:00"],
            Json::parse(R"({"17":"01,02","18":"03,04"})"));
  EXPECT_EQ(tickets.savedTicketCount(game("5")), 2);
  EXPECT_FALSE(tickets.isLoadingCompleted(game("5")));
  EXPECT_TRUE(stored(Prefs::kSavedTickets).contains("6#2024-05-01#11:00:00"));

  // Four owned tickets complete the game with no flag passed, unlike the save that takes one.
  tickets.saveOwnedTickets(game("5"),
                           {owned(17, "1"), owned(18, "2"), owned(19, "3"), owned(20, "4")});
  EXPECT_EQ(tickets.savedTicketCount(game("5")), 4);
  EXPECT_TRUE(tickets.isLoadingCompleted(game("5")));

  // Nothing owned: the game's entries go.
  tickets.saveOwnedTickets(game("6", "2024-05-01", "11:00:00"), {dealt("09,09")});
  EXPECT_FALSE(stored(Prefs::kSavedTickets).contains("6#2024-05-01#11:00:00"));
  EXPECT_FALSE(stored(Prefs::kPurchasedData).contains("6#2024-05-01#11:00:00"));
}

TEST_F(LocalTicketStoreTest, PendingPurchasesAreKeptByGameUntilCrossedOutOrTheGameIsLongPast) {
  tickets.savePendingPurchase(game("5"));
  tickets.savePendingPurchase(game("6", "2024-05-01", "11:00:00"));
  // Saving the same game again must not list it twice.
  tickets.savePendingPurchase(game("5"));
  EXPECT_EQ(tickets.pendingPurchases(),
            (std::vector<std::string>{"5#2024-05-01#10:00:00", "6#2024-05-01#11:00:00"}));
  tickets.deletePendingPurchase("6#2024-05-01#11:00:00");
  // Crossing out a key that is not in the list changes nothing.
  tickets.deletePendingPurchase("7#2024-05-01#11:00:00");
  EXPECT_EQ(tickets.pendingPurchases(), (std::vector<std::string>{"5#2024-05-01#10:00:00"}));
  // At 10:13 the 10:00 game is thirteen minutes past its start, so the next save drops it while
  // adding the 11:00 one.
  clock.setUtcNow(kGameStart + minutes(13));
  tickets.savePendingPurchase(game("8", "2024-05-01", "11:00:00"));
  EXPECT_EQ(tickets.pendingPurchases(), (std::vector<std::string>{"8#2024-05-01#11:00:00"}));
}

// The date is part of the key, so schedule 5 on two days keeps two separate entries.
TEST_F(LocalTicketStoreTest, SameScheduleOnAnotherDateIsAnotherGame) {
  tickets.saveTicketsLocally({1}, {dealt("01")}, game("5", "2024-05-01"));
  tickets.saveTicketsLocally({2}, {dealt("02")}, game("5", "2024-05-02"));
  EXPECT_EQ(tickets.ticketsFromLocalStorage(game("5", "2024-05-01")).at(0).ticket_id, 1);
  EXPECT_EQ(tickets.ticketsFromLocalStorage(game("5", "2024-05-02")).at(0).ticket_id, 2);
}

// Entries outlive their game's start by twelve minutes and go at the next write of their key.
TEST_F(LocalTicketStoreTest, PruningDropsGamesTwelveMinutesAfterTheirStart) {
  struct Case {
    minutes since;
    bool kept;
  };
  // Eleven and thirteen minutes bracket the limit of twelve without testing the exact moment.
  for (const Case c : {Case{minutes(11), true}, Case{minutes(13), false}}) {
    SCOPED_TRACE(c.since.count());
    // The fixture is shared by both rounds, so the store is emptied and the clock put back to
    // 09:55 before the old game is written.
    store.deleteAll();
    clock.setUtcNow(kGameStart - minutes(5));
    tickets.saveTicketsLocally({1}, {dealt("01")}, game("5"));
    tickets.setPurchasedData("5", "2024-05-01", "10:00:00", 1);
    tickets.saveLoadingCompletedGames(LocalTicketStore::gameKey(game("5")));

    clock.setUtcNow(kGameStart + c.since);
    // Each preference is pruned only when it is itself written, so all three get a new entry here.
    // Game 6 starts at 11:00, still ahead at 10:11 and 10:13, and therefore stays in both rounds.
    tickets.saveTicketsLocally({2}, {dealt("02")}, game("6", "2024-05-01", "11:00:00"));
    tickets.setPurchasedData("6", "2024-05-01", "11:00:00", 1);
    tickets.saveLoadingCompletedGames(
        LocalTicketStore::gameKey(game("6", "2024-05-01", "11:00:00")));

    EXPECT_EQ(stored(Prefs::kSavedTickets).contains("5#2024-05-01#10:00:00"), c.kept);
    EXPECT_EQ(stored(Prefs::kPurchasedData).contains("5#2024-05-01#10:00:00"), c.kept);
    EXPECT_EQ(stored(Prefs::kLoadingCompletedGames).contains("5#2024-05-01#10:00:00"), c.kept);
    EXPECT_TRUE(stored(Prefs::kSavedTickets).contains("6#2024-05-01#11:00:00"));
  }
}

// A signed 64-bit count of nanoseconds from 1970 reaches only about 292 years either way, so years
// 1 and 9999 would wrap and could swap past with future. The third save is an ordinary write that
// prunes over both keys.
TEST_F(LocalTicketStoreTest, StartsAtTheEndsOfTheCalendarArePrunedOrKeptWithoutOverflow) {
  // Keys come from the server's game dates; nanosecond clocks cannot reach either of these.
  tickets.saveTicketsLocally({1}, {dealt("01")}, game("5", "9999-12-31", "23:59:59"));
  tickets.saveTicketsLocally({2}, {dealt("02")}, game("6", "0001-01-01", "00:00:00"));
  tickets.saveTicketsLocally({3}, {dealt("03")}, game("7"));
  EXPECT_TRUE(stored(Prefs::kSavedTickets).contains("5#9999-12-31#23:59:59"));
  EXPECT_FALSE(stored(Prefs::kSavedTickets).contains("6#0001-01-01#00:00:00"));
}

TEST_F(LocalTicketStoreTest, ReadingNeverPrunes) {
  tickets.saveTicketsLocally({1}, {dealt("01")}, game("5"));
  // An hour after the start is far beyond the twelve minutes, yet a read still returns the ticket
  // and leaves the entry in place.
  clock.setUtcNow(kGameStart + hours(1));
  EXPECT_EQ(tickets.ticketsFromLocalStorage(game("5")).size(), 1u);
  EXPECT_TRUE(stored(Prefs::kSavedTickets).contains("5#2024-05-01#10:00:00"));
}

TEST_F(LocalTicketStoreTest, DamagedValuesReadAsEmptyAndKeysThatNameNoStartArePruned) {
  Prefs::write(store, Prefs::kSavedTickets, "not json");
  EXPECT_TRUE(tickets.ticketsFromLocalStorage(game("5")).empty());
  Prefs::write(store, Prefs::kPurchasedData, R"({"junk":4,"5#2024-05-01#10:00:00":2})");
  // The tile key drops the time and the separators: "5#2024-05-01#10:00:00" becomes "52024-05-01".
  // "junk" has no such parts and is left out.
  EXPECT_EQ((tickets.countsByTileKey()), (std::map<std::string, std::int32_t>{{"52024-05-01", 2}}));
  // This call rewrites the counts, which removes "junk" but keeps game 5, as its start is still
  // ahead.
  tickets.deleteSavedTicketCount();
  EXPECT_EQ(stored(Prefs::kPurchasedData), Json::parse(R"({"5#2024-05-01#10:00:00":2})"));
}

TEST_F(LocalTicketStoreTest, StoredMembersThatAreNoTicketIdAreSkipped) {
  // "x" is not a number and is passed over without losing its neighbour; the blanks around "03,04"
  // are trimmed on reading.
  Prefs::write(store, Prefs::kSavedTickets,
               R"({"5#2024-05-01#10:00:00":{"x":"01,02","9":" 03,04 "}})");
  auto read = tickets.ticketsFromLocalStorage(game("5"));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].ticket_id, 9);
  EXPECT_EQ(read[0].cell_numbers_string, "03,04");
}

}  // namespace
}  // namespace lottamo
