// A switch of account on this device: the previous player's inbox, its unread count and its gift
// count go with the player, on screen as in the store; the next player's inbox starts empty and
// counts from one.
#include <gtest/gtest.h>

#include <functional>

#include "client/account/SocialSignInScript.h"
#include "client/notify/NotificationProps.h"

namespace lottamo {
namespace {

using signintest::kAva;
using signintest::kBea;
using signintest::kMissing;
using signintest::socialAccount;

// Scene paths of the bell, its unread count, the inbox rows and the inbox's close button. A rename
// in the scene must be followed here.
constexpr const char* kBell = "MainCanvas/GameLobby/AccountBar/NotificationButton";
constexpr const char* kBadge = "MainCanvas/GameLobby/AccountBar/NotificationButton/Badge/Count";
constexpr const char* kRows = "MainCanvas/NotificationPanel/Card/Scroll/Content";
constexpr const char* kClose = "MainCanvas/NotificationPanel/Card/CloseButton";

// Message and subject carry the same text, so a row read back by its subject in rows() identifies
// the notice that was delivered.
Json notice(const std::string& message) {
  return Json{{"message", message}, {"subject", message}, {"expiry", "2024-05-02 10:00:00"}};
}

// Adds the inbox readers and the account switches to SocialScript. guestWithNotices() has to run
// first: the linking windows tapped below are put only to a signed-in guest.
struct Switch : signintest::SocialScript {
  std::vector<std::string> rows() {
    std::vector<std::string> seen;
    // Counts a row only while it is active and not destroyed, so leftovers among the children do
    // not pass for notices.
    for (const auto& row : c.object(kRows).children())
      if (row->activeSelf() && !row->destroyed())
        if (auto* props = row->getComponent<NotificationProps>())
          seen.push_back(props->NotificationSubject->plain());
    return seen;
  }
  std::string badge() { return c.component<engine::Text>(kBadge).text; }

  // A guest who has read one notice and has one unread.
  void guestWithNotices() {
    startAsGuest();
    c.deliver("InGameNotification", notice("old read"));
    ASSERT_TRUE(c.tap(kBell));
    // Gives the panel time to open before its rows are read.
    c.advance(0.3);
    ASSERT_EQ(rows(), std::vector<std::string>{"old read"});
    ASSERT_TRUE(c.tap(kClose));
    // Arrives after the inbox was opened and closed, so the badge reads "1" for this notice alone.
    c.deliver("InGameNotification", notice("old unread"));
    ASSERT_EQ(badge(), "1");
  }

  // Each provider or service answer triggers the next request, so the steps must keep this order:
  // sign-in, profile, account check, linking question, registration. kMissing makes the check say
  // that no account exists yet.
  void linksToFacebook() {
    showMustSignIn();
    ASSERT_TRUE(c.tap("MainCanvas/MustSignIn/Card/FacebookButton"));
    c.facebook().answerSignIn(engine::SignInResult::success(kAva));
    c.frame();
    c.facebook().answerApi(engine::HttpResponse::withStatus(
        200, R"({"id":"1001","name":"Ava Stone","gender":"male"})"));
    c.frame();
    answer(c.requestTo("fbcheck"), kMissing);
    ASSERT_TRUE(c.tap("MainCanvas/FacebookLinking/Card/YesButton"));
    answer(c.requestTo("newFBLoginWithBonus"), socialAccount("fb-token", "fb_1", "Ava Stone", 1));
    ASSERT_EQ(Prefs::typeUser(c.settingsStore()), "FACEBOOK");
  }
  void linksToGoogle() {
    showMustSignIn();
    ASSERT_TRUE(c.tap("MainCanvas/MustSignIn/Card/GoogleButton"));
    c.google().answerSignIn(engine::SignInResult::success(kBea));
    c.frame();
    answer(c.requestTo("fbcheck"), kMissing);
    ASSERT_TRUE(c.tap("MainCanvas/GoogleLinking/Card/YesButton"));
    // Unlike the Facebook path, whose profile answer carries a gender, this one asks the player
    // before it registers.
    ASSERT_TRUE(c.tap("MainCanvas/GenderQuestion/Card/FemaleButton"));
    answer(c.requestTo("gmaillogin"), socialAccount("g-token", "google_1", "Bea Moss", 0));
    ASSERT_EQ(Prefs::typeUser(c.settingsStore()), "GOOGLE");
  }
  // Signs out of the Google account the guest linked to, then starts again as a new guest.
  void signsOutAndComesBackAsANewGuest() {
    // Linking already drops the guest's notices, so Bea gets one of her own; otherwise the
    // sign-out would have nothing to clear.
    linksToGoogle();
    c.deliver("InGameNotification", notice("Bea's"));
    ASSERT_EQ(badge(), "1");
    c.component<engine::Button>("MainCanvas/SideMenu/GoogleSignOut").click();
    c.frame();
    ASSERT_TRUE(c.shown("LoginChoice"));
    EXPECT_EQ(badge(), "") << "nothing of Bea's left on the bell";
    ASSERT_TRUE(c.tap("GuestButton"));
    // A token and email of a new guest, so the player who comes back is a different one from the
    // guest at the start.
    answer(c.requestTo("register"),
           R"({"token":"t2","name":"Guest","email":"g2","coins":500,"expiry":3600,"money":0})");
    ASSERT_TRUE(c.shown("GameLobby"));
  }
};

TEST(PlayerSwitch, ThePreviousPlayersNoticesAndGiftCountGoWithThePlayer) {
  const struct {
    const char* name;
    std::function<void(Switch&)> switches;
  } cases[] = {
      {"a guest links to Facebook", [](Switch& s) { s.linksToFacebook(); }},
      {"a guest links to Google", [](Switch& s) { s.linksToGoogle(); }},
      {"a Google player signs out, a new guest comes",
       [](Switch& s) { s.signsOutAndComesBackAsANewGuest(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A new client for each case keeps one switch's store and screen out of the next.
    Switch s;
    s.guestWithNotices();
    k.switches(s);
    // A failed ASSERT inside a helper leaves only that helper, so the test has to stop here
    // itself.
    if (::testing::Test::HasFatalFailure())
      return;
    auto& store = s.c.settingsStore();
    EXPECT_EQ(s.badge(), "");
    // startAsGuest() stored a gift count of 3 and a notice index of 2, so these keys existed
    // before the switch and their absence is the switch's work.
    for (std::string_view gone : {"LMNotification", "LMNotificationIndex", "GiftCardsCount"})
      EXPECT_FALSE(store.hasKey(gone)) << gone;

    // The next player's first notice is its first: counted from one and alone in the inbox.
    s.c.deliver("InGameNotification", notice("new"));
    EXPECT_EQ(s.badge(), "1");
    // An index carried over from the previous player would make this more than 1.
    EXPECT_EQ(store.getInt("LMNotificationIndex", 0), 1);
    ASSERT_TRUE(s.c.tap(kBell));
    s.c.advance(0.3);
    EXPECT_EQ(s.rows(), std::vector<std::string>{"new"});
    ASSERT_TRUE(s.c.tap(kClose));
    // The store is compared as a whole array, which also catches an old notice that is kept but
    // not shown.
    EXPECT_EQ(Json::parse(store.getString("LMNotification", "[]")), Json::array({notice("new")}));
  }
}

}  // namespace
}  // namespace lottamo
