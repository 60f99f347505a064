#include "engine/net/http/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <memory>

#include "engine/net/http/HttpTestPeer.h"

namespace engine {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using testsupport::runUntil;

// A loopback TCP socket that listens and never accepts: the kernel completes the TCP handshake,
// then nothing ever answers.
class SilentListener {
 public:
  SilentListener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), len), 0);
    EXPECT_EQ(listen(fd_, 8), 0);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentListener() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// A loopback port that nothing listens on: bound, then released.
int unusedPort() {
  SilentListener probe;
  return probe.port();
}

// Headers as the peer received them, without the two that curl must add itself.
Pairs sentHeaders(const nlohmann::json& echo) {
  Pairs headers;
  for (const auto& [name, value] : echo.at("headers").get<Pairs>()) {
    if (name != "Host" && name != "Content-Length")
      headers.emplace_back(name, value);
  }
  return headers;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  testsupport::TestCertificates certs;
  testsupport::PeerProcess peer = startHttpsPeer(certs.server());
  MainThreadQueue queue;
  std::unique_ptr<CurlHttpClient> http =
      std::make_unique<CurlHttpClient>(queue, testOptions(certs));

  std::string url(const std::string& path) { return httpsUrl(peer, path); }

  std::optional<HttpResponse> fetch(HttpRequest request) {
    return engine::fetch(*http, queue, std::move(request));
  }
  nlohmann::json echoOf(HttpRequest request) {
    auto response = fetch(std::move(request));
    if (!response)
      return {};
    EXPECT_FALSE(response->transportError) << response->errorText;
    EXPECT_EQ(response->status, 200);
    return nlohmann::json::parse(response->body);
  }
};

TEST_F(CurlHttpClientTest, GetArrivesWithExactlyItsHeadersInOrder) {
  const Pairs headers{
      {"Authorization", "Bearer tok"}, {"Content-Type", "application/json"}, {"X-Empty", ""}};
  const auto echo =
      echoOf(HttpRequest::get(url("/echo/get?schid=12&gamedate=2019-12-25"), headers));
  EXPECT_EQ(echo["method"], "GET");
  EXPECT_EQ(echo["path"], "/echo/get");
  EXPECT_EQ(echo["query"], "schid=12&gamedate=2019-12-25");
  EXPECT_EQ(sentHeaders(echo), headers);
  EXPECT_EQ(echo["body"], "");
}

TEST_F(CurlHttpClientTest, PostFormArrivesWithFieldsInOrder) {
  const Pairs headers{{"Accept", "application/json"}, {"Authorization", "Bearer t"}};
  const auto echo = echoOf(HttpRequest::postForm(
      url("/echo/post"), {{"secret", "a b&c"}, {"id", "2"}, {"email", "x+y@z"}}, headers));
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["body"], "secret=a+b%26c&id=2&email=x%2By%40z");
  Pairs expected = headers;
  expected.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  EXPECT_EQ(sentHeaders(echo), expected);
}

TEST_F(CurlHttpClientTest, PutSendsTheTextBodyUnchanged) {
  const std::string body = R"({"tickets":[{"ticketno":"1,2"}],"name":"Zoë","_method":"PUT"})";
  const Pairs headers{{"Accept", "application/json"},
                      {"Authorization", "Bearer t"},
                      {"Content-Type", "application/json"}};
  const auto echo = echoOf(HttpRequest::put(url("/echo/put"), body, "", headers));
  EXPECT_EQ(echo["method"], "PUT");
  EXPECT_EQ(echo["body"], body);
  EXPECT_EQ(sentHeaders(echo), headers);
}

TEST_F(CurlHttpClientTest, StatusAndBodyComeBackWithoutTransportError) {
  const struct {
    const char* path;
    int status;
    const char* body;
  } cases[] = {{"/empty", 200, ""},
               {"/status/404", 404, "status 404"},
               {"/status/503", 503, "status 503"},
               {"/redirect/5", 200, "landed"}};
  for (const auto& c : cases) {
    auto response = fetch(HttpRequest::get(url(c.path)));
    ASSERT_TRUE(response) << c.path;
    EXPECT_FALSE(response->transportError) << c.path << ": " << response->errorText;
    EXPECT_EQ(response->status, c.status) << c.path;
    EXPECT_EQ(response->body, c.body) << c.path;
  }
}

