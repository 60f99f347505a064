// The wallet against the local game server: after a game the winner opens the game's gift box
// and the loser scratches the game's card, each paid once by the server, with the balances the
// labels show and the server holds in agreement; a social player claims money above the
// threshold once after signing in with Facebook, the server refuses a claim below it whatever the
// label says, and a failed claim keeps the form; the daily gift pays once a day.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "client/autoplay/Autoplayer.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/wallet/GiftBoxManager.h"
#include "client/wallet/PrizeClaimManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/ScriptedBrowser.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testsupport::TestClient;

constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kMoney = "MainCanvas/GameLobby/AccountBar/Money";
constexpr const char* kPrizes = "MainCanvas/GameLobby/PrizePanel/";
constexpr const char* kMoneyCard = "MainCanvas/GameLobby/PrizePanel/Prizes/List/Content/MoneyCard/";
constexpr const char* kForm = "MainCanvas/GameLobby/PrizePanel/ContactForm/";

// A server whose only games are those a test adds, with no bots.
struct Quiet {
  explicit Quiet(bool identityStandins = false) {
    settings = testsupport::makeTempFolder("lottamo-wallet") / "server.json";
    std::ofstream(settings)
        << R"({"bots_per_game":0,"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
    server = std::make_unique<testsupport::LocalServer>(
        "fast", identityStandins
                    ? std::vector<std::string>{"--settings", settings.string(), "--bots", "0",
                                               "--identity-standins"}
                    : std::vector<std::string>{"--settings", settings.string(), "--bots", "0"});
  }
  ~Quiet() { std::filesystem::remove_all(settings.parent_path()); }

  json control(const std::string& path, const json& body) const {
    return json::parse(server->control(path, body.dump()), nullptr, false);
  }
  json account(const std::string& email) const {
    return json::parse(
        testsupport::getControl(server->controlUrl() + "wallet/account?email=" + email), nullptr,
        false);
  }

  std::filesystem::path settings;
  std::unique_ptr<testsupport::LocalServer> server;
};

std::string emailOf(TestClient& c) {
  return Prefs::useremail(*c.context().store);
}

// What a label of the account bar shows; "" before the scene has it.
std::string label(TestClient& c, const char* path) {
  auto* object = c.object(path);
  auto* text = object ? object->getComponent<engine::Text>() : nullptr;
  return text ? text->plain() : "";
}

// An autoplaying client whose milestones are kept.
struct Player {
  explicit Player(const testsupport::LocalServer& server, int games)
      : client(server.clientSettings()) {
    client.world()
        .createObject("Autoplayer", &client.world().persistentRoot())
        .addComponent<Autoplayer>(true, PlayEvents([this](const std::string& line) {
                                    events.push_back(json::parse(line));
                                  }),
                                  games);
    client.launch();
  }
  std::vector<json> of(const std::string& name) const {
    std::vector<json> found;
    for (auto& e : events)
      if (e.value("event", "") == name)
        found.push_back(e);
    return found;
  }
  TestClient client;
  std::vector<json> events;
};

// Runs both clients' frames in turn until `done`, or fails after `timeout`.
bool runBoth(Player& a, Player& b, const std::function<bool()>& done, std::chrono::seconds timeout,
             const char* what) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      ADD_FAILURE() << "timed out waiting for " << what;
      return false;
    }
    a.client.runFor(8ms);
    b.client.runFor(8ms);
  }
  return true;
}

TEST(Wallet, AfterAGameTheWinnerOpensItsBoxTheLoserScratchesAndTheBalancesAgree) {
  Quiet world;
  auto added = world.control(
      "games", {{"kind", 0}, {"in_seconds", 45}, {"bots", 0}, {"call_interval_ms", 150}});
  ASSERT_TRUE(added.is_object());
  // Both holders' gifts pay the same, so the test need not know who wins.
  world.control("wallet/prizes", {{"prizes", json::array({{{"coins", 30}}, {{"coins", 30}}})}});

  Player a(*world.server, 1), b(*world.server, 1);
  auto quit = [](Player& p) { return p.client.world().quitRequested(); };
  ASSERT_TRUE(runBoth(
      a, b, [&] { return quit(a) && quit(b); }, 180s, "both to play and leave"));

  for (auto* p : {&a, &b}) {
    ASSERT_EQ(p->of("result").size(), 1u);
    const bool won = p->of("result")[0].value("result", "") == "win";
    SCOPED_TRACE(won ? "the winner" : "the loser");
    const auto prizes = p->of(won ? "gift" : "scratch");
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].value("result", ""), "You earned 30 Coins.");
    EXPECT_EQ(p->of(won ? "scratch" : "gift").size(), 0u);
    // The coins the labels show are the server's; a guest's money is the server's alone.
    const auto server = world.account(emailOf(p->client));
    EXPECT_EQ(label(p->client, kCoins), std::to_string(server.value("coins", -1)));
    EXPECT_EQ(label(p->client, kMoney), "0");
    EXPECT_DOUBLE_EQ(server.value("money", -1.0), won ? 0.5 : 0.0);
    EXPECT_EQ(server.value("gifts_waiting", -1), 0);
    EXPECT_EQ(p->of("money").back().value("coins", ""), label(p->client, kCoins));
  }

  // The loser's card asked again pays nothing and changes nothing.
  auto& loser = a.of("result")[0].value("result", "") == "win" ? b : a;
  const auto before = world.account(emailOf(loser.client));
  auto& gifts = *loser.client.object("Gift")->getComponent<GiftBoxManager>();
  Gift again;
  again.scheduleid = added.value("scheduleid", 0);
  again.gamedate = added.value("gamedateutc", "");
  gifts.OpenCurrentGift(again);
  gifts.GetScratchItem();
  ASSERT_TRUE(loser.client.runUntil([&] { return gifts.cardAnswered(); }, 20s, "the answer"));
  EXPECT_EQ(gifts.ScratchItemValue->plain(), "Better luck next time !");
  EXPECT_EQ(world.account(emailOf(loser.client)).value("coins", -1), before.value("coins", -2));
}

