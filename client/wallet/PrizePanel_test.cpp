// The prize panel as a player meets it on the production scenes: a guest is asked to sign in,
// a signed-in player sees the money card, claims it with contact details, and every answer of
// the service leads where it should.
#include <gtest/gtest.h>

#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/net/http/UrlEncoding.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

constexpr const char* kMoney = "MainCanvas/GameLobby/AccountBar/Money";
constexpr const char* kPrizeButton = "MainCanvas/GameLobby/PrizeButton";
constexpr const char* kPanel = "MainCanvas/GameLobby/PrizePanel";
constexpr const char* kCard = "MainCanvas/GameLobby/PrizePanel/Prizes/List/Content/MoneyCard";
constexpr const char* kForm = "MainCanvas/GameLobby/PrizePanel/ContactForm";

// Starts the client signed in and writes the balance straight into the wallet's label, which the
// card reads. A guest keeps the state startSignedIn leaves; other types go into both the store and
// the session's vars, so code reading either sees the same type.
struct Player : testsupport::ScriptedClient {
  explicit Player(const std::string& type = "FACEBOOK", double money = 12.5) {
    startSignedIn();
    if (type != "GUEST") {
      Prefs::setTypeUser(store(), type);
      context().vars.loginType = type;
    }
    component<engine::Text>(kMoney).text = Json(money).dump();
  }
  std::size_t requestsTo(std::string_view fragment) {
    std::size_t n = 0;
    for (auto& request : http().requests())
      n += request.url.find(fragment) != std::string::npos;
    return n;
  }
  // The frame after the answer lets the client act on it before the test looks.
  void answer(std::string_view fragment, int status, const std::string& body) {
    http().respondTo(requestTo(fragment), engine::HttpResponse::withStatus(status, body));
    frame();
  }
  // The claim answered; status 0 is a connection that failed.
  void answerClaim(int status, const std::string& body) {
    // A failed connection has no status or body to pass to answer, and this branch runs no frame,
    // so callers run one themselves before checking.
    if (status == 0)
      http().respondTo(requestTo("claimPrizeWithMoney"),
                       engine::HttpResponse::transportFailure("reset"));
    else
      answer("claimPrizeWithMoney", status, body);
  }
  // The panel open with the list answered.
  void openWith(const std::string& list) {
    ASSERT_TRUE(tap(kPrizeButton));
    answer("getWinGamesWithMoney", 200, list);
    // updatePrizeListUi is a task that can run over several frames, so a little time passes before
    // the card is looked for.
    advance(0.1);
  }
  void type(const std::string& email, const std::string& phone, const std::string& country) {
    component<engine::InputField>(std::string(kForm) + "/Email").setTextByUser(email);
    component<engine::InputField>(std::string(kForm) + "/Phone").setTextByUser(phone);
    component<engine::InputField>(std::string(kForm) + "/Country").setTextByUser(country);
  }
  std::string field(const char* name) {
    return component<engine::InputField>(std::string(kForm) + "/" + name).text;
  }
};

const char* kOneGame =
    R"([{"prize_claimed":0,"gamedate":"2024-05-01","sceduleid":12,"money":0.5,"money_claim":0}])";

TEST(PrizePanel, AGuestIsAskedToSignInAndNothingIsAsked) {
  Player guest("GUEST");
  ASSERT_TRUE(guest.tap(kPrizeButton));
  EXPECT_TRUE(guest.shown("PrizeSignIn"));
  EXPECT_FALSE(guest.shown(kPanel));
  // Counted by URL, so requests made for other things at start-up do not matter.
  EXPECT_EQ(guest.requestsTo("getWinGamesWithMoney"), 0u);
  ASSERT_TRUE(guest.tap("MainCanvas/GameLobby/PrizeSignIn/Close"));
  EXPECT_FALSE(guest.shown("PrizeSignIn"));
}