TEST_F(CurlHttpClientTest, BinaryBodyKeepsEveryByte) {
  auto response = fetch(HttpRequest::get(url("/bytes/600")));
  ASSERT_TRUE(response);
  ASSERT_EQ(response->bytes().size(), 600u);
  const auto bytes = response->byteVector();
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ASSERT_EQ(bytes[i], i % 256) << i;
}

TEST_F(CurlHttpClientTest, TransportFailuresHaveNoStatus) {
  SilentListener silent;
  const struct {
    const char* what;
    std::string url;
  } cases[] = {
      {"refused", "https://127.0.0.1:" + std::to_string(unusedPort()) + "/"},
      {"no TLS answer", "https://127.0.0.1:" + std::to_string(silent.port()) + "/"},
      {"silent after the request", url("/stall")},
      {"malformed URL", "https://127.0.0.1:" + std::to_string(peer.port()) + "/a b"},
      {"unknown scheme", "ftp://127.0.0.1/"},
  };
  // All at once: slow failures must not hold up each other.
  std::vector<std::optional<HttpResponse>> responses(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    http->send(HttpRequest::get(cases[i].url),
               [&responses, i](HttpResponse r) { responses[i] = std::move(r); });
  }
  ASSERT_TRUE(runUntil(queue, [&] {
    return std::all_of(responses.begin(), responses.end(), [](auto& r) { return r.has_value(); });
  }));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const char* what = cases[i].what;
    EXPECT_TRUE(responses[i]->transportError) << what;
    EXPECT_EQ(responses[i]->status, 0) << what;
    EXPECT_FALSE(responses[i]->errorText.empty()) << what;
  }
}

TEST_F(CurlHttpClientTest, StallInTheMiddleOfTheBodyFails) {
  auto response = fetch(HttpRequest::get(url("/stall-body")));
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->transportError);
  EXPECT_EQ(response->status, 200);
}

TEST_F(CurlHttpClientTest, HeaderInjectionIsRefusedBeforeSending) {
  const Pairs bad[] = {
      {{"Authorization", "Bearer x\r\nX-Admin: 1"}}, {{"X-Bad\r\nX-Admin", "1"}}, {{"", "v"}}};
  for (const auto& headers : bad) {
    auto response = fetch(HttpRequest::get(url("/echo"), headers));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->transportError) << headers[0].first;
  }
  // Reports come in order: once the marker is in, anything sent before it would be too.
  ASSERT_TRUE(fetch(HttpRequest::get(url("/marker"))));
  const auto requests = waitForEvents(peer, "request", 1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/marker");
}

TEST_F(CurlHttpClientTest, MoreThanFiveRedirectsFail) {
  auto response = fetch(HttpRequest::get(url("/redirect/6")));
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->transportError);
  EXPECT_EQ(waitForEvents(peer, "request", 6).size(), 6u);
}

