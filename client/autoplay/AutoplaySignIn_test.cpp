// The autoplayer told to sign in with Google or Facebook: it takes that button, answers the
// sign-in's questions as they come and reports what it saw.
#include <gtest/gtest.h>

#include "client/account/SocialSignInScript.h"
#include "client/autoplay/Autoplayer.h"
#include "client/lobby/LobbyScript.h"

namespace lottamo {
namespace {

using signintest::kAva;
using signintest::kBea;
using signintest::kMissing;
using signintest::socialAccount;

// Plays the provider and the server for an autoplayer that signs in by itself. play() adds the
// autoplayer and collects the JSON lines it reports; then the test starts the client, waits with
// runUntil() until the next question or request is pending, and answers it. Both tests call play()
// before the client starts, and an answer follows the wait that proves there is something to
// answer. event() finds a report by name and, if given, by window.
struct AutoplaySignIn : ::testing::Test, signintest::SocialScript {
  std::vector<Json> events;

  void play(const std::string& provider) {
    c.world()
        .createObject("Autoplayer", &c.world().persistentRoot())
        .addComponent<Autoplayer>(true, PlayEvents([this](const std::string& line) {
                                    events.push_back(Json::parse(line));
                                  }),
                                  1, provider);
  }
  // Runs until `done`, at most `seconds` of client time.
  bool runUntil(const std::function<bool()>& done, double seconds = 30) {
    // `done` is tested before each step of a tenth of a second and once more after the last, so a
    // condition met by the final step still counts.
    for (double t = 0; t < seconds; t += 0.1) {
      if (done())
        return true;
      c.advance(0.1);
    }
    return done();
  }
  // Returns the first match, or null. The pointer leads into `events` and holds only until another
  // report is added, so read it before running the client further.
  const Json* event(const std::string& name, const std::string& window = "") const {
    for (const auto& e : events)
      if (e["event"] == name && (window.empty() || e["window"] == window))
        return &e;
    return nullptr;
  }
};

TEST_F(AutoplaySignIn, ANewGooglePlayerAnswersTheGenderQuestionAndReachesTheLobby) {
  play("google");
  startFresh();
  ASSERT_TRUE(runUntil([&] { return c.google().pendingSignIns() == 1; }));
  EXPECT_EQ(c.facebook().pendingSignIns(), 0u);
  c.google().answerSignIn(engine::SignInResult::success(kBea));
  ASSERT_TRUE(runUntil([&] { return c.requested("fbcheck"); }));
  // The account is reported as missing, which leads to a registration through "gmaillogin" and,
  // before it, the gender question.
  answer(c.requestTo("fbcheck"), kMissing);
  ASSERT_TRUE(runUntil([&] { return c.requested("gmaillogin"); }));
  const Json* asked = event("sign_in_window", "GenderQuestion");
  ASSERT_TRUE(asked);
  EXPECT_EQ((*asked)["text"], "Hi Bea Moss , please select your gender.");
  const auto reg = c.requestTo("gmaillogin");
  // The autoplayer picks the gender, so the test accepts either value.
  EXPECT_TRUE(field(reg, "gender") == "0" || field(reg, "gender") == "1");
  answer(reg, socialAccount("g-token", "google_1", "Bea Moss", 0));
  ASSERT_TRUE(runUntil([&] { return event("signed_in") != nullptr; }));
  EXPECT_EQ((*event("signed_in"))["type"], "GOOGLE");
  EXPECT_EQ((*event("signed_in"))["name"], "Bea");
  EXPECT_TRUE(event("sign_in_window", "SignInSuccess"));
  // The window was reported above and is gone by now, so the autoplayer got past it without help.
  EXPECT_FALSE(c.shown("MainCanvas/SignInSuccess"));
  EXPECT_FALSE(c.requested("register")) << "no guest on the way";
}

TEST_F(AutoplaySignIn, AFacebookPlayerWhoIsAskedAboutProgressGoesOn) {
  play("facebook");
  startAsGuest();
  // A real-prize game on the lobby's row, for the guest to be asked to sign in from.
  c.deliver("CompleteGames",
            lobbytest::completeGames(Json::array(), Json::array({lobbytest::gameJson("77", 120)})));
  ASSERT_TRUE(runUntil([&] { return c.facebook().pendingSignIns() == 1; }));
  c.facebook().answerSignIn(engine::SignInResult::success(kAva));
  // Facebook takes one step more than Google: the profile call must be answered before "fbcheck"
  // is sent.
  ASSERT_TRUE(runUntil([&] { return c.facebook().pendingApiCalls() == 1; }));
  c.facebook().answerApi(
      engine::HttpResponse::withStatus(200, R"({"id":"1001","name":"Ava Stone","gender":"male"})"));
  ASSERT_TRUE(runUntil([&] { return c.requested("fbcheck"); }));
  answer(c.requestTo("fbcheck"), kMissing);
  ASSERT_TRUE(runUntil([&] { return c.requested("newFBLoginWithBonus"); }));
  EXPECT_TRUE(event("sign_in_window", "MustSignIn"));
  EXPECT_TRUE(event("sign_in_window", "FacebookLinking"));
  // The new login carries the guest's own id along, which ties the request to the progress made as
  // a guest.
  EXPECT_EQ(field(c.requestTo("newFBLoginWithBonus"), "GuestLoginid"), "guest-1@bingo.test");
}

}  // namespace
}  // namespace lottamo
