// The desktop's browser sign-in, with a hand-driven token endpoint and a test in the browser's
// place that answers the app's loopback redirect over a real socket.
#include "engine/identity/DesktopIdentityProvider.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/identity/Base64Url.h"
#include "engine/identity/Pkce.h"
#include "engine/identity/QueryText.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/net/loopback/LoopbackTestRequest.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"

namespace engine {
namespace {

// The first field of that name wins. A missing one yields a marker that names it, so a failed
// comparison shows what was absent.
std::string valueOf(const HttpFields& fields, const std::string& name) {
  for (const auto& [k, v] : fields)
    if (k == name)
      return v;
  return "<absent " + name + ">";
}

HttpFields formOf(const HttpRequest& request) {
  // A form body has the same shape as a query, so a question mark in front lets queryOf() parse
  // it.
  return *queryOf("?" + request.body);
}

// Stands where the browser would: remembers the address and, when told, sends the redirect the
// provider would have sent.
struct BrowserStandIn : BrowserLauncher {
  // Setting works to false plays a browser that fails to start; the address is recorded all the
  // same.
  bool open(const std::string& url) override {
    opened.push_back(url);
    return works;
  }
  // The latest address counts, so open() must have been called at least once.
  HttpFields asked() const { return *queryOf(opened.back()); }

  // GETs the app's redirect address with `query`; the listener's answer.
  std::string comeBack(const std::string& query) const {
    const std::string redirect = valueOf(asked(), "redirect_uri");
    const auto colon = redirect.rfind(':');
    const int port = std::stoi(redirect.substr(colon + 1));
    const std::string path = redirect.substr(redirect.find('/', colon));
    return loopbacktest::loopbackRoundTrip(
        port, "GET " + path + "?" + query + " HTTP/1.1\r\nHost: x\r\n\r\n");
  }
  std::string comeBackWithCode(const std::string& code) const {
    // The state is taken from the address the app opened, as a real provider would echo it, so
    // this redirect passes the state check.
    return comeBack("code=" + code + "&state=" + percentEncode(valueOf(asked(), "state")));
  }

  std::vector<std::string> opened;
  bool works = true;
};

std::string idToken(const std::string& claims) {
  // Three parts joined by dots, as in a JWT. The last part is a fixed text and is not computed
  // from the claims.
  return base64UrlEncode(R"({"alg":"RS256","kid":"k"})") + "." + base64UrlEncode(claims) + ".c2ln";
}

// The id token a provider would send for Ava to app "app-1", bound to `nonce`.
std::string avasToken(const std::string& nonce, const std::string& aud = "app-1") {
  // The audience can be changed to make a token that is meant for a different app.
  return idToken(
      R"({"iss":"https://id.example","aud":")" + aud +
      R"(","sub":"1001","name":"Ava Stone","picture":"https://id.example/ava.png","nonce":")" +
      nonce + R"("})");
}

HttpResponse tokens(const std::string& id, const std::string& refresh = "") {
  // The quote after the id token closes its string; the brace comes last, so that the refresh
  // token can be added in between.
  std::string body =
      R"({"access_token":"access-1","token_type":"bearer","expires_in":3600,"id_token":")" + id +
      '"';
  if (!refresh.empty())
    body += R"(,"refresh_token":")" + refresh + '"';
  return HttpResponse::withStatus(200, body + "}");
}

struct Runner : Component {};

