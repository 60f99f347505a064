// Google sign-in through the production scene: the browser sign-in (answered by the test), the
// account check sent again after the live channel's backoff until answered or cancelled, the
// linking and gender questions, the registration, the silent sign-in of a returning player,
// status lines and sign-out.
#include <gtest/gtest.h>

#include "client/account/GoogleLogin.h"
#include "client/account/SocialSignInScript.h"
#include "client/media/GlobalImageHandler.h"
#include "engine/media/PictureEncoder.h"

namespace lottamo {
namespace {

using signintest::kBea;
using signintest::kExists;
using signintest::kMissing;
using signintest::socialAccount;

constexpr const char* kGoogleButton = "MainCanvas/LoginChoice/GoogleButton";

// Joins the shared sign-in script to the test fixture and adds the steps most tests here begin
// with.
struct GoogleSignIn : ::testing::Test, signintest::SocialScript {
  engine::ScriptedIdentityProvider& google() { return c.google(); }
  GoogleLogin& login() { return c.component<GoogleLogin>("MainCanvas"); }

  // Taps the control, checks that exactly one sign-in waits at the provider, and answers it. The
  // closing frame lets the waiting coroutine resume, so the account check has been sent when this
  // returns.
  void beaSignsIn(const char* control) {
    ASSERT_TRUE(c.tap(control));
    ASSERT_EQ(google().pendingSignIns(), 1u);
    EXPECT_TRUE(c.shown("GoogleLoading"));
    google().answerSignIn(engine::SignInResult::success(kBea));
    c.frame();
  }
  // Answers the account check, asks the player's gender and registers.
  void registerBea(const char* checkAnswer, const char* genderButton) {
    // Stops after the gender tap, with the registration request still open, so each test can
    // inspect it and choose its answer.
    answer(c.requestTo("bingo/api/fbcheck"), checkAnswer);
    ASSERT_TRUE(c.shown("GenderQuestion"));
    EXPECT_EQ(c.textOf("MainCanvas/GenderQuestion/Card/Question"),
              "Hi Bea Moss , please select your gender.");
    ASSERT_TRUE(c.tap(std::string("MainCanvas/GenderQuestion/Card/") + genderButton));
    EXPECT_FALSE(c.shown("GenderQuestion"));
  }
};

// Follows a player with no earlier session through the whole path. No linking question may appear
// between the check and the gender question, because there is no guest progress to decide about.
TEST_F(GoogleSignIn, ANewPlayerChoosesAGenderAndRegistersWithTheProof) {
  startFresh();
  beaSignsIn(kGoogleButton);
  const auto check = c.requestTo("bingo/api/fbcheck");
  // The provider's user id "2002" with the "google" prefix in front.
  EXPECT_EQ(field(check, "fbid"), "google2002");
  EXPECT_EQ(field(check, "id_token"), "bea-proof");
  registerBea(kMissing, "MaleButton");
  const auto reg = c.requestTo("bingo/api/gmaillogin");
  // The whole form is compared, so an extra or missing field fails too. `GuestLoginid` is present
  // but empty because no guest was playing.
  const engine::HttpFields expected{{"id", "2"},
                                    {"secret", "test-app-key"},
                                    {"gmailid", "google2002"},
                                    {"GuestLoginid", ""},
                                    {"gmailname", "Bea Moss"},
                                    {"gender", "1"},
                                    {"id_token", "bea-proof"}};
  EXPECT_EQ(formOf(reg), expected);
  // The loader stays up from the gender choice until the registration is answered.
  EXPECT_TRUE(c.shown("GoogleLoading"));
  answer(reg, socialAccount("g-token", "google_1", "Bea Moss", 1));

  auto& store = c.settingsStore();
  EXPECT_EQ(Prefs::typeUser(store), "GOOGLE");
  EXPECT_EQ(c.context().vars.loginType, "GOOGLE");
  EXPECT_EQ(Prefs::accessToken(store), "g-token");
  EXPECT_EQ(Prefs::proPicUrl(store), "https://id.test/bea.png");
  EXPECT_EQ(Prefs::gender(store), 1);
  EXPECT_TRUE(c.shown("SignInSuccess"));
  EXPECT_FALSE(c.shown("GoogleLoading"));
  EXPECT_TRUE(c.object("MainCanvas/SideMenu/GoogleSignOut").activeSelf());
  EXPECT_TRUE(c.requested("https://id.test/bea.png"));
  // The live channel must have connected again with the new session's token.
  EXPECT_NE(c.channel().url().find("accesstoken=g-token"), std::string::npos);
  // Only the start and the end write a status line; the account check and the questions add none.
  EXPECT_EQ(c.textOf("MainCanvas/LoginChoice/StatusText"), "\nCalling SignIn\nAPI CALL SUCCESS");
}

// The two answers differ only in the wording of the question: a missing account takes over the
// guest's progress, an existing one replaces it. The steps after the confirmation are the same for
// both.
TEST_F(GoogleSignIn, AGuestIsAskedAboutItsProgressThenTheGenderAndLinks) {
  const struct {
    const char* answer;
    const char* question;
  } cases[] = {
      {kMissing,
       "Do you want to login with Bea Moss's progress?.\n"
       "Warning : progress of the current user will be shifted to Google account."},
      {kExists,
       "Do you want to load Bea Moss's progress?.\n"
       "Warning : progress of the current user will be lost."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.answer);
    // Each case gets its own client, so the session stored by the first cannot turn the second
    // into a returning player.
    signintest::SocialScript t;
    t.startAsGuest();
    t.showMustSignIn();
    ASSERT_TRUE(t.c.tap("MainCanvas/MustSignIn/Card/GoogleButton"));
    t.c.google().answerSignIn(engine::SignInResult::success(kBea));
    t.c.frame();
    t.answer(t.c.requestTo("fbcheck"), k.answer);
    ASSERT_TRUE(t.c.shown("GoogleLinking"));
    EXPECT_EQ(t.c.textOf("MainCanvas/GoogleLinking/Card/Question"), k.question);
    EXPECT_FALSE(t.c.shown("GoogleLoading"));
    ASSERT_TRUE(t.c.tap("MainCanvas/GoogleLinking/Card/YesButton"));
    EXPECT_FALSE(t.c.shown("GoogleLinking"));
    // Confirming must also close the panel the sign-in was started from, since `enableGenderPanel`
    // hides both.
    EXPECT_FALSE(t.c.shown("MustSignIn"));
    ASSERT_TRUE(t.c.tap("MainCanvas/GenderQuestion/Card/FemaleButton"));
    const auto reg = t.c.requestTo("gmaillogin");
    EXPECT_EQ(t.field(reg, "gender"), "0");
    // The guest's stored email goes with the registration in both cases, unlike the empty value a
    // new player sends.
    EXPECT_EQ(t.field(reg, "GuestLoginid"), "guest-1@bingo.test");
    t.answer(reg, socialAccount("g-token", "google_1", "Bea Moss", 0, 1480));
    // These keys belonged to the guest and must be gone once the Google session is stored.
    EXPECT_FALSE(t.c.settingsStore().hasKey("purchasedData"));
    EXPECT_FALSE(t.c.settingsStore().hasKey("GiftCardsCount"));
    EXPECT_NE(t.c.channel().url().find("accesstoken=g-token"), std::string::npos);
  }
}

// Four failures in a row show that the loop does not give up by itself; only the cancel control
// ends it.
TEST_F(GoogleSignIn, AFailedAccountCheckIsSentAgainAfterABackoffUntilThePlayerCancels) {
  startFresh();
  beaSignsIn(kGoogleButton);
  for (int attempt = 1; attempt <= 4; ++attempt) {
    ASSERT_EQ(count("fbcheck"), static_cast<std::size_t>(attempt));
    answer(c.requestTo("fbcheck"), "", 503);
    // A fifth of a second is too short for the first backoff, so a request sent by now would mean
    // the pause was skipped.
    c.frame(0.2);
    EXPECT_EQ(count("fbcheck"), static_cast<std::size_t>(attempt)) << "not again at once";
    EXPECT_TRUE(c.shown("GoogleLoading"));
    c.advance(8);  // past the longest backoff
  }
  ASSERT_TRUE(c.tap("MainCanvas/GoogleLoading/Card/CancelButton"));
  EXPECT_FALSE(c.shown("GoogleLoading"));
  // Five by now: the four that failed and the one sent after the last pause, which is still
  // unanswered.
  const auto sent = count("fbcheck");
  // Cancelling must reach the request in flight too, or its late answer could still open a
  // question.
  EXPECT_TRUE(c.http().wasCancelled(c.requestTo("fbcheck")));
  // Well past the longest backoff, so a surviving loop would have shown itself by sending again.
  c.advance(20);
  EXPECT_EQ(count("fbcheck"), sent);
  EXPECT_FALSE(c.shown("GenderQuestion"));
}

TEST_F(GoogleSignIn, AnAnsweredCheckAfterFailuresGoesOnToTheQuestion) {
  startFresh();
  beaSignsIn(kGoogleButton);
  answer(c.requestTo("fbcheck"), "", 500);
  c.advance(8);
  answer(c.requestTo("fbcheck"), kMissing);
  EXPECT_TRUE(c.shown("GenderQuestion"));
  EXPECT_FALSE(c.shown("GoogleLoading"));
  // Waits longer than any backoff to prove that the answered check ended the loop; the two
  // requests are the failed one and the answered one.
  c.advance(10);
  EXPECT_EQ(count("fbcheck"), 2u);
}

TEST_F(GoogleSignIn, AReturningPlayerSignsInSilentlyAndOnlyThePictureIsRefreshed) {
  auto& store = c.settingsStore();
  // A stored session whose type is changed to "GOOGLE" stands for a player who registered at an
  // earlier start.
  c.storeGuestSession("Bea Moss");
  Prefs::setTypeUser(store, "GOOGLE");
  Prefs::setProPicUrl(store, "https://id.test/bea-old.png");
  google().setSignedIn(kBea);
  c.launch();
  c.advance(2.5);
  EXPECT_EQ(google().calls(), std::vector<std::string>{"signInSilently"});
  // The saved address is requested before the provider has answered, so the menu need not wait for
  // the sign-in.
  EXPECT_TRUE(c.requested("https://id.test/bea-old.png"));
  EXPECT_TRUE(c.requested("userDetailsImproved"));
  EXPECT_FALSE(c.shown("LoginChoice"));
  google().answerSignIn(engine::SignInResult::success(kBea));
  c.frame();
  EXPECT_EQ(Prefs::proPicUrl(store), "https://id.test/bea.png");
  EXPECT_TRUE(c.requested("https://id.test/bea.png"));
  // Leaves time for a wrongly started account check or registration to appear before their absence
  // is checked.
  c.advance(2);
  EXPECT_FALSE(c.requested("fbcheck"));
  EXPECT_FALSE(c.requested("gmaillogin"));
  EXPECT_FALSE(c.shown("GoogleLoading"));
}

// A network error is not `SignInRequired`, so no browser sign-in may follow, and the token and
// type stay in the store.
TEST_F(GoogleSignIn, ASilentSignInThatFailsKeepsTheSessionAndSaysWhy) {
  auto& store = c.settingsStore();
  c.storeGuestSession("Bea Moss");
  Prefs::setTypeUser(store, "GOOGLE");
  c.launch();
  c.advance(2.5);
  google().answerSignIn(engine::SignInResult::failed(engine::SignInError::Network,
                                                     "the provider could not be reached"));
  c.frame();
  EXPECT_EQ(Prefs::accessToken(store), "stored-token");
  EXPECT_EQ(Prefs::typeUser(store), "GOOGLE");
  // The error's code and the provider's message are joined with a space. No "Calling SignIn" line
  // comes before it, because the returning player's path starts silently.
  EXPECT_EQ(c.textOf("MainCanvas/LoginChoice/StatusText"),
            "\nGot Error: NETWORK_ERROR the provider could not be reached");
  EXPECT_EQ(google().pendingSignIns(), 0u) << "tried again at the next start, not now";
}

// `SignInRequired` is the one error that leads from the silent attempt to the browser.
TEST_F(GoogleSignIn, WhatTheStoredSignInCannotRenewThePlayerRenewsInTheBrowser) {
  auto& store = c.settingsStore();
  c.storeGuestSession("Bea Moss");
  Prefs::setTypeUser(store, "GOOGLE");
  c.launch();
  c.advance(2.5);
  google().answerSignIn(
      engine::SignInResult::failed(engine::SignInError::SignInRequired, "no stored sign-in"));
  c.frame();
  // The order matters: the browser is asked only after the silent attempt has failed.
  EXPECT_EQ(google().calls(), (std::vector<std::string>{"signInSilently", "signIn"}));
  google().answerSignIn(engine::SignInResult::success(kBea));
  c.frame();
  EXPECT_EQ(Prefs::proPicUrl(store), "https://id.test/bea.png");
  EXPECT_EQ(Prefs::accessToken(store), "stored-token") << "the game's session is untouched";
  // The type is still "GOOGLE" when the browser answers, so only the picture is updated and no
  // account is looked up or registered.
  EXPECT_FALSE(c.requested("fbcheck"));
  EXPECT_FALSE(c.requested("gmaillogin"));
  EXPECT_EQ(c.textOf("MainCanvas/LoginChoice/StatusText"),
            "\nGot Error: SIGN_IN_REQUIRED no stored sign-in\nCalling SignIn");
}

TEST_F(GoogleSignIn, APictureThatFailsIsFetchedAgainAfterAFifthOfASecondThenAfterPausesThatDouble) {
  startFresh();
  login().setUserProfileImage("https://id.test/bea.png");
  // The first retry is prompt; each failure (an error, or bytes that are no picture) doubles the
  // pause up to a minute, so a failing server is asked a handful of times, not five a second.
  const double pauses[] = {0.2, 0.4, 0.8, 1.6, 3.2, 6.4, 12.8, 25.6, 51.2, 60, 60};
  // Each round checks both edges of a pause. For 0.4 seconds, the clock stops at 0.3, where
  // nothing may be sent, then moves to 0.45, by which time the next request must be out.
  for (std::size_t i = 0; i < std::size(pauses); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(count("bea.png"), i + 1);
    const auto request = c.requestTo("bea.png");
    EXPECT_EQ(c.http().requests()[request].maxBodyBytes, GlobalImageHandler::kMaxPictureBytes);
    // Even rounds fail with a server error, odd ones with a successful response whose body is no
    // picture; both must count as failures.
    answer(request, i % 2 ? "not a picture" : "", i % 2 ? 200 : 500);
    c.advance(pauses[i] - 0.1);
    EXPECT_EQ(count("bea.png"), i + 1) << "still pausing";
    c.advance(0.15);
  }
  const auto sent = c.http().requests().size();
  // An empty address also stops the failing download, so the request count must stay where it is.
  login().setUserProfileImageFromLocal("");
  c.advance(1);
  EXPECT_EQ(c.http().requests().size(), sent) << "nothing to fetch for a player without a picture";
}

TEST_F(GoogleSignIn, ANewerPictureOrASignOutEndsTheDownloadOfTheFailingOne) {
  startFresh();
  login().setUserProfileImageFromLocal("https://id.test/old.png");
  answer(c.requestTo("old.png"), "", 500);
  login().setUserProfileImage("https://id.test/new.png");
  answer(c.requestTo("new.png"), "", 500);
  // Both retries fall due within this time. Only the new picture may be asked for again, and its
  // second request stays unanswered, so its count stops at two.
  c.advance(2);
  EXPECT_EQ(count("old.png"), 1u) << "the newer picture took the older one's place";
  ASSERT_EQ(count("new.png"), 2u) << "tried again after a fifth of a second";
  answer(c.requestTo("new.png"), "", 500);
  login().OnSignOut();
  // More than twice the longest pause, so even a retry at the cap would have been seen.
  c.advance(130);
  EXPECT_EQ(count("new.png"), 2u) << "nobody's picture is fetched after the sign-out";
}

TEST_F(GoogleSignIn, TheMenuShowsThePlayersOwnPictureOverTheAvatarUntilSignOut) {
  engine::Picture picture;
  picture.width = picture.height = 4;
  // Sixteen pixels of four bytes each, 64 in all, encoded below into a real PNG because the
  // download rejects anything that is no picture.
  picture.rgba.assign(4 * 4 * 4, 200);
  const auto png = engine::encodePng(picture);
  constexpr const char* kAvatar = "MainCanvas/SideMenu/Avatar";
  startFresh();
  beaSignsIn(kGoogleButton);
  registerBea(kMissing, "FemaleButton");
  answer(c.requestTo("gmaillogin"), socialAccount("g-token", "google_1", "Bea Moss", 0));
  // The registration has set the default avatar and started the download, which is still
  // unanswered here.
  EXPECT_TRUE(c.object(kAvatar).activeSelf()) << "no picture yet: the avatar";
  answer(c.requestTo("bea.png"), std::string(png.begin(), png.end()));
  const auto& shown = c.component<engine::Image>("MainCanvas/SideMenu/ProfilePicture");
  ASSERT_TRUE(shown.picture);
  EXPECT_EQ(shown.picture->width, 4);
  EXPECT_FALSE(c.object(kAvatar).activeSelf()) << "the avatar over the picture steps aside";

  c.component<engine::Button>("MainCanvas/SideMenu/GoogleSignOut").click();
  c.frame();
  // Signing out brings the avatar back, so the next player does not see this one's picture.
  EXPECT_TRUE(c.object(kAvatar).activeSelf());
}

TEST_F(GoogleSignIn, TheStatusLinesKeepTheLastFive) {
  startFresh();
  for (int i = 1; i <= 6; ++i)
    login().AddStatusText("line " + std::to_string(i));
  EXPECT_EQ(c.textOf("MainCanvas/LoginChoice/StatusText"),
            "\nline 2\nline 3\nline 4\nline 5\nline 6");
}

// Two clients share one data folder, the second standing for a later start of the game. The inner
// block destroys the first client before the second opens the folder, so what carries over is what
// was stored there.
TEST_F(GoogleSignIn, SignOutThenTheNextStartShowsTheSignInChoice) {
  engine::TestFolder data;
  {
    testsupport::ScriptedClient first({.dataDir = data.path()});
    first.launch();
    first.advance(2.5);
    ASSERT_TRUE(first.tap(kGoogleButton));
    first.google().answerSignIn(engine::SignInResult::success(kBea));
    first.frame();
    first.http().respondTo(first.requestTo("fbcheck"),
                           engine::HttpResponse::withStatus(200, kMissing));
    first.frame();
    ASSERT_TRUE(first.tap("MainCanvas/GenderQuestion/Card/FemaleButton"));
    first.http().respondTo(
        first.requestTo("gmaillogin"),
        engine::HttpResponse::withStatus(200, socialAccount("g-token", "google_1", "Bea Moss", 0)));
    first.frame();
    ASSERT_EQ(Prefs::typeUser(first.settingsStore()), "GOOGLE");
    first.component<engine::Button>("MainCanvas/SideMenu/GoogleSignOut").click();
    first.frame();
    EXPECT_FALSE(first.google().isSignedIn());
    EXPECT_TRUE(first.shown("LoginChoice"));
    EXPECT_EQ(Prefs::typeUser(first.settingsStore()), "GUEST");
    // With the token cleared and the type back to "GUEST", nothing is left to resume, so the next
    // start must offer the choice again.
    EXPECT_EQ(Prefs::accessToken(first.settingsStore()), "");
  }
  testsupport::ScriptedClient next({.dataDir = data.path()});
  next.launch();
  next.advance(2.5);
  EXPECT_TRUE(next.shown("LoginChoice"));
  EXPECT_FALSE(next.shown("GameLobby"));
  EXPECT_FALSE(next.requested("login"));
  EXPECT_FALSE(next.requested("userDetailsImproved"));
}

}  // namespace
}  // namespace lottamo