TEST_F(CurlHttpClientTest, CallbackRunsInALaterFrameNeverInsideSend) {
  bool inFrame = false;
  bool ranInFrame = false;
  int runs = 0;
  http->send(HttpRequest::get(url("/empty")), [&](HttpResponse) {
    ++runs;
    ranInFrame = inFrame;
  });
  EXPECT_EQ(runs, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (runs == 0 && std::chrono::steady_clock::now() < deadline) {
    inFrame = true;
    queue.runPending();
    inFrame = false;
    std::this_thread::yield();
  }
  EXPECT_TRUE(ranInFrame);
  EXPECT_EQ(runs, 1);
}

TEST_F(CurlHttpClientTest, CancelledCallbackNeverRunsEvenWhenItsResultIsQueued) {
  int cancelledRuns = 0;
  auto queued = http->send(HttpRequest::get(url("/empty")), [&](HttpResponse) { ++cancelledRuns; });
  // Wait without running frames until the network thread has posted the result.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (queue.size() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(queue.size(), 1u);
  queued.cancel();
  auto inFlight =
      http->send(HttpRequest::get(url("/stall")), [&](HttpResponse) { ++cancelledRuns; });
  inFlight.cancel();
  inFlight.cancel();
  EXPECT_FALSE(inFlight.pending());
  // A later request completes, so the cancelled ones had every chance to run.
  auto after = fetch(HttpRequest::get(url("/empty")));
  ASSERT_TRUE(after);
  EXPECT_FALSE(after->transportError);
  queued.cancel();
  EXPECT_EQ(cancelledRuns, 0);
}

TEST_F(CurlHttpClientTest, DestroyingWithRequestsInFlightRunsNoCallback) {
  int runs = 0;
  std::vector<HttpHandle> handles;
  for (const char* path : {"/stall", "/stall-body", "/delay/100", "/empty"})
    handles.push_back(http->send(HttpRequest::get(url(path)), [&](HttpResponse) { ++runs; }));
  // Let at least one transfer reach the peer, so destruction meets a live connection.
  ASSERT_TRUE(peer.waitForLine([](const std::string& l) { return l.find("stall") != l.npos; },
                               std::chrono::seconds(20)));
  auto destroyed = std::async(std::launch::async, [&] { http.reset(); });
  ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "destruction hung";
  testsupport::runFrames(queue, 3);
  for (auto& handle : handles)
    handle.cancel();
  EXPECT_EQ(runs, 0);
}

TEST_F(CurlHttpClientTest, ClientsOnOneNetworkGetTheirOwnResultsAndOneGoingAwayStopsOnlyItsOwn) {
  auto network = std::make_shared<CurlNetwork>();
  MainThreadQueue queueA, queueB;
  auto a = std::make_unique<CurlHttpClient>(queueA, testOptions(certs), network);
  CurlHttpClient b(queueB, testOptions(certs), network);
  EXPECT_EQ(nlohmann::json::parse(
                engine::fetch(*a, queueA, HttpRequest::get(url("/delay/50")))->body)["path"],
            "/delay/50");

  int runsOfA = 0;
  std::optional<HttpResponse> ofB;
  a->send(HttpRequest::get(url("/stall")), [&](HttpResponse) { ++runsOfA; });
  a->send(HttpRequest::get(url("/delay/300")), [&](HttpResponse) { ++runsOfA; });
  b.send(HttpRequest::get(url("/delay/300")), [&](HttpResponse r) { ofB = std::move(r); });
  ASSERT_TRUE(peer.waitForLine([](const std::string& l) { return l.find("stall") != l.npos; },
                               std::chrono::seconds(20)));
  a.reset();  // its queue stays: nothing may be posted into it from now on
  ASSERT_TRUE(runUntil(queueB, [&] { return ofB.has_value(); }));
  EXPECT_EQ(ofB->status, 200);
  testsupport::runFrames(queueA, 3);
  EXPECT_EQ(runsOfA, 0);
  EXPECT_EQ(queueA.size(), 0u);
}

TEST_F(CurlHttpClientTest, BodyUpToTheCapArrivesAndALargerOneFails) {
  auto options = testOptions(certs);
  options.maxBodyBytes = 100000;
  http = std::make_unique<CurlHttpClient>(queue, options);
  auto atCap = fetch(HttpRequest::get(url("/size/100000")));
  ASSERT_TRUE(atCap);
  EXPECT_FALSE(atCap->transportError) << atCap->errorText;
  EXPECT_EQ(atCap->body.size(), 100000u);
  auto over = fetch(HttpRequest::get(url("/size/100001")));
  ASSERT_TRUE(over);
  EXPECT_TRUE(over->transportError);
  EXPECT_TRUE(over->body.empty());
}

TEST_F(CurlHttpClientTest, AReplyThatKeepsTricklingEndsAtTheDeadline) {
  // Five bytes a second never trips the low-speed abort; only the deadline ends it.
  auto options = testOptions(certs);
  options.deadline = std::chrono::milliseconds(1500);
  http = std::make_unique<CurlHttpClient>(queue, options);
  const auto started = std::chrono::steady_clock::now();
  auto response = fetch(HttpRequest::get(url("/trickle/200")));
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->transportError);
  EXPECT_EQ(response->status, 200);
  EXPECT_LT(took, std::chrono::seconds(10));

  // A request's own deadline wins over the transport's.
  auto own = HttpRequest::get(url("/trickle/200"));
  own.deadline = std::chrono::milliseconds(300);
  auto early = fetch(own);
  ASSERT_TRUE(early);
  EXPECT_TRUE(early->transportError);
  auto quick = HttpRequest::get(url("/delay/50"));
  quick.deadline = std::chrono::milliseconds(5000);
  auto inTime = fetch(quick);
  ASSERT_TRUE(inTime);
  EXPECT_FALSE(inTime->transportError) << inTime->errorText;
}