// Drives a provider by hand: the world supplies frames and time, the scripted transport holds
// requests until a test answers them, and the clock moves only when told.
struct SignInTest : ::testing::Test {
  SignInTest()
      : http(world.mainThread()),
        clock(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000))),
        runner(world.createObject("Runner").addComponent<Runner>()) {}

  std::unique_ptr<DesktopIdentityProvider> provider(bool offline = true) {
    IdentityEndpoints e;
    e.name = "google";
    e.title = "Google";
    e.clientId = "app-1";
    e.authorizeUrl = "https://id.example/auth";
    e.tokenUrl = "https://id.example/token";
    e.apiUrl = "https://id.example/api/";
    e.revokeUrl = "https://id.example/revoke";
    e.scope = "openid profile";
    e.offlineAccess = offline;
    // Each call gives a new provider over the same store, which is how the tests play a restart.
    return std::make_unique<DesktopIdentityProvider>(e, DesktopIdentityOptions{"Lottamo", 300},
                                                     http, world.mainThread(), world.scheduler(),
                                                     store, clock, browser);
  }

  // Starts `task` on the runner; the result lands in `out`.
  template <typename T>
  void start(Task<T> task, std::optional<T>& out) {
    // The task and the target are parameters, not captures: parameters live in the coroutine's
    // frame, while captures would vanish with the temporary lambda. The caller's optional must
    // outlive the task, since it is held by reference.
    runner.StartCoroutine([](Task<T> t, std::optional<T>& o) -> Task<> {
      o = co_await std::move(t);
    }(std::move(task), out));
  }

  void frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i)
      world.tick(dt);
  }

  // The world comes first because the transport and the runner are built from it, and members are
  // constructed in the order of their declaration.
  World world;
  ScriptedHttp http;
  MemorySettingsStore store;
  ManualDeviceClock clock;
  BrowserStandIn browser;
  Runner& runner;
};

TEST_F(SignInTest, AskedInTheBrowserWithPkceAndExchangesTheCodeWithTheVerifier) {
  auto google = provider();
  std::optional<SignInResult> result;
  start(google->signIn(), result);
  // No frame has run yet: signIn() reaches the browser within the call that starts it and first
  // waits after that.
  ASSERT_EQ(browser.opened.size(), 1u);
  const std::string& url = browser.opened[0];
  EXPECT_EQ(url.rfind("https://id.example/auth?", 0), 0u) << url;
  const HttpFields asked = browser.asked();
  EXPECT_EQ(valueOf(asked, "response_type"), "code");
  EXPECT_EQ(valueOf(asked, "client_id"), "app-1");
  EXPECT_EQ(valueOf(asked, "scope"), "openid profile");
  EXPECT_EQ(valueOf(asked, "code_challenge_method"), "S256");
  EXPECT_EQ(valueOf(asked, "access_type"), "offline");
  EXPECT_EQ(valueOf(asked, "state").size(), 43u);
  EXPECT_EQ(valueOf(asked, "nonce").size(), 43u);
  EXPECT_EQ(valueOf(asked, "redirect_uri").rfind("http://127.0.0.1:", 0), 0u);

  // However many frames pass, no token request may go out before the browser has come back.
  frames(3);
  EXPECT_FALSE(result);
  EXPECT_EQ(http.requests().size(), 0u);
  const std::string page = browser.comeBackWithCode("the-code");
  EXPECT_NE(page.find("You are signed in with Google."), std::string::npos) << page;
  EXPECT_NE(page.find("return to Lottamo"), std::string::npos);
  // The listener's answer reaches the waiting task only as the world ticks.
  frames(2);
  ASSERT_EQ(http.pendingCount(), 1u);
  const HttpRequest& exchange = http.nextPending();
  EXPECT_EQ(exchange.method, HttpMethod::Post);
  EXPECT_EQ(exchange.url, "https://id.example/token");
  const HttpFields form = formOf(exchange);
  EXPECT_EQ(valueOf(form, "grant_type"), "authorization_code");
  EXPECT_EQ(valueOf(form, "code"), "the-code");
  // The provider compares the two addresses, so the exchange must repeat the one from the
  // authorize request, port included.
  EXPECT_EQ(valueOf(form, "redirect_uri"), valueOf(asked, "redirect_uri"));
  EXPECT_EQ(valueOf(form, "client_id"), "app-1");
  // Hashing the verifier from the exchange has to give the challenge that was sent earlier; this
  // ties both requests to one sign-in.
  EXPECT_EQ(pkceChallenge(valueOf(form, "code_verifier")), valueOf(asked, "code_challenge"));

  http.respond(tokens(avasToken(valueOf(asked, "nonce")), "refresh-1"));
  frames(2);
  ASSERT_TRUE(result);
  ASSERT_TRUE(result->ok()) << result->message;
  EXPECT_EQ(result->user.userId, "1001");
  EXPECT_EQ(result->user.displayName, "Ava Stone");
  EXPECT_EQ(result->user.pictureUrl, "https://id.example/ava.png");
  EXPECT_EQ(result->user.idToken, avasToken(valueOf(asked, "nonce")));
  EXPECT_TRUE(google->isSignedIn());
  EXPECT_EQ(store.getString("identity.google.refresh_token"), "refresh-1");
  // The sign-in has to flush its writes itself, or a crash soon afterwards could lose the session.
  EXPECT_EQ(store.unflushedWrites(), 0);
}

