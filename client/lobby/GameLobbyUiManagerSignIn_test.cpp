/*
 * Runs the client from launch through sign-in against scripted HTTP answers and checks the windows
 * shown, the stored session and the token in the channel's address. A test first stores what the
 * launch is to find, then calls start(), looks up the request the client made by its path and
 * answers it by index. What is stored decides the route: a session still running asks for the
 * account, an expired one logs in by identifier, and nothing stored leads to the sign-in choice.
 * The failure tests send one table of bad answers through each of these requests and press the
 * retry button.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"

#include <algorithm>
#include <chrono>

#include "client/account/LoginManager.h"
#include "client/lobby/LobbyScript.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using lobbytest::LobbyScript;

// The token differs from the "old-token" of a stored session, so a check can tell which of the two
// is in use. The name has two words because the account bar shows just the first, and the expiry
// of 3600 seconds is stored as one hour from now.
constexpr const char* kAccount =
    R"({"token":"new-token","name":"Guest Player","email":"guest_42","coins":1500,"gems":0,)"
    R"("dailycoupons":0,"jackpotcoupons":0,"points":0,"expiry":3600,"money":2.5,)"
    R"("daily_gift_updated":"2024-05-19 08:00:00"})";
constexpr const char* kRest = testsupport::ScriptedClient::kRestBase;

// The client from its launch: the network watch starts it at its first look, two seconds in.
struct SignInRun {
  LobbyScript c;

  // Whatever the launch is to find, such as a stored session or a network that is down, must be
  // set before this call.
  void start() {
    c.launch();
    c.advance(2.5);
  }
  // The expiry picks the route: ahead of now, the old token is used again; at or before now, the
  // client logs in with guest_7.
  void storeSession(const std::string& type, LocalTime expiry) {
    c.store().setString("typeUser", type);
    c.store().setString("useremail", "guest_7");
    c.store().setString("accessToken", "old-token");
    Prefs::setExpiryTime(c.store(), expiry);
  }
  LocalTime now() { return localNow(c.clock()); }
  // Indexes of the requests to `path` under the REST base.
  std::vector<std::size_t> requestsTo(const std::string& path) {
    // The indexes count through the whole request list, as respondTo() expects. The match is by
    // prefix, so a path may carry the start of a query, as the version check's does.
    std::vector<std::size_t> found;
    const auto& requests = c.http().requests();
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (requests[i].url.rfind(kRest + path, 0) == 0)
        found.push_back(i);
    return found;
  }
  // Both ways of getting a new token count; asking for the account with a stored token does not.
  std::size_t signInRequests() {
    return requestsTo("register").size() + requestsTo("login").size();
  }
  // The frame after the answer lets the waiting request hand it to its callback; checks made
  // before it would still see the old screen.
  void answer(std::size_t index, const std::string& body, int status = 200) {
    c.http().respondTo(index, engine::HttpResponse::withStatus(status, body));
    c.frame();
  }
  // Empty without a channel, so a search for a token simply finds nothing.
  std::string channelUrl() { return c.hasChannel() ? c.channel().url() : std::string(); }
};

struct SignIn : ::testing::Test, SignInRun {};

TEST_F(SignIn, AFreshInstallShowsTheSignInChoiceAndStillChecksTheVersion) {
  start();
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("GameTitle"));
  EXPECT_FALSE(c.shown("GameLobby"));
  // With no type stored checkLoginType() gives 4, which opens the choice without any account
  // request. The version check comes after the switch, so it runs on this route as well.
  EXPECT_EQ(signInRequests(), 0u);
  EXPECT_TRUE(requestsTo("userDetailsImproved").empty());
  EXPECT_EQ(requestsTo("VersionCheck?clientVersion=1").size(), 1u);
  EXPECT_FALSE(c.hasChannel());
}

TEST_F(SignIn, WithoutANetworkOnlyTheIndicatorShowsUntilTheNetworkComesBack) {
  c.network().set(engine::Reachability::none);
  start();
  EXPECT_TRUE(c.shown("NoNetwork"));
  // StartLottamo() returns before it hides the title or starts the version check, which is why the
  // title stays and no request goes out.
  EXPECT_TRUE(c.shown("GameTitle"));
  EXPECT_FALSE(c.shown("LoginChoice"));
  EXPECT_TRUE(c.http().requests().empty());

  c.network().set(engine::Reachability::localNetwork);
  // Two seconds bring the network watch to its next look, and that starts the client without a
  // tap.
  c.advance(2);
  EXPECT_FALSE(c.shown("NoNetwork"));
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("GameTitle"));
}

TEST_F(SignIn, GuestRegistrationStoresTheSessionAndOpensTheLobby) {
  start();
  ASSERT_TRUE(c.tap("GuestButton"));
  EXPECT_TRUE(c.shown("MainCanvas/Loading"));
  auto sent = requestsTo("register");
  ASSERT_EQ(sent.size(), 1u);
  const auto& request = c.http().requests()[sent[0]];
  EXPECT_EQ(request.method, engine::HttpMethod::Post);
  // A registration carries no email field; that is what sets it apart from a login.
  EXPECT_EQ(request.body, "id=2&secret=test-app-key");
  EXPECT_TRUE(request.headers.empty());

  answer(sent[0], kAccount);
  auto& store = c.store();
  EXPECT_EQ(store.getString("typeUser"), "GUEST");
  // The service's name for the new guest is kept, so the menu and the profile editor show it.
  EXPECT_EQ(store.getString("name"), "Guest Player");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.getInt("gender", -1), 0);
  EXPECT_EQ(store.getString("accessToken"), "new-token");
  EXPECT_EQ(store.getString("useremail"), "guest_42");
  EXPECT_EQ(store.getString("username"), "guest_42");
  // The answer's 3600 seconds count from the moment it arrives, and the scripted clock has not
  // moved since.
  EXPECT_EQ(readStoredDateTime(store.getString("expiryTime"), c.clock()), now() + 1h);
  EXPECT_EQ(c.context().vars.loginType, "GUEST");
  EXPECT_FALSE(c.shown("LoginChoice"));
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("MainCanvas/Loading"));
  // The store keeps "Guest Player" whole; the bar, the menu and the editor show its first word.
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/UserName"), "Guest");
  EXPECT_EQ(c.textOf("MainCanvas/SideMenu/PlayerName"), "Guest");
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "1500");
  EXPECT_NE(channelUrl().find("accesstoken=new-token&"), std::string::npos);
  ASSERT_TRUE(c.tap("EditProfile"));
  EXPECT_EQ(c.component<engine::InputField>("MainCanvas/ProfileEditor/NameInput").text, "Guest");
}

TEST_F(SignIn, AFailedRegistrationChangesNoWindowAndStoresNothing) {
  start();
  ASSERT_TRUE(c.tap("GuestButton"));
  answer(requestsTo("register")[0], "", 500);
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("GameLobby"));
  // The callback returns on a failed reply before onSignedIn() and before the type is written, so
  // the next launch finds no half-made session.
  EXPECT_FALSE(c.store().hasKey("typeUser"));
  EXPECT_FALSE(c.store().hasKey("accessToken"));
  EXPECT_FALSE(c.hasChannel());
}

TEST_F(SignIn, AValidSessionReusesItsTokenWithoutSigningIn) {
  storeSession("GUEST", now() + 30min);
  start();
  EXPECT_EQ(signInRequests(), 0u);
  // The channel opens with the stored token at once, without waiting for the account answer.
  EXPECT_NE(channelUrl().find("accesstoken=old-token&"), std::string::npos);
  auto sent = requestsTo("userDetailsImproved");
  ASSERT_EQ(sent.size(), 1u);
  const auto& headers = c.http().requests()[sent[0]].headers;
  EXPECT_NE(std::find(headers.begin(), headers.end(),
                      std::pair<std::string, std::string>{"Authorization", "Bearer old-token"}),
            headers.end());
  // The lobby window opens in the callback of the account request, so it is still closed here.
  EXPECT_FALSE(c.shown("GameLobby"));

  answer(sent[0], kAccount);
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_TRUE(c.shown("MainCanvas/Loading"));  // until the first games arrive
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "1500");
  // The account request updates what is shown but saves no session, so the token in its answer is
  // not taken over.
  EXPECT_EQ(c.store().getString("accessToken"), "old-token");
  EXPECT_FALSE(c.shown("LoginChoice"));

  // The channel has to be open before a game list can be delivered through it.
  c.openChannel();
  c.deliver("CompleteGames",
            lobbytest::completeGames(Json::array({c.game("1", 600)}), Json::array()));
  EXPECT_FALSE(c.shown("MainCanvas/Loading"));
}

TEST_F(SignIn, AnExpiredSessionSignsInAgainByItsIdentifier) {
  storeSession("GUEST", now() - 24h);
  start();
  EXPECT_TRUE(requestsTo("register").empty());
  EXPECT_TRUE(requestsTo("userDetailsImproved").empty());
  auto sent = requestsTo("login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(c.http().requests()[sent[0]].body, "id=2&secret=test-app-key&email=guest_7");
  // No channel is opened with the expired token; the first one comes with the token of the login
  // answer.
  EXPECT_FALSE(c.hasChannel());

  answer(sent[0], kAccount);
  EXPECT_EQ(c.store().getString("accessToken"), "new-token");
  EXPECT_EQ(readStoredDateTime(c.store().getString("expiryTime"), c.clock()), now() + 1h);
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_NE(channelUrl().find("accesstoken=new-token&"), std::string::npos);
}

TEST(SignInStored, ATypeWithoutAUsableExpiryLoadsNothing) {
  // storeSession() is not used here because it would also write an identifier. With one, an expiry
  // that cannot be read leads to a login; without one the session check gives 0 and the player is
  // asked to choose.
  for (const char* expiry : {"", "yesterday-ish"}) {
    SCOPED_TRACE(expiry);
    LobbyScript c;
    c.store().setString("typeUser", "GUEST");
    c.store().setString("expiryTime", expiry);
    c.launch();
    c.advance(2.5);
    EXPECT_FALSE(c.requested("register"));
    EXPECT_FALSE(c.requested("login"));
    EXPECT_FALSE(c.requested("userDetailsImproved"));
    EXPECT_FALSE(c.hasChannel());
    EXPECT_TRUE(c.shown("LoginChoice"));
    EXPECT_FALSE(c.shown("MainCanvas/Loading"));
  }
}

TEST(SignInStored, SocialTypesResumeTheSessionWhileTheProviderStillKnowsThePlayer) {
  // resumes means that the account is requested with the stored token and the choice stays closed.
  const struct {
    const char* type;
    bool providerKnows;
    bool resumes;
  } cases[] = {
      {"FACEBOOK", true, true},
      {"FACEBOOK", false, false},  // Facebook lost the sign-in: the player is signed out
      {"GOOGLE", true, true},
      {"GOOGLE", false, true},  // Google signs in silently; the session does not wait for it
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.type) + (k.providerKnows ? " known" : " unknown"));
    LobbyScript c;
    c.store().setString("typeUser", k.type);
    c.store().setString("accessToken", "old-token");
    // The session has an hour left in each case, so the outcome depends on the type and the
    // provider alone.
    Prefs::setExpiryTime(c.store(), localNow(c.clock()) + 1h);
    if (k.providerKnows)
      (std::string(k.type) == "FACEBOOK" ? c.facebook() : c.google())
          .setSignedIn(engine::IdentityUser{"1", "Ava", "", ""});
    c.launch();
    c.advance(2.5);
    EXPECT_EQ(c.shown("LoginChoice"), !k.resumes);
    EXPECT_EQ(c.requested("userDetailsImproved"), k.resumes);
    EXPECT_FALSE(c.requested("register"));
    EXPECT_FALSE(c.requested("login"));
    // When Facebook no longer knows the player, the logout also clears the stored token; on the
    // other routes it stays.
    EXPECT_EQ(c.store().getString("accessToken"), k.resumes ? "old-token" : "");
  }
}

TEST(SignInStored, LoginTypeCodes) {
  LobbyScript c;
  c.launch();
  auto& lobby = c.lobby();
  // The comparison is exact, so "guest" in small letters falls to 4 like any unknown text.
  const std::pair<const char*, int> cases[] = {
      {"GUEST", 0}, {"FACEBOOK", 1}, {"GOOGLE", 2}, {"guest", 4}, {"", 4}};
  for (auto [type, code] : cases) {
    c.store().setString("typeUser", type);
    EXPECT_EQ(lobby.checkLoginType(), code) << type;
  }
  c.store().deleteKey("typeUser");
  EXPECT_EQ(lobby.checkLoginType(), 4);
}

TEST(SignInStored, TheLoginTypeStartsFromTheStoredOneOrGuest) {
  {
    // The inner scope ends this client before the second one is launched with a stored type.
    LobbyScript c;
    c.launch();
    EXPECT_EQ(c.context().vars.loginType, "GUEST");  // nothing stored
  }
  LobbyScript c;
  c.store().setString("typeUser", "GOOGLE");
  c.launch();
  EXPECT_EQ(c.context().vars.loginType, "GOOGLE");
  // One call changes both the stored type and the one held for the running session.
  c.component<LoginManager>("MainCanvas").loginType("FACEBOOK");
  EXPECT_EQ(c.store().getString("typeUser"), "FACEBOOK");
  EXPECT_EQ(c.context().vars.loginType, "FACEBOOK");
}

// What a failed answer can be: each ends on a screen the player can act on, never a blank one.
struct Failure {
  const char* what;
  engine::HttpResponse response;
};
// Three kinds of failure: an error status, a 200 whose text is not an account object, and no
// answer from the connection. "[1,2]" is valid JSON but no object, so readAccount() turns it down.
// 401 and 403 are left out on purpose, since they mean a refused session and lead elsewhere than
// to the notice.
const Failure kNoAnswers[] = {
    {"server error", engine::HttpResponse::withStatus(500, "status 500")},
    {"bad gateway", engine::HttpResponse::withStatus(502, "<html>bad gateway</html>")},
    {"empty body", engine::HttpResponse::withStatus(200, "")},
    {"not JSON", engine::HttpResponse::withStatus(200, "<html>hello</html>")},
    {"cut short", engine::HttpResponse::withStatus(200, R"({"token":"t","name":"Gu)")},
    {"a list", engine::HttpResponse::withStatus(200, "[1,2]")},
    {"no connection", engine::HttpResponse::transportFailure("connection refused")},
    {"too slow", engine::HttpResponse::transportFailure("Operation timed out", 200)},
};

// The notice is up, alone: no loader, no title, and its button tries again.
void expectNotice(LobbyScript& c) {
  EXPECT_TRUE(c.shown("SignInNotice"));
  EXPECT_FALSE(c.shown("MainCanvas/Loading"));
  EXPECT_FALSE(c.shown("GameTitle"));
}

TEST(SignInFailures, AnAccountRequestWithoutAnAnswerShowsTheNoticeAndItsRetryLoadsTheLobby) {
  for (const auto& failure : kNoAnswers) {
    SCOPED_TRACE(failure.what);
    SignInRun run;
    auto& c = run.c;
    run.storeSession("GUEST", run.now() + 30min);
    run.start();
    // The table holds finished responses, so they go in directly, and the frame that answer()
    // would add follows by hand.
    c.http().respondTo(run.requestsTo("userDetailsImproved").at(0), failure.response);
    c.frame();
    expectNotice(c);
    // A failure that is no refusal keeps the stored session: the retry asks for the account again
    // and does not log in.
    EXPECT_EQ(run.signInRequests(), 0u) << "the session itself was not refused";
    ASSERT_TRUE(c.tap("MainCanvas/SignInNotice/Card/RetryButton"));
    EXPECT_FALSE(c.shown("SignInNotice"));
    auto again = run.requestsTo("userDetailsImproved");
    // The list still holds the failed request at index 0; the retry is at index 1.
    ASSERT_EQ(again.size(), 2u);
    run.answer(again[1], kAccount);
    EXPECT_TRUE(c.shown("GameLobby"));
    EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "1500");
  }
}

TEST(SignInFailures, AStoredTokenTheServerRefusesSignsInAgainByIdentifierAndReconnectsTheChannel) {
  // Both statuses count as a refused session.
  for (int status : {401, 403}) {
    SCOPED_TRACE(status);
    SignInRun run;
    auto& c = run.c;
    // The stored expiry is a week ahead; the server has forgotten the token all the same.
    run.storeSession("GUEST", run.now() + 24h * 7);
    run.start();
    EXPECT_NE(run.channelUrl().find("accesstoken=old-token&"), std::string::npos);
    run.answer(run.requestsTo("userDetailsImproved").at(0), R"({"result":"fail"})", status);
    auto login = run.requestsTo("login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(c.http().requests()[login[0]].body, "id=2&secret=test-app-key&email=guest_7");
    run.answer(login[0], kAccount);
    EXPECT_TRUE(c.shown("GameLobby"));
    EXPECT_EQ(c.store().getString("accessToken"), "new-token");
    EXPECT_NE(run.channelUrl().find("accesstoken=new-token&"), std::string::npos)
        << "the channel connects again with the new token";
    // Once with the old token at start and once with the new one after the login.
    EXPECT_EQ(c.channel().connectCount(), 2u);
  }
}

TEST(SignInFailures, ASignInAgainWithoutAnAnswerShowsTheNoticeAndItsRetrySignsIn) {
  for (const auto& failure : kNoAnswers) {
    SCOPED_TRACE(failure.what);
    SignInRun run;
    auto& c = run.c;
    // An expiry a day past sends the start straight to the login request.
    run.storeSession("GUEST", run.now() - 24h);
    run.start();
    c.http().respondTo(run.requestsTo("login").at(0), failure.response);
    c.frame();
    expectNotice(c);
    ASSERT_TRUE(c.tap("MainCanvas/SignInNotice/Card/RetryButton"));
    auto again = run.requestsTo("login");
    // The retry logs in with the same identifier, which it carried along from the first attempt.
    ASSERT_EQ(again.size(), 2u);
    run.answer(again[1], kAccount);
    EXPECT_TRUE(c.shown("GameLobby"));
    EXPECT_FALSE(c.shown("SignInNotice"));
  }
}

TEST_F(SignIn, AnAccountTheServerDoesNotKnowGivesTheChoiceAndAGuestTapTriesItFirst) {
  storeSession("GUEST", now() - 24h);
  start();
  // On a login, 401 means the account is unknown, so the choice opens instead of the notice. A
  // retry with the same identifier could not succeed.
  answer(requestsTo("login").at(0), R"({"result":"fail","reason":"unknown account"})", 401);
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("SignInNotice"));
  EXPECT_FALSE(c.shown("MainCanvas/Loading"));
  EXPECT_EQ(c.store().getString("useremail"), "guest_7") << "the identifier stays";

  // The guest button signs in to the stored account before it makes a new one.
  ASSERT_TRUE(c.tap("GuestButton"));
  EXPECT_TRUE(requestsTo("register").empty());
  auto login = requestsTo("login");
  // The stored type is still GUEST and the identifier is still there, so the tap sends a login
  // first.
  ASSERT_EQ(login.size(), 2u);
  EXPECT_EQ(c.http().requests()[login[1]].body, "id=2&secret=test-app-key&email=guest_7");
  // This second refusal comes from the guest button, and there an unknown account leads on to a
  // registration.
  answer(login[1], "", 401);
  auto fresh = requestsTo("register");
  ASSERT_EQ(fresh.size(), 1u);
  answer(fresh[0], kAccount);
  EXPECT_TRUE(c.shown("GameLobby"));
  // The new account's identifier replaces guest_7, so later guest sign-ins look for this one.
  EXPECT_EQ(c.store().getString("useremail"), "guest_42");
}

TEST_F(SignIn, AGuestTapWithAStoredIdentifierFindsTheSameAccount) {
  // A session whose expiry was damaged: the account is still this player's.
  storeSession("GUEST", now() + 1h);
  // Overwritten after storeSession(), which leaves the identifier in place. That identifier is
  // what turns an unreadable expiry into a login instead of the choice.
  c.store().setString("expiryTime", "not a date");
  start();
  auto login = requestsTo("login");
  ASSERT_EQ(login.size(), 1u) << "signed in again by identifier, not sent to the choice";
  EXPECT_EQ(c.http().requests()[login[0]].body, "id=2&secret=test-app-key&email=guest_7");
  answer(login[0], kAccount);
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_TRUE(requestsTo("register").empty());
}

TEST(SignInFailures, AGuestRegistrationWithoutAnAnswerShowsTheNoticeAndItsRetryRegisters) {
  for (const auto& failure : kNoAnswers) {
    SCOPED_TRACE(failure.what);
    SignInRun run;
    auto& c = run.c;
    run.start();
    ASSERT_TRUE(c.tap("GuestButton"));
    c.http().respondTo(run.requestsTo("register").at(0), failure.response);
    c.frame();
    expectNotice(c);
    // Nothing of the failed attempt is stored, so the retry finds no identifier to log in with and
    // registers again.
    EXPECT_FALSE(c.store().hasKey("accessToken"));
    ASSERT_TRUE(c.tap("MainCanvas/SignInNotice/Card/RetryButton"));
    auto again = run.requestsTo("register");
    ASSERT_EQ(again.size(), 2u);
    run.answer(again[1], kAccount);
    EXPECT_TRUE(c.shown("GameLobby"));
    // The retry turns the loader on again, and the answer has to turn it off.
    EXPECT_FALSE(c.shown("MainCanvas/Loading"));
  }
}

}  // namespace
}  // namespace lottamo
