/*
 * Checks the REST client against a scripted HTTP layer: the requests it builds, the texts its
 * callbacks get, and what happens when the caller goes inactive. The fixture loads the main scene;
 * a test starts a task on the caller and reads what was sent from the recorded requests. Where the
 * outcome matters, it feeds in one response and runs frames until the callback has filled the
 * shared list of results. The last test needs no client and checks the JSON text of a purchase by
 * itself.
 */
#include "client/net/WebService.h"

#include <gtest/gtest.h>

#include "client/net/PurchaseBody.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

// The main scene's REST client, which also starts the tasks of these tests.
struct RestFixture : ::testing::Test {
  // Stays the first member, since the initializers below all go through it.
  testsupport::ScriptedClient c;
  // The comma operator loads the scene before the component is looked up in it.
  WebService* ws = (c.loadMainScene("16x8"), &c.component<WebService>("WebServices"));
  // The service runs its own tasks, so deactivating the "WebServices" object also stops the
  // requests these tests start.
  engine::Component* caller = ws;
  engine::ScriptedHttp* http = &c.http();
  engine::MemorySettingsStore* store = &c.store();
  std::vector<std::string> results;

  WebAction collect() {
    // Each callback adds to the fixture's one list, so a test can see a callback that ran twice as
    // well as one that never ran.
    return [this](const std::string& r) { results.push_back(r); };
  }
  // Runs the frames itself, so that a test can read the results straight after. Without them the
  // callback would still be outstanding.
  void answer(engine::HttpResponse r) {
    http->respond(std::move(r));
    c.frame();  // the answer reaches the main thread
    c.frame();
  }
  std::string header(const engine::HttpRequest& r, const std::string& name) {
    // Names are compared exactly, case included, because these are the headers as the client wrote
    // them, before any transport handled them.
    for (auto& [n, v] : r.headers)
      if (n == name)
        return v;
    return "<absent>";
  }
};