TEST_F(SignInTest, WhatTheBrowserBringsBackDecidesAndNothingElseIsAsked) {
  // Each case sends one redirect through the real listener and names the result it must lead to.
  const struct {
    const char* what;
    std::function<std::string(const BrowserStandIn&)> back;
    SignInStatus status;
    SignInError error;
  } cases[] = {
      {"cancelled",
       [](auto& b) {
         // The state is right here, so the outcome comes from the error alone; access_denied is
         // the player's own refusal and counts as canceled, not failed.
         return b.comeBack("error=access_denied&state=" +
                           percentEncode(valueOf(b.asked(), "state")));
       },
       SignInStatus::Canceled, SignInError::None},
      {"another state", [](auto& b) { return b.comeBack("code=c&state=forged"); },
       SignInStatus::Failed, SignInError::StateMismatch},
      {"no state", [](auto& b) { return b.comeBack("code=c"); }, SignInStatus::Failed,
       SignInError::StateMismatch},
      {"provider error",
       [](auto& b) {
         return b.comeBack("error=invalid_scope&state=" +
                           percentEncode(valueOf(b.asked(), "state")));
       },
       SignInStatus::Failed, SignInError::Refused},
      {"state twice",
       [](auto& b) {
         // Both copies are correct, yet a repeated field makes the whole answer malformed.
         const std::string s = percentEncode(valueOf(b.asked(), "state"));
         return b.comeBack("code=c&state=" + s + "&state=" + s);
       },
       SignInStatus::Failed, SignInError::BadAnswer},
  };
  for (const auto& c : cases) {
    auto google = provider();
    std::optional<SignInResult> result;
    start(google->signIn(), result);
    const std::string page = c.back(browser);
    EXPECT_NE(page.find("return to Lottamo"), std::string::npos) << c.what;
    frames(3);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what;
    EXPECT_EQ(result->error, c.error) << c.what;
    // The transport is shared by all cases, so this also shows that no earlier case has sent a
    // late request.
    EXPECT_EQ(http.requests().size(), 0u) << c.what;
    EXPECT_FALSE(google->isSignedIn()) << c.what;
    // An empty answer means that nobody listens on the port any more.
    EXPECT_EQ(browser.comeBackWithCode("late"), "") << c.what << ": the listener is closed";
  }
}

TEST_F(SignInTest, ABadTokenAnswerSignsNobodyIn) {
  // Each redirect is good here, so every case gets as far as the token request and fails on its
  // answer alone.
  const struct {
    const char* what;
    std::function<HttpResponse(const std::string& nonce)> answer;
    SignInError error;
  } cases[] = {
      {"wrong verifier",
       [](auto&) { return HttpResponse::withStatus(400, R"({"error":"invalid_grant"})"); },
       SignInError::Refused},
      {"unreachable", [](auto&) { return HttpResponse::transportFailure("refused"); },
       SignInError::Network},
      {"server trouble", [](auto&) { return HttpResponse::withStatus(502, ""); },
       SignInError::Network},
      {"not JSON", [](auto&) { return HttpResponse::withStatus(200, "<html>"); },
       SignInError::BadAnswer},
      {"no id token",
       [](auto&) { return HttpResponse::withStatus(200, R"({"access_token":"a"})"); },
       SignInError::BadAnswer},
      {"for another app", [](auto& n) { return tokens(avasToken(n, "app-2")); },
       SignInError::BadAnswer},
      {"another sign-in's nonce", [](auto&) { return tokens(avasToken("old-nonce")); },
       SignInError::BadAnswer},
  };
  for (const auto& c : cases) {
    auto google = provider();
    std::optional<SignInResult> result;
    start(google->signIn(), result);
    browser.comeBackWithCode("c");
    frames(2);
    ASSERT_EQ(http.pendingCount(), 1u) << c.what;
    // The nonce is handed to the case so that the token for another app is right in everything but
    // its audience.
    http.respond(c.answer(valueOf(browser.asked(), "nonce")));
    frames(2);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->error, c.error) << c.what;
    EXPECT_FALSE(google->isSignedIn()) << c.what;
    // The access token in some of these answers must not be kept either: the store has to stay
    // empty, not merely lack a valid session.
    EXPECT_EQ(store.size(), 0u) << c.what;
  }
}

