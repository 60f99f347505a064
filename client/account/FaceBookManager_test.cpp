// Facebook sign-in through the production scene: the browser sign-in (answered by the test), the
// Graph profile, the account check with the provider's proof, the linking question, the
// registration, the live channel moving to the new session, the returning player and sign-out.
#include <gtest/gtest.h>

#include "client/account/SocialSignInScript.h"

namespace lottamo {
namespace {

using signintest::kAva;
using signintest::kExists;
using signintest::kMissing;
using signintest::socialAccount;

constexpr const char* kFbButton = "MainCanvas/LoginChoice/FacebookButton";
// Chosen to show the conversions: "male" is registered as 1, id 1001 is sent as fb1001, and the
// side menu shows only "Ava".
constexpr const char* kAvaProfile = R"({"id":"1001","name":"Ava Stone","gender":"male"})";

// Joins the test fixture with the scripted client, so the helpers can also be used by an object
// made by hand, as the table of early endings does.
struct FacebookSignIn : ::testing::Test, signintest::SocialScript {
  engine::ScriptedIdentityProvider& fb() { return c.facebook(); }

  // Taps a Facebook control and lets Ava through the browser; the profile request is answered.
  void avaSignsIn(const char* control, const char* profile = kAvaProfile) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(c.tap(control));
    ASSERT_EQ(fb().pendingSignIns(), 1u);
    EXPECT_TRUE(c.shown("FacebookLoading"));
    fb().answerSignIn(engine::SignInResult::success(kAva));
    // The waiting coroutine resumes during a frame, so the profile request is pending only after
    // this one.
    c.frame();
    ASSERT_EQ(fb().pendingApiCalls(), 1u);
    EXPECT_EQ(fb().calls().back(), "apiGet 1001?fields=name,gender");
    fb().answerApi(engine::HttpResponse::withStatus(200, profile));
    c.frame();
  }
};

// Follows the whole chain for a player with no stored session, from the tap to the lobby, and
// checks the exact form sent, the stored session and the later profile requests.
TEST_F(FacebookSignIn, ANewPlayerRegistersWithTheBonusAndTheProofAndPlaysOnAsAFacebookPlayer) {
  startFresh();
  avaSignsIn(kFbButton);
  const auto check = c.requestTo("bingo/api/fbcheck");
  // The id from the profile, 1001, goes out with the provider's prefix in front.
  EXPECT_EQ(field(check, "fbid"), "fb1001");
  EXPECT_EQ(field(check, "id_token"), "ava-proof");
  answer(check, kMissing);
  // Nobody was signed in here: no question about progress, straight to the registration.
  EXPECT_FALSE(c.shown("FacebookLinking"));
  const auto reg = c.requestTo("bingo/api/newFBLoginWithBonus");
  // The guest login is present but empty, because nobody was playing here before. The whole form
  // is compared, so an extra or missing field fails too.
  const engine::HttpFields expected{{"id", "2"},
                                    {"secret", "test-app-key"},
                                    {"fbid", "fb1001"},
                                    {"GuestLoginid", ""},
                                    {"fbname", "Ava Stone"},
                                    {"gender", "1"},
                                    {"id_token", "ava-proof"}};
  EXPECT_EQ(formOf(reg), expected);
  answer(reg, socialAccount("fb-token", "fb_1", "Ava Stone", 1));

  auto& store = c.settingsStore();
  EXPECT_EQ(Prefs::typeUser(store), "FACEBOOK");
  EXPECT_EQ(Prefs::accessToken(store), "fb-token");
  // The service's account id is stored as both email and user name; the display name has its own
  // key.
  EXPECT_EQ(Prefs::useremail(store), "fb_1");
  EXPECT_EQ(Prefs::username(store), "fb_1");
  EXPECT_EQ(Prefs::name(store), "Ava Stone");
  EXPECT_EQ(Prefs::gender(store), 1);
  EXPECT_EQ(c.context().vars.loginType, "FACEBOOK");
  EXPECT_TRUE(c.shown("SignInSuccess"));
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("FacebookLoading"));
  EXPECT_TRUE(c.shown("MainCanvas/SideMenu/FacebookSignOut"));
  EXPECT_NE(c.channel().url().find("accesstoken=fb-token"), std::string::npos);