TEST(PrizePanel, TheMenuRowOpensItAndTheCardShowsTheWalletsMoney) {
  Player p("GOOGLE", 9.5);
  ASSERT_TRUE(p.tap("MainCanvas/SideMenu/Scroll/Content/ClaimPrize"));
  EXPECT_TRUE(p.shown("MainCanvas/GameLobby/PrizePanel/Prizes/Loader"));
  const auto& request = p.http().requests()[p.requestTo("getWinGamesWithMoney")];
  EXPECT_EQ(request.url, std::string(Player::kRestBase) + "getWinGamesWithMoney?campaignid=10");
  p.answer("getWinGamesWithMoney", 200, kOneGame);
  p.advance(0.1);
  EXPECT_FALSE(p.shown("MainCanvas/GameLobby/PrizePanel/Prizes/Loader"));
  // The card is filled from the wallet's 9.5 and not the entry's 0.5; twoDecimals writes it
  // without a padding zero.
  EXPECT_EQ(p.textOf(std::string(kCard) + "/MoneyCardProps/Amount"), "9.5");
  EXPECT_TRUE(p.shown(std::string(kCard) + "/ClaimButton"));
  EXPECT_FALSE(p.shown(std::string(kCard) + "/ClaimedButton"));
  EXPECT_FALSE(p.shown(std::string(kCard) + "/Date"));
  // Filling the card calls updateMoneyUI with the same amount, so the lobby's label must come out
  // unchanged.
  EXPECT_EQ(p.textOf(kMoney), "9.5");

  // Opened again, the list is made afresh: still one card.
  ASSERT_TRUE(p.tap("MainCanvas/GameLobby/PrizePanel/Prizes/Close"));
  p.openWith(kOneGame);
  EXPECT_EQ(p.object("MainCanvas/GameLobby/PrizePanel/Prizes/List/Content").children().size(), 1u);
}

TEST(PrizePanel, AnEmptyListOrAFailedOneMakesNoCardTakesTheLoaderDownAndSaysWhy) {
  struct Case {
    int status;
    std::string body;
    std::string says;
  } cases[] = {
      {200, "[]", "No prizes yet. Win a game to earn money!"},
      {500, "oops", "Your prizes could not be loaded. Please try again."},
      {401, R"({"result":"fail"})", "Your prizes could not be loaded. Please try again."},
      // A broken or foreign answer is no empty list.
      {200, "<html>busy</html>", "Your prizes could not be loaded. Please try again."},
      {200, R"({"result":"success"})", "Your prizes could not be loaded. Please try again."}};
  // Each case gets a new client, so a text or loader left by one answer cannot pass for the next.
  for (auto& c : cases) {
    Player p;
    ASSERT_TRUE(p.tap(kPrizeButton));
    p.answer("getWinGamesWithMoney", c.status, c.body);
    p.advance(0.1);
    EXPECT_FALSE(p.shown("MainCanvas/GameLobby/PrizePanel/Prizes/Loader")) << c.body;
    EXPECT_EQ(p.textOf("MainCanvas/GameLobby/PrizePanel/Prizes/NoPrize/Text"), c.says);
    EXPECT_EQ(p.object("MainCanvas/GameLobby/PrizePanel/Prizes/List/Content").children().size(),
              0u);
    ASSERT_TRUE(p.tap("MainCanvas/GameLobby/PrizePanel/Prizes/Close"));
    EXPECT_FALSE(p.shown(kPanel));
  }
}

TEST(PrizePanel, AClaimUnderWayShowsTheClaimedButtonWhichAsksNothing) {
  Player p;
  // One entry says claimed and the later one does not; the claim under way still wins, so a
  // following 0 must not bring the claim button back.
  p.openWith(R"([{"money_claim":1},{"money_claim":0}])");
  EXPECT_TRUE(p.shown(std::string(kCard) + "/ClaimedButton"));
  EXPECT_FALSE(p.shown(std::string(kCard) + "/ClaimButton"));
  const auto asked = p.http().requests().size();
  ASSERT_TRUE(p.tap(std::string(kCard) + "/ClaimedButton"));
  EXPECT_TRUE(p.shown("MainCanvas/GameLobby/AlreadyClaimed"));
  EXPECT_EQ(p.http().requests().size(), asked);
  // The toaster takes itself down; 3.5 seconds is past its showing time.
  p.advance(3.5);
  EXPECT_FALSE(p.shown("MainCanvas/GameLobby/AlreadyClaimed"));
}