TEST_F(SignInTest, APlayerWhoNeverComesBackTimesOutAndTheListenerCloses) {
  auto google = provider();
  std::optional<SignInResult> result;
  start(google->signIn(), result);
  // 1196 frames of 0.25 s make 299 s, just short of the 300 s limit; the 8 frames after them bring
  // it to 301 s.
  frames(299 * 4, 0.25);
  EXPECT_FALSE(result);
  frames(8, 0.25);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->error, SignInError::Timeout);
  EXPECT_EQ(browser.comeBackWithCode("late"), "");
  EXPECT_EQ(http.requests().size(), 0u);
}

TEST_F(SignInTest, OneSignInAtATimeAndNoneWithoutABrowser) {
  auto google = provider();
  std::optional<SignInResult> first, second;
  start(google->signIn(), first);
  start(google->signIn(), second);
  // The second attempt ends at once, without a frame, and must not open another browser page.
  ASSERT_TRUE(second);
  EXPECT_EQ(second->error, SignInError::InProgress);
  EXPECT_EQ(browser.opened.size(), 1u);

  // Stopping the coroutine destroys the first sign-in's frame, and with it the listener and the
  // busy flag. If the flag stayed set, the third attempt would report InProgress instead of the
  // browser's failure.
  runner.StopAllCoroutines();
  EXPECT_EQ(browser.comeBackWithCode("c"), "") << "the listener went with its task";
  browser.works = false;
  std::optional<SignInResult> third;
  start(google->signIn(), third);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->error, SignInError::BrowserUnavailable);
}

// Adds a completed browser sign-in as the starting point for tests about the stored session.
struct SignedInTest : SignInTest {
  // Signs Ava in through the browser, with a refresh token when `refresh` is not empty.
  std::unique_ptr<DesktopIdentityProvider> signedIn(const std::string& refresh) {
    auto p = provider();
    std::optional<SignInResult> result;
    start(p->signIn(), result);
    browser.comeBackWithCode("c");
    frames(2);
    http.respond(tokens(avasToken(valueOf(browser.asked(), "nonce")), refresh));
    frames(2);
    // EXPECT is needed because ASSERT returns without a value, which a function with a result does
    // not allow.
    EXPECT_TRUE(result && result->ok());
    return p;
  }
};

TEST_F(SignedInTest, ALaterStartSignsInSilentlyWithTheRefreshToken) {
  // The returned provider is dropped at once, and its in-memory id token goes with it.
  signedIn("refresh-1");
  auto later = provider();  // as after a restart: only the store is left
  EXPECT_TRUE(later->isSignedIn());
  EXPECT_EQ(later->currentUser()->displayName, "Ava Stone");
  EXPECT_EQ(later->currentUser()->idToken, "") << "id tokens are not stored";
  std::optional<SignInResult> result;
  start(later->signInSilently(), result);
  frames(1);
  ASSERT_EQ(http.pendingCount(), 1u);
  const HttpFields form = formOf(http.nextPending());
  EXPECT_EQ(valueOf(form, "grant_type"), "refresh_token");
  EXPECT_EQ(valueOf(form, "refresh_token"), "refresh-1");
  EXPECT_EQ(valueOf(form, "client_id"), "app-1");
  // This answer has neither a nonce nor a refresh token, as a refresh may. It has to be accepted,
  // and the stored refresh token has to survive it.
  http.respond(tokens(idToken(R"({"aud":"app-1","sub":"1001","name":"Ava Stone"})")));
  frames(2);
  ASSERT_TRUE(result && result->ok()) << (result ? result->message : "");
  EXPECT_FALSE(result->user.idToken.empty());
  EXPECT_EQ(store.getString("identity.google.refresh_token"), "refresh-1")
      << "kept when not renewed";
  EXPECT_TRUE(browser.opened.size() == 1u) << "no browser for a silent sign-in";
}