// A player signed in with Facebook in the browser, given `money` by the server and back at the
// next start, signed in again silently with the account's money on the label.
struct SocialPlayer {
  SocialPlayer(const Quiet& world, testsupport::ScriptedBrowser& browser, double money)
      : folder(testsupport::makeTempFolder("lottamo-claim") / "data") {
    auto settings = world.server->clientSettings();
    settings.browser_command = browser.command();
    settings.sign_in_timeout_seconds = 60;
    browser.plays({{"login", "ann@example.test"}, {"name", "Ann Lee"}, {"gender", "female"}});
    {
      TestClient first(settings, folder);
      first.launch();
      EXPECT_TRUE(
          first.runUntil([&] { return first.isShown("GuestButton"); }, 20s, "the sign-in choice"));
      EXPECT_TRUE(first.tap("MainCanvas/LoginChoice/FacebookButton"));
      EXPECT_TRUE(first.runUntil([&] { return first.isShown("MainCanvas/SignInSuccess"); }, 30s,
                                 "the sign-in"));
      email = emailOf(first);
    }
    world.control("wallet/money", {{"email", email}, {"money", money}});
    client = std::make_unique<TestClient>(settings, folder);
    client->launch();
    EXPECT_TRUE(client->runUntil(
        [&] { return !label(*client, kMoney).empty() && label(*client, kMoney) != "0"; }, 30s,
        "the account's money"));
    EXPECT_EQ(Prefs::typeUser(*client->context().store), "FACEBOOK");
  }
  ~SocialPlayer() {
    client.reset();
    std::filesystem::remove_all(folder.parent_path());
  }
  TestClient& c() { return *client; }
  PrizeClaimManager& prizes() {
    return *c().object("MainCanvas")->getComponent<PrizeClaimManager>();
  }

  bool openCard() {
    EXPECT_TRUE(c().tap("MainCanvas/GameLobby/PrizeButton"));
    // The list is asked anew each time: the card that counts is the one after the loader.
    return c().runUntil(
        [&] {
          return !c().isShown(std::string(kPrizes) + "Prizes/Loader") &&
                 c().isShown(std::string(kMoneyCard) + "MoneyCardProps");
        },
        20s, "the money card");
  }
  void claim() {
    ASSERT_TRUE(c().tap(std::string(kMoneyCard) + "ClaimButton"));
    for (auto [field, value] : {std::pair{"Email", "ann@example.org"},
                                {"Phone", "+44 20 7946 0000"},
                                {"Country", "United Kingdom"}})
      c().object(std::string(kForm) + field)
          ->getComponent<engine::InputField>()
          ->setTextByUser(value);
    ASSERT_TRUE(c().tap(std::string(kForm) + "Send"));
    ASSERT_TRUE(c().runUntil([&] { return !prizes().claimInFlight(); }, 20s, "the claim's answer"));
  }
  std::string input(const char* field) {
    return c().object(std::string(kForm) + field)->getComponent<engine::InputField>()->text;
  }

  std::filesystem::path folder;
  std::string email;
  std::unique_ptr<TestClient> client;
};

