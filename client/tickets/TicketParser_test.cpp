/*
 * Feeds literal answer bodies to the ticket parser and checks the tickets, words, coins and ids
 * that come out. The bodies mix well-formed answers with refusals, wrong JSON types and broken
 * text, since each of these must give a defined result and not a failure.
 */
#include "client/tickets/TicketParser.h"

#include <gtest/gtest.h>

namespace lottamo {
namespace {

// The first ticket has "ticketid" 4 but is not owned, so its id stays 0. The random number is
// accepted both as a number and as text: 7 and "8".
TEST(TicketParser, DealtTicketsKeepOwnershipAndIdsOnlyForOwnedOnes) {
  auto tickets = ResultParser::parseTickets(
      R"([{"ticket":"01,02,03","randomno":7,"time":"t","hash":"h","myticket":0,"ticketid":4},)"
      R"({"ticket":"04,05","randomno":"8","time":"u","hash":"i","myticket":1,"ticketid":17},)"
      R"({"ticket":"06","myticket":"1","ticketid":18}])");
  ASSERT_EQ(tickets.size(), 3u);
  EXPECT_FALSE(tickets[0].purchased);
  EXPECT_EQ(tickets[0].ticket_id, 0);
  EXPECT_EQ(tickets[0].cell_numbers.size(), 3u);
  EXPECT_EQ(tickets[0].random_no, 7);
  EXPECT_TRUE(tickets[1].purchased);
  EXPECT_EQ(tickets[1].ticket_id, 17);
  EXPECT_EQ(tickets[1].random_no, 8);
  EXPECT_FALSE(tickets[2].purchased);  // "1" as text is not ownership
}

TEST(TicketParser, NoTicketsForAnythingButAList) {
  // "[1,2]" is a list but holds no objects, and "{" does not parse; both end as an empty deal,
  // like the refusal.
  for (const char* body :
       {R"({"result":"fail","reason":"parameter missing"})", "[]", "", "error", "[1,2]", "{"}) {
    SCOPED_TRACE(body);
    EXPECT_TRUE(ResultParser::parseTickets(body).empty());
  }
}

TEST(TicketParser, PurchaseAnswersMapToTheirWords) {
  struct Case {
    const char* body;
    const char* word;
    const char* coin;
    std::vector<std::int32_t> ids;
  };
  // Coins may come as the number 490 or the text "12" and are returned as text either way. The
  // limit case carries an id, and the unknown result carries coins, to show that neither gets
  // through without a success.
  const Case cases[] = {
      {R"({"result":"success","coins":490,"ids":[17,18]})", "success", "490", {17, 18}},
      {R"({"result":"success","coins":"12","ids":[]})", "success", "12", {}},
      {R"({"result":"insufficient balance"})", "insufficient balance", "", {}},
      {R"({"result":"ticket purchase limit reached","ids":[3]})", "limitReach", "", {}},
      {R"({"result":"parameter missing","reason":"x"})", "parameterMissing", "", {}},
      {R"({"result":"something else","coins":5})", "parameterMissing", "", {}},
      {R"(["success"])", "parameterMissing", "", {}},
      {"error", "parameterMissing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Starts with leftover text, so the cases expecting an empty coin prove that it is cleared.
    std::string coin = "stale";
    EXPECT_EQ(ResultParser::purchasedTickets(c.body, coin), c.word);
    EXPECT_EQ(coin, c.coin);
    EXPECT_EQ(ResultParser::purchasedTicketsIds(c.body), c.ids);
  }
}

}  // namespace
}  // namespace lottamo
