/*
 * Checks both ways of building a ticket, from a list element and from stored texts, including
 * which values count as purchased and which stored ids are refused.
 */
#include "client/records/BingoTicket.h"

#include <gtest/gtest.h>

#include "client/records/ParseFailure.h"

namespace lottamo {
namespace {

constexpr const char* kNumbers =
    "1,16,31,46,61,2,17,32,47,62,3,18,0,48,63,4,19,34,49,64,5,20,35,50,65";

// The number 1 counts, also as 1.0, but the text "1" and true do not. An id is sent every time, so
// the 0 shows that it is dropped for tickets not purchased.
TEST(BingoTicketTest, PurchasedOnlyForTheNumberOne) {
  const std::pair<Json, bool> cases[] = {
      {Json(1), true}, {Json("1"), false}, {Json(0), false}, {Json(true), false}, {Json(1.0), true},
  };
  for (const auto& [myticket, purchased] : cases) {
    const BingoTicket ticket(Json{{"myticket", myticket}, {"ticketid", "900"}});
    EXPECT_EQ(ticket.purchased, purchased) << myticket.dump();
    EXPECT_EQ(ticket.ticket_id, purchased ? 900 : 0) << myticket.dump();
  }
  EXPECT_FALSE(BingoTicket(Json{{"ticketid", 900}}).purchased);
}

TEST(BingoTicketTest, ReadsTheListElement) {
  const BingoTicket ticket(Json{{"ticket", kNumbers},
                                {"randomno", "123"},
                                {"time", "2019-12-25 13:00:00"},
                                {"hash", "abc"},
                                {"myticket", 0}});
  ASSERT_EQ(ticket.cell_numbers.size(), 25u);
  EXPECT_EQ(ticket.cell_numbers.front(), "1");
  EXPECT_EQ(ticket.cell_numbers[12], "0");  // the centre is kept
  EXPECT_EQ(ticket.cell_numbers.back(), "65");
  EXPECT_EQ(ticket.cell_numbers_string, kNumbers);
  EXPECT_EQ(ticket.random_no, 123);
  EXPECT_EQ(ticket.time, "2019-12-25 13:00:00");
  EXPECT_EQ(ticket.hash, "abc");
  // Without numbers the list is empty; it does not hold one empty cell.
  EXPECT_TRUE(BingoTicket(Json::object()).cell_numbers.empty());
}

TEST(BingoTicketTest, StoredTicketIsPurchasedWithTrimmedNumbers) {
  // Without the trim, the last cell would keep the line break and read "65\n".
  const BingoTicket ticket(" 77 ", std::string("  ") + kNumbers + "\n");
  EXPECT_TRUE(ticket.purchased);
  EXPECT_EQ(ticket.ticket_id, 77);
  EXPECT_EQ(ticket.cell_numbers_string, kNumbers);
  ASSERT_EQ(ticket.cell_numbers.size(), 25u);
  EXPECT_EQ(ticket.cell_numbers.back(), "65");
}

TEST(BingoTicketTest, StoredTicketIdIsStrict) {
  // The last entry is all digits but lies above 2147483647, the largest 32-bit value.
  for (const char* bad : {"", "7x", "x", "7.0", "99999999999"}) {
    EXPECT_THROW(BingoTicket(bad, kNumbers), ParseFailure) << bad;
  }
}

}  // namespace
}  // namespace lottamo
