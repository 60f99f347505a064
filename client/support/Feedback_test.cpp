// The feedback form as a player fills it in, reached from the side menu's CONTACT US: the checks,
// what is posted to "addFeedback", the thank-you panel, and failures that take the loader down,
// say why and keep what was typed.
#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/support/UserFeedback.h"
#include "engine/ui/InputField.h"
#include "tests/support/FormFields.h"

namespace lottamo {
namespace {

constexpr const char* kForm = "MainCanvas/FeedbackPanel/Card/";

// A signed-in player who has opened the form through the menu. The asserts in SetUp stop a test at
// the tap or panel that did not work, so the test bodies can take an open form for granted.
struct Feedback : ::testing::Test {
  lobbytest::LobbyScript c;
  void SetUp() override {
    c.startSignedIn();
    c.deliver("CompleteGames", lobbytest::completeGames(Json::array({c.game("21", 300)}),
                                                        Json::array({c.game("41", 420)})));
    c.advance(1);
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
    ASSERT_TRUE(c.tap("MainCanvas/SideMenu/Scroll/Content/ContactUs"));
    ASSERT_TRUE(c.shown("FeedbackPanel"));
  }
  engine::InputField& field(const char* name) {
    return c.component<engine::InputField>(std::string(kForm) + name);
  }
  void fill(const std::string& email, const std::string& subject, const std::string& text) {
    field("Email").setTextByUser(email);
    field("Subject").setTextByUser(subject);
    field("Description").setTextByUser(text);
  }
  bool send() { return c.tap(std::string(kForm) + "Send"); }
  // Counts all requests made so far, answered ones included, so the number only grows within a
  // test. Each match adds 1, the comparison's true being converted.
  std::size_t posts() {
    std::size_t n = 0;
    for (auto& r : c.http().requests())
      n += r.url.find("addFeedback") != std::string::npos;
    return n;
  }
  void answer(int status, const std::string& body) {
    c.http().respondTo(c.requestTo("addFeedback"), engine::HttpResponse::withStatus(status, body));
    // One frame for the answer to reach the panels before a test looks at them.
    c.frame();
  }
  // Empty when the failure label is hidden, so one comparison checks both that it shows and what
  // it says.
  std::string shownFailure() {
    return c.shown(std::string(kForm) + "Failed") ? c.textOf(std::string(kForm) + "Failed") : "";
  }
};

TEST_F(Feedback, AnIncompleteFormIsRefusedWithoutARequest) {
  struct Case {
    const char* email;
    const char* subject;
    const char* text;
  };
  // In turn: no email, no "@" in it, "@" as its first character, a single letter, no subject, no
  // description.
  const Case cases[] = {{"", "Hello", "A question"},           {"ann.example.org", "Hello", "A q"},
                        {"@example.org", "Hello", "A q"},      {"a", "Hello", "A q"},
                        {"ann@example.org", "", "A question"}, {"ann@example.org", "Hello", ""}};
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.email) + " / " + row.subject + " / " + row.text);
    fill(row.email, row.subject, row.text);
    ASSERT_TRUE(send());
    EXPECT_TRUE(c.shown(std::string(kForm) + "Complete"));
    EXPECT_EQ(posts(), 0u);
    // The refusal comes before any waiting starts, so the loader must not appear either.
    EXPECT_FALSE(c.shown("Loading"));
  }
  // An "@" after the first character is enough.
  EXPECT_TRUE(UserFeedback::complete("@a@", "s", "d"));
  // In "@a@" the second sign, at index 2, is the one that counts; here the only one sits at index
  // 0.
  EXPECT_FALSE(UserFeedback::complete("@", "s", "d"));
}