TEST(Wallet, ASocialPlayerClaimsOnceAndTheServerHoldsToItsOwnBalanceAndThreshold) {
  Quiet world(true);
  testsupport::ScriptedBrowser browser(*world.server);
  SocialPlayer p(world, browser, 12.5);
  EXPECT_EQ(label(p.c(), kMoney), "12.5");
  ASSERT_TRUE(p.c().runUntil([&] { return p.c().context().vars.thresHoldvalue == 10; }, 20s,
                             "the threshold"));

  // A failure on the way keeps the form as it was.
  world.control("hostile/rest",
                {{"endpoint", "claimPrizeWithMoney"}, {"status", 500}, {"times", 1}});
  ASSERT_TRUE(p.openCard());
  p.claim();
  EXPECT_EQ(p.prizes().lastClaimResult(), "error");
  EXPECT_TRUE(p.c().isShown(std::string(kForm) + "ClaimFailed"));
  EXPECT_EQ(p.input("Email"), "ann@example.org");
  EXPECT_EQ(world.account(p.email).value("pending_claim", json()).is_null(), true);

  // Sent again, the claim takes the server's balance.
  ASSERT_TRUE(p.c().tap(std::string(kForm) + "Send"));
  ASSERT_TRUE(p.c().runUntil([&] { return !p.prizes().claimInFlight(); }, 20s, "the claim"));
  EXPECT_EQ(p.prizes().lastClaimResult(), "success");
  EXPECT_TRUE(p.c().isShown("MainCanvas/GameLobby/ClaimSent"));
  EXPECT_EQ(label(p.c(), kMoney), "0");
  auto account = world.account(p.email);
  EXPECT_DOUBLE_EQ(account.value("money", -1.0), 0);
  EXPECT_DOUBLE_EQ(account["pending_claim"].value("amount", 0.0), 12.5);
  EXPECT_EQ(account["pending_claim"].value("contactmail", ""), "ann@example.org");
  ASSERT_TRUE(p.c().tap("MainCanvas/GameLobby/ClaimSent/Ok"));

  // While it is under way the card says so and asks nothing.
  ASSERT_TRUE(p.openCard());
  EXPECT_TRUE(p.c().isShown(std::string(kMoneyCard) + "ClaimedButton"));
  ASSERT_TRUE(p.c().tap(std::string(kMoneyCard) + "ClaimedButton"));
  EXPECT_TRUE(p.c().isShown("MainCanvas/GameLobby/AlreadyClaimed"));
  ASSERT_TRUE(p.c().tap(std::string(kPrizes) + "Prizes/Close"));

  // Paid out, new money below the threshold is refused by the server even when the label says
  // more.
  world.control("wallet/claims", {{"email", p.email}, {"status", "paid"}});
  world.control("wallet/money", {{"email", p.email}, {"money", 3}});
  p.c().object(kMoney)->getComponent<engine::Text>()->text = "50";
  ASSERT_TRUE(p.openCard());
  p.claim();
  EXPECT_EQ(p.prizes().lastClaimResult(), "not claim");
  EXPECT_TRUE(p.c().isShown(std::string(kForm) + "ClaimFailed"));
  EXPECT_DOUBLE_EQ(world.account(p.email).value("money", -1.0), 3);
}

TEST(Wallet, TheDailyGiftPaysOnceADay) {
  Quiet world;
  auto folder = testsupport::makeTempFolder("lottamo-daily") / "data";
  std::string email;
  {
    TestClient c(world.server->clientSettings(), folder);
    c.launch();
    ASSERT_TRUE(c.signInAsGuest());
    email = emailOf(c);
    c.runFor(5s);
    EXPECT_FALSE(c.isShown("MainCanvas/GameLobby/DailyGift"));  // a new account had one today
  }
  world.control("wallet/daily", {{"email", email}, {"hours_ago", 25}});
  world.control("wallet/prizes", {{"prizes", json::array({{{"coins", 20}}})}});
  {
    TestClient c(world.server->clientSettings(), folder);
    c.launch();
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("MainCanvas/GameLobby/DailyGift"); }, 20s,
                           "the daily gift"));
    const int coins = std::stoi(label(c, kCoins));
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/DailyGift"));
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/GiftBoxPanel/Box"));
    ASSERT_TRUE(c.runUntil(
        [&] {
          return c.textOf("MainCanvas/GameLobby/GiftBoxPanel/Result") == "You earned 20 Coins.";
        },
        20s, "the day's prize"));
    EXPECT_FALSE(c.isShown("MainCanvas/GameLobby/DailyGift"));
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/GiftBoxPanel/Close"));
    c.runFor(2s);
    EXPECT_EQ(std::stoi(label(c, kCoins)), coins + 20);
    EXPECT_EQ(world.account(email).value("coins", -1), coins + 20);
  }
  {
    // The next start the server's time says today's gift is taken.
    TestClient c(world.server->clientSettings(), folder);
    c.launch();
    ASSERT_TRUE(c.runUntil([&] { return !label(c, kCoins).empty() && label(c, kCoins) != "0"; },
                           20s, "the lobby"));
    c.runFor(5s);
    EXPECT_FALSE(c.isShown("MainCanvas/GameLobby/DailyGift"));
  }
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace lottamo