TEST(PrizePanel, TheThresholdDecidesWhetherTheFormOpens) {
  {
    // Before any threshold arrives, even 0 may be claimed.
    Player p("FACEBOOK", 0);
    // thresHoldvalue is still 0 here and the card refuses only amounts below it: 0 < 0 is false,
    // so the form opens.
    p.openWith(kOneGame);
    ASSERT_TRUE(p.tap(std::string(kCard) + "/ClaimButton"));
    EXPECT_TRUE(p.shown(kForm));
  }
  // Just under the limit of 10: 9.99 < 10 holds, so claimMoney calls notEnoughMoney and never
  // reaches claimPrize.
  Player p("FACEBOOK", 9.99);
  p.deliver("MoneyThreshold", Json{{"data", 10}});
  EXPECT_FLOAT_EQ(p.context().vars.thresHoldvalue, 10);
  p.openWith(kOneGame);
  ASSERT_TRUE(p.tap(std::string(kCard) + "/ClaimButton"));
  EXPECT_FALSE(p.shown(kForm));
  EXPECT_TRUE(p.shown("MainCanvas/GameLobby/NotEnoughMoney"));
  // The text is compared to the letter, with its two spaces before the sum, and a threshold of 10
  // is written without decimals.
  EXPECT_EQ(p.textOf("MainCanvas/GameLobby/NotEnoughMoney/Text"),
            "Minimum  $10 is needed to claim !");
  // A later threshold replaces it; one sent as JSON text reads the same; none at all reads 0.
  p.deliver("MoneyThreshold", Json(R"({"data":7.5})"));
  EXPECT_FLOAT_EQ(p.context().vars.thresHoldvalue, 7.5f);
  // An empty object carries no data, and the value falls back to 0 rather than keeping 7.5.
  p.deliver("MoneyThreshold", Json::object());
  EXPECT_FLOAT_EQ(p.context().vars.thresHoldvalue, 0);
}

TEST(PrizePanel, TheFormChecksItsInputsBeforeAnythingIsSent) {
  Player p;
  p.openWith(kOneGame);
  ASSERT_TRUE(p.tap(std::string(kCard) + "/ClaimButton"));
  ASSERT_TRUE(p.shown(kForm));
  EXPECT_FALSE(p.shown("MainCanvas/GameLobby/PrizePanel/Prizes"));
  const auto asked = p.http().requests().size();
  // Each row breaks one rule: no @, a leading dot, nothing before the @, no phone, no country. The
  // first row names the tuple type for the others.
  for (auto [email, phone, country] : {std::tuple{"annexample.org", "0123", "UK"},
                                       {".ann@example.org", "0123", "UK"},
                                       {"@example.org", "0123", "UK"},
                                       {"ann@example.org", "", "UK"},
                                       {"ann@example.org", "0123", ""}}) {
    p.type(email, phone, country);
    ASSERT_TRUE(p.tap(std::string(kForm) + "/Send"));
    EXPECT_TRUE(p.shown(std::string(kForm) + "/CheckFailed")) << email;
  }
  // Compared once after the loop, so a request from any of the five rows fails it.
  EXPECT_EQ(p.http().requests().size(), asked);
  ASSERT_TRUE(p.tap(std::string(kForm) + "/Back"));
  EXPECT_TRUE(p.shown("MainCanvas/GameLobby/PrizePanel/Prizes"));
}

// Fills the form and sends it; the request's body.
std::string sendClaim(Player& p) {
  p.openWith(kOneGame);
  // ASSERT_TRUE returns without a value and so cannot stand in a function that returns a string;
  // EXPECT_TRUE can.
  EXPECT_TRUE(p.tap(std::string(kCard) + "/ClaimButton"));
  // The address has no dot after the @ and is accepted; the + and the spaces of the phone need
  // escaping in a form body.
  p.type("ann.lee@example", "+44 20 7946 0000", "United Kingdom");
  EXPECT_TRUE(p.tap(std::string(kForm) + "/Send"));
  EXPECT_TRUE(p.shown("Loading"));
  const auto& request = p.http().requests()[p.requestTo("claimPrizeWithMoney")];
  return request.body;
}