TEST_F(RestFixture, EachOperationSendsItsMethodUrlAndHeaders) {
  store->setString("accessToken", "tok123");
  const auto& s = ws->services();
  struct Case {
    // A function rather than a task, so each operation is created only when its row's turn comes.
    std::function<engine::Task<>()> start;
    engine::HttpMethod method;
    std::string url;
    std::string accept, authorization, contentType;
  };
  std::string bearer = "Bearer tok123";
  // The same text header() returns for a missing header, so a row can expect absence with a plain
  // comparison.
  std::string none = "<absent>";
  std::string json = "application/json";
  WebForm form{{"a", "1"}};
  // The token is stored for every row, but register, newFBLoginWithBonus and gmaillogin must go
  // out without it. The form posts expect no Content-Type here, although the wire test sees one
  // arrive: it is added below this layer. The three GETs for all gifts, user details and won games
  // carry a Content-Type and no Accept.
  std::vector<Case> cases = {
      {[&] { return ws->executeWebservice(s.GUEST_LOGIN_URL, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/register", none, none, none},
      {[&] { return ws->executeWebservice(s.GET_TICKETS, "12", "2019-12-25", collect()); },
       engine::HttpMethod::Get,
       "https://bingo.test/bingo/api/getTickets?schid=12&gamedate=2019-12-25", json, bearer, none},
      {[&] { return ws->executeWebservice(s.PURCHASETICKET, std::string("{}"), collect()); },
       engine::HttpMethod::Put, "https://bingo.test/bingo/api/purchaseTicketWithGiftBox", json,
       bearer, json},
      {[&] { return ws->executeWebserviceBingo(s.BINGOCALL, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/bingoV5", json, bearer, none},
      {[&] { return ws->ExecuteWebserviceGift(s.GETGIFT, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/retrieveGift", json, bearer, none},
      {[&] { return ws->WebserviceGetDailyGift(s.GET_DAILY_PRIZE, collect()); },
       engine::HttpMethod::Get, "https://bingo.test/bingo/api/dailyGifts", json, bearer, none},
      {[&] { return ws->ExecuteWebserviceGetAllGift(s.GETALLGIFTS, collect()); },
       engine::HttpMethod::Get, "https://bingo.test/bingo/api/retrieveGiftsOfUser", none, bearer,
       json},
      {[&] { return ws->executeWebserviceUserDetails(s.USER_DETAILS, collect()); },
       engine::HttpMethod::Get, "https://bingo.test/bingo/api/userDetailsImproved", none, bearer,
       json},
      {[&] { return ws->executeWebserviceGetPrize(s.WONGAME, collect()); }, engine::HttpMethod::Get,
       "https://bingo.test/bingo/api/getWinGamesWithMoney?campaignid=10", none, bearer, json},
      {[&] { return ws->executeWebserviceClaimPrize(s.CLAIM_PRIZE, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/claimPrizeWithMoney", json, bearer,
       none},
      {[&] { return ws->executeWebserviceFeedback(s.FEEDBACK, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/addFeedback", json, bearer, none},
      {[&] { return ws->executeWebserviceFbCheck(s.FBCheck, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/fbcheck", json, bearer, none},
      {[&] { return ws->executeWebserviceNewFbUser(s.FBLogin, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/newFBLoginWithBonus", json, none,
       none},
      {[&] { return ws->executeWebserviceGuestUserDetails(s.UPDATEPROFILE, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/updateGenderandDisp", json, bearer,
       none},
      {[&] { return ws->executeWebserviceNewGmailUser(s.GMAIL_LOGIN, form, collect()); },
       engine::HttpMethod::Post, "https://bingo.test/bingo/api/gmaillogin", json, none, none},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    caller->StartCoroutine(cases[i].start());
    // Nothing is answered, so the requests pile up: after the row at index 2 there must be three.
    // This also shows that a request goes out as the task starts, with no frame run in between.
    ASSERT_EQ(http->requests().size(), i + 1);
    const auto& r = http->requests().back();
    EXPECT_EQ(r.method, cases[i].method) << cases[i].url;
    EXPECT_EQ(r.url, cases[i].url);
    EXPECT_EQ(header(r, "Accept"), cases[i].accept) << cases[i].url;
    EXPECT_EQ(header(r, "Authorization"), cases[i].authorization) << cases[i].url;
    EXPECT_EQ(header(r, "Content-Type"), cases[i].contentType) << cases[i].url;
    // Counts the expected headers, 3 for the ticket purchase and 0 for registering, so that a
    // header no row mentions fails the test too.
    EXPECT_EQ(r.headers.size(), std::size_t(cases[i].accept != none) +
                                    (cases[i].authorization != none) +
                                    (cases[i].contentType != none))
        << cases[i].url;
  }
}

TEST_F(RestFixture, FormFieldsKeepTheirOrderAndQueryValuesAreEncoded) {
  caller->StartCoroutine(
      ws->executeWebservice(ws->services().LOGIN_URL,
                            WebForm{{"id", "2"}, {"secret", "k"}, {"email", "a&b=c"}}, collect()));
  // The order is the caller's: sorted by name, email would come first. The & and = inside the
  // value are escaped, so the body still splits into three fields.
  EXPECT_EQ(http->requests().back().body, "id=2&secret=k&email=a%26b%3Dc");
  caller->StartCoroutine(
      ws->executeWebservice(ws->services().GET_TICKETS, "12&x=1", "2019 12", collect()));
  // In a query the space becomes %20, not the + of a form body. The "&x=1" stays part of the schid
  // value instead of adding a parameter.
  EXPECT_EQ(http->requests().back().url,
            "https://bingo.test/bingo/api/getTickets?schid=12%26x%3D1&gamedate=2019%2012");
}

TEST_F(RestFixture, ResultTexts) {
  struct Case {
    // True runs the overload that takes only an address, the one that answers 503 and 504 with
    // "retry". False runs the ticket query, where a 503 is an "error" like any other.
    bool plainGet;
    engine::HttpResponse response;
    // A 200 hands over its body untouched, even when it is empty or reports a failure in its JSON,
    // so telling those apart is left to the callback.
    std::string want;
  } cases[] = {
      {true, engine::HttpResponse::withStatus(503), "retry"},
      {true, engine::HttpResponse::withStatus(504), "retry"},
      {true, engine::HttpResponse::withStatus(500), "error"},
      {true, engine::HttpResponse::transportFailure("refused"), "error"},
      {true, engine::HttpResponse::withStatus(200, "[1]"), "[1]"},
      {false, engine::HttpResponse::withStatus(503), "error"},
      {false, engine::HttpResponse::withStatus(401, "denied"), "error"},
      {false, engine::HttpResponse::withStatus(200, ""), ""},
      {false, engine::HttpResponse::withStatus(200, "{\"result\":\"fail\"}"),
       "{\"result\":\"fail\"}"},
  };
  // This c hides the fixture's client of the same name inside the loop; answer() still uses the
  // client.
  for (auto& c : cases) {
    // Emptied for each case, so the count below covers this case's callback alone.
    results.clear();
    if (c.plainGet)
      caller->StartCoroutine(
          ws->executeWebservice(ws->services().RECENT_REALGAME_WINNERS, collect()));
    else
      caller->StartCoroutine(
          ws->executeWebservice(ws->services().GET_TICKETS, "1", "d", collect()));
    EXPECT_TRUE(results.empty());  // never inside the call
    answer(c.response);
    // Exactly one callback per request, for failures as well as for successes.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.want);
  }
}

TEST_F(RestFixture, PlainGetAddsACacheBusterAndBearerWithoutTokenIsBare) {
  caller->StartCoroutine(
      ws->executeWebservice(ws->services().RECENT_REALGAME_WINNERS + "?refresh=1", collect()));
  auto url = http->requests().back().url;
  // Searching backwards from position 0 can only match at the start, so this is a prefix check.
  // The value after the last "refresh=" is left out of it.
  EXPECT_EQ(url.rfind("https://bingo.test/bingo/api/getWinnersImproved?refresh=1?refresh=", 0), 0u)
      << url;
  caller->StartCoroutine(ws->executeWebserviceUserDetails("", collect()));
  // This test stores no token, so the header is still sent, with nothing after the space.
  EXPECT_EQ(header(http->requests().back(), "Authorization"), "Bearer ");
}

TEST_F(RestFixture, ACallerDeactivatedMidRequestNeverHearsTheAnswer) {
  caller->StartCoroutine(ws->executeWebserviceUserDetails("", collect()));
  // The cancellation must have happened by the time this call returns, since it is checked before
  // any frame runs.
  c.object("WebServices").SetActive(false);
  EXPECT_TRUE(http->wasCancelled(0));
  // Gives a stray callback the chance to run before the list is checked.
  c.frame();
  EXPECT_TRUE(results.empty());
}

// Compares the whole text, so a changed field order or an added space fails. The schedule id "42"
// comes out as the number 42, while the ticket numbers stay a string. The last two arguments, 10
// and 0, end up in campaignid and ticketsPurchased.
TEST(PurchaseBody, IsWrittenWithoutSpacesInItsFieldOrder) {
  BingoTicket t;
  t.cell_numbers_string = "01,02";
  t.random_no = 77;
  t.time = "2020-01-01 10:00:00";
  t.hash = "abc";
  EXPECT_EQ(buildPurchaseBody({t}, "42", "2020-01-05", 10, 0),
            "{\"tickets\":[{\"ticketno\":\"01,02\",\"randomno\":77,\"createdtime\":\"2020-01-01 "
            "10:00:00\","
            "\"secret\":\"abc\"}],\"schid\":42,\"gamedate\":\"2020-01-05\",\"campaignid\":10,"
            "\"_method\":\"PUT\",\"ticketsPurchased\":0}");
  // A schedule id that is not a number cannot break out of the body.
  auto body = buildPurchaseBody({t}, "1,\"x\":2", "d\"", 0, 1);
  // An id that is not a number is written as a quoted string with its quotes escaped, so its comma
  // and colon cannot add a field.
  EXPECT_NE(body.find("\"schid\":\"1,\\\"x\\\":2\""), std::string::npos) << body;
  // The date holds a quote as well; parsing the whole body shows that it was escaped too.
  EXPECT_NO_THROW((void)Json::parse(body));
}

}  // namespace
}  // namespace lottamo