  // Name and picture come from the Graph API, the token always in the provider's header.
  EXPECT_EQ(fb().pendingApiCalls(), 3u);
  // The profile is asked for twice on purpose: once to identify the player before the account
  // check, and once by retrieve_first_name after registration.
  const std::vector<std::string> asked{
      "signIn", "apiGet 1001?fields=name,gender", "apiGet 1001?fields=name,gender",
      "apiGet 1001/picture?type=square&height=284&width=284&redirect=false",
      "apiGet me/picture?type=square&height=284&width=284"};
  EXPECT_EQ(fb().calls(), asked);
  // Answers go to the pending requests in the order they were made: name, picture address, then
  // the picture itself.
  fb().answerApi(engine::HttpResponse::withStatus(200, R"({"id":"1001","name":"Ava Stone"})"));
  fb().answerApi(engine::HttpResponse::withStatus(
      200, R"({"data":{"url":"https://id.test/ava-284.png","height":284}})"));
  // The picture fails while the other two succeed, which shows that the three requests do not
  // depend on each other.
  fb().answerApi(engine::HttpResponse::withStatus(404, ""));
  c.frame();
  EXPECT_EQ(c.textOf("MainCanvas/SideMenu/PlayerName"), "Ava");
  EXPECT_EQ(Prefs::proPicUrl(store), "https://id.test/ava-284.png");

  ASSERT_TRUE(c.tap("MainCanvas/SignInSuccess/Card/OkButton"));
  EXPECT_FALSE(c.shown("SignInSuccess"));
}

// With a guest session stored, the account check must lead to a question, not straight to
// registration. Confirming sends the guest's login along, replaces the stored session and
// reconnects the live channel.
TEST_F(FacebookSignIn, AGuestWhoPlayedIsAskedAndLinksAndTheLiveChannelMovesToTheNewSession) {
  startAsGuest();
  EXPECT_NE(c.channel().url().find("accesstoken=stored-token"), std::string::npos);
  // Taken before the sign-in, so that the later comparison counts only the reconnection it causes.
  const auto connects = c.channel().connectCount();
  showMustSignIn();
  avaSignsIn("MainCanvas/MustSignIn/Card/FacebookButton");
  answer(c.requestTo("bingo/api/fbcheck"), kMissing);
  ASSERT_TRUE(c.shown("FacebookLinking"));
  EXPECT_FALSE(c.shown("MustSignIn"));
  EXPECT_EQ(c.textOf("MainCanvas/FacebookLinking/Card/Question"),
            "Do you want to login with Ava Stone's FB account?.\n"
            "Warning : progress of the current user will be shifted to FB account.");
  // Just past the 0.4 second delay after which the loader is switched off.
  c.advance(0.5);
  EXPECT_FALSE(c.shown("FacebookLoading"));
  // While the question is open, nothing may have been registered yet.
  EXPECT_FALSE(c.requested("newFBLoginWithBonus"));

  ASSERT_TRUE(c.tap("MainCanvas/FacebookLinking/Card/YesButton"));
  const auto reg = c.requestTo("bingo/api/newFBLoginWithBonus");
  // This field names the guest whose progress is to be moved; for a new player it is empty.
  EXPECT_EQ(field(reg, "GuestLoginid"), "guest-1@bingo.test");
  // The last argument is the coin balance, which the account bar must show below.
  answer(reg, socialAccount("fb-token", "fb_1", "Ava Stone", 1, 1480));

  EXPECT_FALSE(c.shown("FacebookLinking"));
  auto& store = c.settingsStore();
  for (std::string_view gone :
       {"purchasedData", "savedTickets", "GiftCardsCount", "LMNotificationIndex"})
    EXPECT_FALSE(store.hasKey(gone)) << gone << ": the previous player's";
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "1480");
  // The guest's connection would credit a win to nobody: the channel moves to the new token.
  EXPECT_EQ(c.channel().connectCount(), connects + 1);
  EXPECT_NE(c.channel().url().find("accesstoken=fb-token"), std::string::npos);
  EXPECT_EQ(c.channel().url().find("stored-token"), std::string::npos);
}

// The check reports an existing account, so the question warns of lost progress instead of moved
// progress. Declining only closes the window, and the guest's session stays as it was.
TEST_F(FacebookSignIn, AnAccountThatExistsIsLoadedOnlyWhenThePlayerSaysSo) {
  startAsGuest();
  showMustSignIn();
  avaSignsIn("MainCanvas/MustSignIn/Card/FacebookButton");
  answer(c.requestTo("bingo/api/fbcheck"), kExists);
  EXPECT_EQ(c.textOf("MainCanvas/FacebookLinking/Card/Question"),
            "Do you want to load Ava Stone's progress?.\n"
            "Warning : progress of the current user will be lost.");
  ASSERT_TRUE(c.tap("MainCanvas/FacebookLinking/Card/NoButton"));
  EXPECT_FALSE(c.shown("FacebookLinking"));
  // Gives a wrongly sent registration time to appear before its absence is checked.
  c.advance(1);
  EXPECT_FALSE(c.requested("newFBLoginWithBonus"));
  EXPECT_EQ(Prefs::typeUser(c.settingsStore()), "GUEST");
  EXPECT_EQ(Prefs::accessToken(c.settingsStore()), "stored-token");
}

// One way for a sign-in to stop before it is complete. The step is a plain function pointer, so
// the lambdas in the table cannot capture; they reach the client through their argument.
struct EarlyEnd {
  const char* what;
  bool told;  // ended by a failure, not by the player: the player is told
  void (*end)(FacebookSignIn&);
};

// One fresh client per case, outside the test's own fixture.
struct FacebookSignInEnds : FacebookSignIn {
  // TestBody is pure virtual in the base class; without this empty override the fixture could not
  // be created by hand.
  void TestBody() override {}
};

// Drives each ending on its own client and then checks the same final state for all: no loader, no
// lobby, no stored session and no provider session. Only the failure notice differs, as given by
// the told field.
TEST(FacebookSignInEarly, WhateverEndsTheSignInEarlyLeavesThePlayerAsBefore) {
  // Ordered by how far the sign-in gets: browser, profile, account check, registration.
  const EarlyEnd cases[] = {
      {"cancelled in the browser", false,
       [](FacebookSignIn& t) {
         t.c.tap(kFbButton);
         t.fb().answerSignIn(engine::SignInResult::canceled());
       }},
      {"timed out", false,
       [](FacebookSignIn& t) {
         t.c.tap(kFbButton);
         // A timeout in the browser step counts as not told, just like a cancellation, because
         // signIn only logs it.
         t.fb().answerSignIn(engine::SignInResult::failed(engine::SignInError::Timeout, "late"));
       }},
      {"cancelled here", false,
       [](FacebookSignIn& t) {
         t.c.tap(kFbButton);
         // Cancels while the browser sign-in is still unanswered, so the coroutine is stopped at
         // its first wait.
         t.c.tap("MainCanvas/FacebookLoading/Card/CancelButton");
       }},
      {"no profile", true, [](FacebookSignIn& t) { t.avaSignsIn(kFbButton, R"({"error":{}})"); }},
      {"account check failed", true,
       [](FacebookSignIn& t) {
         t.avaSignsIn(kFbButton);
         t.answer(t.c.requestTo("fbcheck"), R"({"result":"fail"})", 401);
       }},
      {"an answer of no meaning", true,
       [](FacebookSignIn& t) {
         t.avaSignsIn(kFbButton);
         // Readable JSON with a result that is neither of the two known answers must end the
         // sign-in, not be taken for a new player.
         t.answer(t.c.requestTo("fbcheck"), R"({"result":"maybe"})");
       }},
      {"registration refused", true,
       [](FacebookSignIn& t) {
         t.avaSignsIn(kFbButton);
         t.answer(t.c.requestTo("fbcheck"), kMissing);
         // The latest point of failure: the check has passed, but the session is stored only after
         // an accepted registration.
         t.answer(t.c.requestTo("newFBLoginWithBonus"), R"({"result":"fail"})", 401);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Built anew for each case, so no request count or stored key carries over to the next.
    FacebookSignInEnds t;
    t.startFresh();
    k.end(t);
    t.c.advance(1);
    EXPECT_FALSE(t.c.shown("FacebookLoading"));
    EXPECT_FALSE(t.c.shown("SignInSuccess"));
    EXPECT_FALSE(t.c.shown("GameLobby"));
    EXPECT_EQ(Prefs::typeUser(t.c.settingsStore()), "");
    EXPECT_EQ(Prefs::accessToken(t.c.settingsStore()), "");
    EXPECT_FALSE(t.fb().isSignedIn()) << "the next tap signs in anew, not out";
    EXPECT_EQ(t.c.shown("FacebookSignInFailed"), k.told);
    // At most one, not exactly one, since the cases that end in the browser or at the profile
    // never send a check.
    EXPECT_LE(t.count("fbcheck"), 1u) << "a failed check is not sent again";
    EXPECT_LE(t.count("newFBLoginWithBonus"), 1u);
  }
}

// The kept provider session turns the button into a sign-out. The same tap must not also open a
// new browser sign-in.
TEST_F(FacebookSignIn, PressingFacebookWithASignInKeptOnlySignsThatOut) {
  startFresh();
  fb().setSignedIn(kAva);
  ASSERT_TRUE(c.tap(kFbButton));
  EXPECT_FALSE(fb().isSignedIn());
  EXPECT_EQ(fb().pendingSignIns(), 0u);
  EXPECT_FALSE(c.shown("FacebookLoading"));
  EXPECT_FALSE(c.requested("fbcheck"));
}

// A stored session and a kept provider sign-in together let the player in without the login
// choice. Name and picture wait for the delayed fbUserInit.
TEST_F(FacebookSignIn, AReturningPlayerResumesAndGetsNameAndPictureFiveSecondsLater) {
  auto& store = c.settingsStore();
  c.storeGuestSession("Ava Stone");
  Prefs::setTypeUser(store, "FACEBOOK");
  fb().setSignedIn(kAva);
  c.launch();
  // Long enough for the stored session to resume, but short of the five second delay, so no
  // profile request may be pending yet.
  c.advance(2.5);
  EXPECT_TRUE(c.requested("userDetailsImproved"));
  EXPECT_FALSE(c.shown("LoginChoice"));
  EXPECT_EQ(fb().pendingApiCalls(), 0u);
  // Now 7.5 seconds after launch, past the delay even though it began some time into the start.
  c.advance(5);
  EXPECT_EQ(fb().pendingApiCalls(), 3u);
  EXPECT_TRUE(c.object("MainCanvas/SideMenu/FacebookSignOut").activeSelf());
}

// Same stored session as above, but the provider is never told of a sign-in. The stored token is
// not enough by itself: the session is dropped and the login choice appears.
TEST_F(FacebookSignIn, AReturningPlayerWhoseSignInFacebookLostIsSignedOut) {
  auto& store = c.settingsStore();
  c.storeGuestSession("Ava Stone");
  Prefs::setTypeUser(store, "FACEBOOK");
  c.launch();
  c.advance(2.5);
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.requested("userDetailsImproved"));
  EXPECT_FALSE(store.hasKey("accessToken"));
  EXPECT_FALSE(store.hasKey("typeUser"));
}

TEST_F(FacebookSignIn, SigningOutForgetsThePlayerHereAndAtTheProvider) {
  startFresh();
  avaSignsIn(kFbButton);
  answer(c.requestTo("fbcheck"), kMissing);
  answer(c.requestTo("newFBLoginWithBonus"), socialAccount("fb-token", "fb_1", "Ava Stone", 1));
  // Confirms that a completed registration keeps the provider session; otherwise the check after
  // the sign-out would prove nothing.
  ASSERT_TRUE(fb().isSignedIn());
  c.component<engine::Button>("MainCanvas/SideMenu/FacebookSignOut").click();
  c.frame();
  EXPECT_FALSE(fb().isSignedIn());
  EXPECT_TRUE(c.shown("LoginChoice"));
  EXPECT_FALSE(c.shown("GameLobby"));
  EXPECT_EQ(c.settingsStore().getString("accessToken"), "");
  EXPECT_FALSE(c.object("MainCanvas/SideMenu/FacebookSignOut").activeSelf());
}

}  // namespace
}  // namespace lottamo