TEST_F(CurlHttpClientTest, ARequestsOwnBodyCapHoldsAndADeclaredLengthOverItFailsAtOnce) {
  const struct {
    const char* path;
    std::size_t cap;
    bool fails;
  } cases[] = {
      {"/size/4000", 4000, false},
      {"/size/4001", 4000, true},
      {"/size/200000", 100000000, false},      // a larger cap than the transport's test default
      {"/declared/100000000", 1 << 20, true},  // would otherwise wait for the rest
  };
  auto options = testOptions(certs);
  options.maxBodyBytes = 100000;
  options.lowSpeedTime = std::chrono::seconds(30);
  http = std::make_unique<CurlHttpClient>(queue, options);
  for (const auto& c : cases) {
    auto request = HttpRequest::get(url(c.path));
    request.maxBodyBytes = c.cap;
    auto response = fetch(request);
    ASSERT_TRUE(response) << c.path;
    EXPECT_EQ(response->transportError, c.fails) << c.path << ": " << response->errorText;
    if (c.fails) {
      EXPECT_TRUE(response->body.empty()) << c.path;
      EXPECT_NE(response->errorText.find("larger than"), std::string::npos) << response->errorText;
    }
  }
}

// Plain http, with and without the setting that allows it.
class CurlHttpPlainTest : public ::testing::Test {
 protected:
  testsupport::TestCertificates certs;
  testsupport::PeerProcess plainPeer = startPlainPeer();
  testsupport::PeerProcess tlsPeer = startHttpsPeer(certs.server());
  MainThreadQueue queue;

  std::optional<HttpResponse> fetchWith(bool allowPlain, const std::string& url) {
    auto options = testOptions(certs);
    options.allowPlainHttp = allowPlain;
    CurlHttpClient http(queue, options);
    return fetch(http, queue, HttpRequest::get(url));
  }
};

TEST_F(CurlHttpPlainTest, PlainHttpOnlyWhenAllowed) {
  auto refused = fetchWith(false, plainUrl(plainPeer, "/empty"));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->transportError);

  auto allowed = fetchWith(true, plainUrl(plainPeer, "/empty"));
  ASSERT_TRUE(allowed);
  EXPECT_FALSE(allowed->transportError) << allowed->errorText;
  EXPECT_EQ(allowed->status, 200);
  // The allowed request's connection is the only one the peer ever saw.
  waitForEvents(plainPeer, "request", 1);
  EXPECT_EQ(peerEvents(plainPeer, "connection").size(), 1u);
}

TEST_F(CurlHttpPlainTest, RedirectFromHttpsToHttpIsRefused) {
  const std::string target = plainUrl(plainPeer, "/landing");
  auto response = fetchWith(false, httpsUrl(tlsPeer, "/redirect-to?to=" + percentEncode(target)));
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->transportError);
  EXPECT_EQ(waitForEvents(tlsPeer, "request", 1).size(), 1u);
  // A marker request shows the peer's reports are current: it must be the only arrival.
  ASSERT_TRUE(fetchWith(true, plainUrl(plainPeer, "/marker")));
  const auto arrivals = waitForEvents(plainPeer, "request", 1);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0]["path"], "/marker");
  EXPECT_EQ(peerEvents(plainPeer, "connection").size(), 1u);
}

}  // namespace
}  // namespace engine