TEST_F(SignedInTest, ASilentSignInTheProviderRefusesAsksForTheInteractiveOne) {
  signedIn("refresh-1");
  auto later = provider();
  std::optional<SignInResult> unreachable;
  start(later->signInSilently(), unreachable);
  frames(1);
  // The order matters: the unreachable case must leave the session in place for the refusal that
  // follows.
  http.respond(HttpResponse::transportFailure("no route"));
  frames(2);
  ASSERT_TRUE(unreachable);
  EXPECT_EQ(unreachable->error, SignInError::Network);
  EXPECT_TRUE(later->isSignedIn()) << "an unreachable provider is no reason to forget";

  std::optional<SignInResult> refused;
  start(later->signInSilently(), refused);
  frames(1);
  // A 400 to the refresh request means the grant is gone, so the session is erased.
  http.respond(HttpResponse::withStatus(400, R"({"error":"invalid_grant"})"));
  frames(2);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->error, SignInError::SignInRequired);
  EXPECT_FALSE(later->isSignedIn());

  std::optional<SignInResult> nothing;
  // With the session erased, the third attempt ends at once and sends nothing.
  start(later->signInSilently(), nothing);
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->error, SignInError::SignInRequired);
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(SignedInTest, WithoutARefreshTokenTheSessionLastsAsLongAsItsAccessToken) {
  // An empty refresh token is left out of the provider's answer altogether.
  signedIn("");
  auto later = provider();
  EXPECT_TRUE(later->isSignedIn());
  std::optional<SignInResult> still;
  start(later->signInSilently(), still);
  ASSERT_TRUE(still && still->ok());
  EXPECT_EQ(http.pendingCount(), 0u);
  // The token lasts 3600 s, so this lands exactly on the expiry second, which already counts as
  // expired.
  clock.advance(std::chrono::seconds(3600));
  EXPECT_FALSE(later->isSignedIn());
  std::optional<SignInResult> expired;
  start(later->signInSilently(), expired);
  ASSERT_TRUE(expired);
  EXPECT_EQ(expired->error, SignInError::SignInRequired);
}

TEST_F(SignedInTest, TheProfileApiGetsTheAccessTokenInAHeaderNeverInTheAddress) {
  auto p = signedIn("");
  std::optional<HttpResponse> profile;
  start(p->apiGet("1001?fields=name,gender"), profile);
  ASSERT_EQ(http.pendingCount(), 1u);
  const HttpRequest& request = http.nextPending();
  // The API base ends in a slash and the path is appended as it is, without encoding or an extra
  // separator.
  EXPECT_EQ(request.url, "https://id.example/api/1001?fields=name,gender");
  EXPECT_EQ(request.url.find("access"), std::string::npos);
  EXPECT_EQ(valueOf(request.headers, "Authorization"), "Bearer access-1");
  http.respond(HttpResponse::withStatus(200, R"({"id":"1001"})"));
  frames(2);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->body, R"({"id":"1001"})");

  p->signOut();
  EXPECT_FALSE(p->isSignedIn());
  EXPECT_FALSE(p->currentUser());
  std::optional<HttpResponse> after;
  start(p->apiGet("me"), after);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 401);
  // The two requests are the code exchange during sign-in and the first profile call; the 401
  // after signing out was made locally.
  EXPECT_EQ(http.requests().size(), 2u) << "nothing sent without a session";
}

TEST_F(SignedInTest, DisconnectEndsTheGrantAtTheProviderAndHere) {
  auto p = signedIn("refresh-1");
  std::optional<bool> told;
  start(p->disconnect(), told);
  // The session is gone before the provider has answered, so a slow or failed revocation cannot
  // keep it alive here.
  EXPECT_FALSE(p->isSignedIn());
  ASSERT_EQ(http.pendingCount(), 1u);
  EXPECT_EQ(http.nextPending().url, "https://id.example/revoke");
  // The refresh token is the one sent, although an access token is stored as well.
  EXPECT_EQ(valueOf(formOf(http.nextPending()), "token"), "refresh-1");
  http.respond(HttpResponse::withStatus(200, "{}"));
  frames(2);
  ASSERT_TRUE(told);
  EXPECT_TRUE(*told);
  for (const char* field : {"access_token", "refresh_token", "user_id", "name", "picture"})
    EXPECT_FALSE(store.hasKey(std::string("identity.google.") + field)) << field;
}

}  // namespace
}  // namespace engine