TEST_F(Feedback, ACompleteFormIsPostedWithTheDeviceAndThanksThePlayer) {
  // The line break and the "&" have to survive the form encoding; they are read back from the
  // second field below.
  fill("ann@example.org", "Lovely game", "Line one\nline two & more");
  ASSERT_TRUE(send());
  ASSERT_TRUE(send());  // a second tap while the first is on its way sends nothing more
  EXPECT_TRUE(c.shown("Loading"));
  ASSERT_EQ(posts(), 1u);
  const auto& request = c.http().requests()[c.requestTo("addFeedback")];
  EXPECT_EQ(request.url, std::string(testsupport::ScriptedClient::kRestBase) + "addFeedback");
  const auto fields = testsupport::formFields(request.body);
  // The fields are read by position, so their order is fixed by this test as well as their
  // content.
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"subject", "Lovely game"}));
  EXPECT_EQ(fields[1].second, "Line one\nline two & more");
  // This field holds JSON text inside the form, so it is parsed a second time after the form is
  // decoded.
  const auto device = Json::parse(fields[2].second);
  EXPECT_EQ(fields[2].first, "deviceinfo");
  EXPECT_EQ(device["appVersion"], c.context().device->appVersion());
  EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"mailid", "ann@example.org"}));

  answer(200, R"({"result":"success"})");
  EXPECT_FALSE(c.shown("Loading"));
  EXPECT_FALSE(c.shown("FeedbackPanel"));
  EXPECT_TRUE(c.shown("FeedbackThanks"));
  // Only a successful send empties the form; the failure test checks that the typed text stays.
  EXPECT_EQ(field("Email").text, "");
  EXPECT_EQ(field("Subject").text, "");
  EXPECT_EQ(field("Description").text, "");
  // A successful send stores its local time, while a failed one must store none, as the next test
  // checks.
  const auto saved = readStoredDateTime(Prefs::savedWindowTime(c.store()), c.clock());
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, localNow(c.clock()));
  ASSERT_TRUE(c.tap("MainCanvas/FeedbackThanks/Card/OkButton"));
  EXPECT_FALSE(c.shown("FeedbackThanks"));

  // One message a day: CONTACT US says when the player may write again, until a day has passed.
  auto contactUs = [&] {
    EXPECT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
    EXPECT_TRUE(c.tap("MainCanvas/SideMenu/Scroll/Content/ContactUs"));
  };
  contactUs();
  EXPECT_FALSE(c.shown("FeedbackPanel"));
  EXPECT_TRUE(c.shown("TryLater"));
  // One second over a full day, so the wait has ended whether or not the limit itself still counts
  // as waiting.
  c.clock().advance(std::chrono::hours(24) + std::chrono::seconds(1));
  c.advance(6);  // the toast has gone
  contactUs();
  EXPECT_TRUE(c.shown("FeedbackPanel"));
}

// Three failures in a row, each of a different kind: an error status, a refusal in JSON, and a 200
// whose body is not JSON. A success follows, to show that none of them left the form stuck.
TEST_F(Feedback, AFailureTakesTheLoaderDownSaysWhyAndKeepsTheForm) {
  fill("ann@example.org", "Lovely game", "Keep this");
  ASSERT_TRUE(send());
  answer(500, "");
  EXPECT_FALSE(c.shown("Loading"));
  EXPECT_TRUE(c.shown("FeedbackPanel"));
  EXPECT_EQ(shownFailure(), UserFeedback::kNoConnection);
  EXPECT_EQ(field("Description").text, "Keep this");
  // With no time stored, a failed try does not use up the player's one message a day.
  EXPECT_TRUE(Prefs::savedWindowTime(c.store()).empty());

  // The server turns it down: it says so, and the form is still there to send again.
  ASSERT_TRUE(send());
  // Sending again hides the earlier failure while the new request is on its way.
  EXPECT_EQ(shownFailure(), "");
  // Status 200 is not enough, the result has to be "success". The player sees the form's fixed
  // text, not the server's reason.
  answer(200, R"({"result":"fail","reason":"parameter missing"})");
  EXPECT_FALSE(c.shown("Loading"));
  EXPECT_EQ(shownFailure(), UserFeedback::kNotSent);
  EXPECT_EQ(field("Subject").text, "Lovely game");
  ASSERT_TRUE(send());
  answer(200, "<html>busy</html>");
  EXPECT_EQ(shownFailure(), UserFeedback::kNotSent);
  ASSERT_TRUE(send());
  answer(200, R"({"result":"success"})");
  EXPECT_TRUE(c.shown("FeedbackThanks"));
  // Three failures and one success: each answer freed the form for exactly one more request.
  EXPECT_EQ(posts(), 4u);
}

}  // namespace
}  // namespace lottamo
