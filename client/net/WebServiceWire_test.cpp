// The REST operations as they reach a real HTTPS server: method, path, query, headers and body
// on the wire, and the result texts from real statuses.
#include <gtest/gtest.h>

#include "client/net/PurchaseBody.h"
#include "client/net/WebService.h"
#include "engine/net/http/CurlHttpClient.h"
#include "engine/net/http/HttpTestPeer.h"
#include "engine/platform/NetworkReachability.h"
#include "tests/support/RunUntil.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/TestCertificates.h"

namespace lottamo {
namespace {

// The main scene's REST client on a real transport to an HTTPS peer that reports what it
// received. The device reports no network, so start-up stays put and sends nothing of its own.
struct WireFixture : ::testing::Test {
  // Members are built in this order and torn down in reverse: the peer needs the certificates to
  // start, and the client's callbacks use both, so the client must come last and go first.
  testsupport::TestCertificates certs;
  testsupport::PeerProcess peer = engine::startHttpsPeer(certs.server());
  testsupport::ScriptedClient c{{
      .makeHttp =
          [this](engine::MainThreadQueue& queue) {
            // The options come from the same certificates the peer was started with, so the two
            // ends belong together.
            return std::make_shared<engine::CurlHttpClient>(queue, engine::testOptions(certs));
          },
      .settings =
          [this](BuildSettings& s) { s.rest_base_url = engine::httpsUrl(peer, "/bingo/api/"); },
  }};
  WebService* ws = nullptr;
  engine::Component* caller = nullptr;
  engine::SettingsStore* store = nullptr;

  void SetUp() override {
    // Has to come before the scene load. A request sent by start-up itself would be counted with
    // the tests' own, and nextRequest would then return the wrong one.
    c.network().set(engine::Reachability::none);
    c.loadMainScene("16x8");
    ws = &c.component<WebService>("WebServices");
    caller = ws;
    store = &c.store();
  }

  // Runs one operation to its result text.
  std::string run(engine::Task<> task, std::string& result) {
    // The wait ends on a result text or on a request beyond those already read, so it can return
    // before the answer is in. Only nextRequest moves seen_ on, so each run needs a nextRequest
    // after it; without one the next run would stop at the old request.
    caller->StartCoroutine(std::move(task));
    testsupport::runUntil(c.world().mainThread(), [&] {
      c.frame(0.016);
      return !result.empty() || requestsSeen() > seen_;
    });
    return result;
  }
  std::size_t requestsSeen() const { return engine::peerEvents(peer, "request").size(); }
  // The next request the server received.
  nlohmann::json nextRequest() { return engine::waitForEvents(peer, "request", ++seen_).back(); }
  static std::string header(const nlohmann::json& request, const std::string& name) {
    // The marker keeps a header that was not sent apart from one sent with an empty value.
    std::string value = "<absent>";
    // HTTP header names ignore case, hence strcasecmp. The loop does not stop at a match, so the
    // last of several equal names wins.
    for (auto& h : request["headers"])
      if (strcasecmp(h[0].get<std::string>().c_str(), name.c_str()) == 0)
        value = h[1];
    return value;
  }
  // How many requests the tests have read. After two reads it is 2, and the next read asks the
  // peer for three events and takes the last.
  std::size_t seen_ = 0;
};

TEST_F(WireFixture, RequestsArriveAsTheServiceExpectsThem) {
  store->setString("accessToken", "tok-9");
  // Declared ahead of all the runs because an answer may land during a later run, and its callback
  // writes to these by reference.
  std::string r1, r2, r3, r4;
  const auto& s = ws->services();

  run(ws->executeWebservice(s.GUEST_LOGIN_URL, WebForm{{"id", "2"}, {"secret", "k e&y"}},
                            [&](const std::string& r) { r1 = r; }),
      r1);
  auto reg = nextRequest();
  EXPECT_EQ(reg["method"], "POST");
  EXPECT_EQ(reg["path"], "/bingo/api/register");
  // In a form body the space turns into + and the ampersand into %26, so the secret cannot split
  // into a second field.
  EXPECT_EQ(reg["body"], "id=2&secret=k+e%26y");
  EXPECT_EQ(header(reg, "Content-Type"), "application/x-www-form-urlencoded");
  // The token is in the store by now, yet registering must not send it.
  EXPECT_EQ(header(reg, "Authorization"), "<absent>");
  EXPECT_EQ(header(reg, "Accept"), "<absent>");

  run(ws->executeWebservice(s.GET_TICKETS, "12", "2019-12-25",
                            [&](const std::string& r) { r2 = r; }),
      r2);
  auto tickets = nextRequest();
  EXPECT_EQ(tickets["method"], "GET");
  EXPECT_EQ(tickets["path"], "/bingo/api/getTickets");
  EXPECT_EQ(tickets["query"], "schid=12&gamedate=2019-12-25");
  EXPECT_EQ(header(tickets, "Authorization"), "Bearer tok-9");
  EXPECT_EQ(header(tickets, "Accept"), "application/json");

  BingoTicket t;
  t.cell_numbers_string = "01,16";
  auto body = buildPurchaseBody({t}, "12", "2019-12-25", 0, 0);
  run(ws->executeWebservice(s.PURCHASETICKET, body, [&](const std::string& r) { r3 = r; }), r3);
  auto put = nextRequest();
  EXPECT_EQ(put["method"], "PUT");
  EXPECT_EQ(put["path"], "/bingo/api/purchaseTicketWithGiftBox");
  // Compared byte for byte with the built text, so nothing on the way may reformat the JSON.
  EXPECT_EQ(put["body"], body);
  EXPECT_EQ(header(put, "Content-Type"), "application/json");

  // The address argument is empty, and the request still goes to the user details endpoint.
  run(ws->executeWebserviceUserDetails("", [&](const std::string& r) { r4 = r; }), r4);
  auto details = nextRequest();
  EXPECT_EQ(details["path"], "/bingo/api/userDetailsImproved");
  EXPECT_EQ(header(details, "Accept"), "<absent>");
  EXPECT_EQ(header(details, "Content-Type"), "application/json");
}

TEST_F(WireFixture, RealStatusesBecomeTheResultTexts) {
  struct Case {
    std::string path;
    // Chooses the operation: true for the plain GET, false for the daily gift. The same 503 reads
    // "retry" from the first and "error" from the second.
    bool plainGet;
    std::string want;
  } cases[] = {
      {"/status/503", true, "retry"}, {"/status/504", true, "retry"},
      {"/status/404", true, "error"}, {"/status/503", false, "error"},
      {"/empty", false, ""},
  };
  for (auto& row : cases) {
    // An optional, because the "/empty" row expects an empty text, which must not be mistaken for
    // a callback that has not run.
    std::optional<std::string> result;
    auto url = engine::httpsUrl(peer, row.path);
    auto done = [&](const std::string& r) { result = r; };
    caller->StartCoroutine(row.plainGet ? ws->executeWebservice(url, done)
                                        : ws->WebserviceGetDailyGift(url, done));
    // The callback refers to this pass's result, so the wait has to end before the next row
    // starts.
    ASSERT_TRUE(testsupport::runUntil(c.world().mainThread(), [&] {
      c.frame(0.016);
      return result.has_value();
    }));
    EXPECT_EQ(*result, row.want) << row.path;
  }
}

}  // namespace
}  // namespace lottamo