TEST(PrizePanel, ARecordedClaimLeadsToTheLobbyEmptiesTheFormAndShowsNoMoneyLeft) {
  // The card's own date, time and schedule id are not filled, so they go out as empty, empty and 0
  // even though the list's entry has 12. claimMoney passes 1 for moneyClaim and 0 for
  // addToAccount, and the amount is the card's 12.5.
  Player p("FACEBOOK", 12.5);
  // The fields in the order the service reads them.
  EXPECT_EQ(sendClaim(p), engine::formUrlEncode({{"contactmail", "ann.lee@example"},
                                                 {"contactphone", "+44 20 7946 0000"},
                                                 {"country", "United Kingdom"},
                                                 {"date", ""},
                                                 {"scheduleid", "0"},
                                                 {"gameTime", ""},
                                                 {"moneyClaim", "1"},
                                                 {"addToAccount", "0"},
                                                 {"moneyClaimed", "12.5"}}));
  p.answer("claimPrizeWithMoney", 200, R"({"result":"success"})");
  EXPECT_FALSE(p.shown("Loading"));
  EXPECT_FALSE(p.shown(kPanel));
  EXPECT_TRUE(p.shown("GameLobby"));
  EXPECT_TRUE(p.shown("MainCanvas/GameLobby/ClaimSent"));
  EXPECT_EQ(p.field("Email"), "");
  EXPECT_EQ(p.field("Country"), "");
  // The claim takes the whole balance, so the label drops from 12.5 to 0.
  EXPECT_EQ(p.textOf(kMoney), "0");
  ASSERT_TRUE(p.tap("MainCanvas/GameLobby/ClaimSent/Ok"));
  EXPECT_FALSE(p.shown("MainCanvas/GameLobby/ClaimSent"));
}

TEST(PrizePanel, AnyOtherAnswerKeepsTheFormAndItsInputs) {
  struct Case {
    int status;
    std::string body;
    const char* shows;
  } cases[] = {
      {200, R"({"result":"Already claimed"})", "MainCanvas/GameLobby/AlreadyClaimed"},
      {200, R"({"result":"fail","reason":"below threshold"})", "ClaimFailed"},
      {200, "", "ClaimFailed"},
      {500, R"({"result":"success"})", "ClaimFailed"},  // an error status is no success
      {0, "", "ClaimFailed"},                           // nor is a failed connection
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    Player p("FACEBOOK", 12.5);
    sendClaim(p);
    p.answerClaim(c.status, c.body);
    p.frame();
    EXPECT_FALSE(p.shown("Loading"));
    EXPECT_TRUE(p.shown(kForm));
    const std::string shows = c.shows;
    // A name without a slash is a part of the form and gets its path in front, so "ClaimFailed" is
    // looked up under ContactForm; the lobby's toaster is given whole.
    EXPECT_TRUE(
        p.shown(shows.find('/') == std::string::npos ? std::string(kForm) + "/" + shows : shows));
    EXPECT_FALSE(p.shown("MainCanvas/GameLobby/ClaimSent"));
    EXPECT_EQ(p.field("Email"), "ann.lee@example");
    EXPECT_EQ(p.field("Phone"), "+44 20 7946 0000");
    EXPECT_EQ(p.textOf(kMoney), "12.5");
  }
}

// A claim the server may have taken though its answer was lost, or one it says is claimed
// already: the money shown is the server's, asked for again; a plain refusal asks nothing.
TEST(PrizePanel, AClaimWhoseFateIsUnknownShowsTheServersMoney) {
  struct Case {
    int status;
    std::string body;
    bool asks;
  } cases[] = {
      {200, R"({"result":"Already claimed"})", true},
      {500, "", true},
      {0, "", true},
      {200, R"({"result":"fail","reason":"below threshold"})", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    Player p("FACEBOOK", 12.5);
    sendClaim(p);
    // Read after the claim has gone out and before its answer, so the difference counts only what
    // the answer causes.
    const auto before = p.requestsTo("userDetailsImproved");
    p.answerClaim(c.status, c.body);
    p.frame();
    ASSERT_EQ(p.requestsTo("userDetailsImproved"), before + (c.asks ? 1 : 0));
    // A plain refusal moved no money, so there is no balance request to answer.
    if (!c.asks)
      continue;
    // The server reports 0 where the label still said 12.5, as after a claim that went through
    // unheard; the label must follow the server.
    p.answer("userDetailsImproved", 200,
             R"({"token":"t","name":"Ann","email":"a","coins":500,"money":0})");
    EXPECT_EQ(p.textOf(kMoney), "0");
  }
}

}  // namespace
}  // namespace lottamo
