// Every REST answer a player's action waits for, answered as a hostile or broken server might
// (an error, a cut-off or foreign body, a bottomless nesting, megabytes, no answer, a trickle):
// each ends, within the request deadline, in a state the player can act on (the feature's
// notice or retry, the loader off, nothing paid), and once the fault is gone the same action
// goes through. How long each case took to settle is printed with the server's request count.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/wallet/GiftBoxManager.h"
#include "client/wallet/PrizeClaimManager.h"
#include "engine/ui/InputField.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/ScriptedBrowser.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testsupport::TestClient;
using Clock = std::chrono::steady_clock;

// Shorter than the app's 30 s so that the answers that never end fit in the test.
constexpr auto kDeadline = 3s;
// A case is over within the deadline and a few frames.
constexpr auto kSettle = kDeadline + 5s;

struct Fault {
  const char* what;
  const char* body;  // the hostile control body, without the endpoint and the times
  bool operator==(const Fault& other) const { return std::string_view(what) == other.what; }
};

const Fault kServerError{"a server error", R"("status":500,"body":"{")"};
const Fault kPage{"a page instead of JSON",
                  R"("content_type":"text/html","body":"<html>busy</html>")"};
const Fault kStall{"a stalled answer", R"("stall":true)"};
// A body of a thousand bytes at ten a second: only the overall deadline ends it.
const Fault kTrickle{"a trickling answer", R"("body":" ","repeat":1000,"trickle_ms":100)"};
const Fault kCut{"a cut connection", R"("cut":true)"};
const Fault kEveryFault[] = {
    kServerError,
    {"a truncated answer", R"("body":"{\"result\":\"succ")"},
    kPage,
    {"fifty thousand levels of nesting", R"("body":"[","repeat":50000)"},
    {"three megabytes", R"("body":"aaaaaaaaaa","repeat":300000)"},
    kStall,
    kTrickle,
    // Last: a request cut on a connection kept from before is sent again on another one, so
    // the action may go through at once.
    kCut,
};
// A refusal, a body that is not the feature's JSON, and no answer at all stand for the rest.
const Fault kThreeFaults[] = {kServerError, kPage, kStall};

constexpr const char* kNotice = "MainCanvas/SignInNotice";
constexpr const char* kRetry = "MainCanvas/SignInNotice/Card/RetryButton";
constexpr const char* kUserName = "MainCanvas/GameLobby/AccountBar/UserName";
constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";

// The server's hostile mode and the cases' outcomes.
class Hostile {
 public:
  explicit Hostile(const testsupport::LocalServer& server) : server_(server) {}
  ~Hostile() {
    for (const auto& line : settled_)
      std::printf("%s\n", line.c_str());
  }

  // The next `times` answers of `endpoint` are `fault` (two by default: a client or a library
  // that tries once more by itself meets it again).
  void set(const std::string& endpoint, const Fault& fault, int times = 2) {
    const auto answer = testsupport::postControl(
        server_.controlUrl() + "hostile/rest", R"({"endpoint":")" + endpoint + R"(","times":)" +
                                                   std::to_string(times) + "," + fault.body + "}");
    ASSERT_NE(answer.find(endpoint), std::string::npos) << answer;
    start_ = Clock::now();
  }
  // The seconds since the fault was set, and how many requests `endpoint` had, for the report.
  void settled(const std::string& endpoint, const Fault& fault) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const int requests = count(endpoint);
    EXPECT_GE(requests, 1) << "the action asked the server";
    char line[200];
    std::snprintf(line, sizeof line, "settled: %-22s %-34s %5.1f s  %d request(s)",
                  endpoint.c_str(), fault.what, seconds, requests);
    settled_.emplace_back(line);
  }
  int count(const std::string& endpoint) const {
    auto counts = json::parse(testsupport::getControl(server_.controlUrl() + "hostile/counts"),
                              nullptr, false);
    return counts.is_object() ? counts["rest"].value(endpoint, 0) : -1;
  }
  void clear() { testsupport::postControl(server_.controlUrl() + "hostile/clear", "{}"); }

 private:
  const testsupport::LocalServer& server_;
  Clock::time_point start_ = Clock::now();
  std::vector<std::string> settled_;
};

bool noLoader(TestClient& c) {
  return !c.isShown("Loading") && !c.isShown("TicketLoading") && !c.isShown("GamePageLoading");
}

bool inLobby(TestClient& c, const std::string& name) {
  return c.isShown("GameLobby") && !c.isShown(kNotice) && noLoader(c) &&
         c.textOf(kUserName) == name;
}

// The peak resident memory of this process, in megabytes.
long peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6)) / 1024;
  return -1;
}

// The notice with its retry, over no lobby and no loader; a cut connection may instead be sent
// again by itself and sign in. False when the player is in the lobby.
bool expectSignInNotice(TestClient& c, Hostile& hostile, const std::string& endpoint,
                        const Fault& fault) {
  const bool ended =
      c.runUntil([&] { return c.isShown(kNotice) || inLobby(c, c.textOf(kUserName)); }, kSettle,
                 "the sign-in notice");
  hostile.settled(endpoint, fault);
  if (ended && !c.isShown(kNotice)) {
    EXPECT_TRUE(fault == kCut) << "signed in through a faulty answer";
    return false;
  }
  EXPECT_TRUE(c.isShown(kRetry));
  EXPECT_TRUE(noLoader(c));
  EXPECT_FALSE(c.isShown("GameLobby"));
  return ended;
}

// Each sign-in step in turn (a new guest's registration, the sign-in again of a returning guest
// whose session has run out, and the account of a returning guest whose session holds) meets
// every fault, one after the other through the notice's retry; cleared, the retry signs in.
TEST(HostileRest, SignInAnswersEndInTheRetryNoticeAndTheRetrySignsIn) {
  testsupport::LocalServer server("fast", {"--bots", "0"});
  Hostile hostile(server);
  const auto folder = testsupport::makeTempFolder("lottamo-hostile") / "data";
  std::string name;
  for (const std::string endpoint : {"register", "login", "userDetailsImproved"}) {
    SCOPED_TRACE(endpoint);
    TestClient c(server.clientSettings(), folder, kDeadline);
    auto& ctx = c.context();
    // A session that has run out is made anew by the account's identifier; one that holds is
    // used as it is.
    if (endpoint != "register")
      Prefs::setExpiryTime(*ctx.store, localNow(*ctx.clock) + (endpoint == "login" ? -24h : 24h));
    if (endpoint == "register") {
      c.launch();
      ASSERT_TRUE(c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the sign-in choice"));
    }
    bool first = true;
    bool noticeUp = true;
    for (const auto& fault : kEveryFault) {
      SCOPED_TRACE(fault.what);
      hostile.set(endpoint, fault);
      // The first ask is the guest's tap or the start itself; then the notice's retry asks.
      if (!first) {
        ASSERT_TRUE(c.tap(kRetry));
      } else if (endpoint == "register") {
        ASSERT_TRUE(c.tap("GuestButton"));
      } else {
        c.launch();
      }
      first = false;
      noticeUp = expectSignInNotice(c, hostile, endpoint, fault);
      if (endpoint == "register") {
        EXPECT_EQ(Prefs::read(*ctx.store, Prefs::kAccessToken).empty(), noticeUp);
      }
      hostile.clear();
    }
    if (noticeUp) {
      ASSERT_TRUE(c.tap(kRetry));
    }
    if (endpoint == "register") {
      ASSERT_TRUE(c.runUntil([&] { return c.textOf(kUserName).rfind("Guest", 0) == 0; }, 20s,
                             "the new guest's name"));
      name = c.textOf(kUserName);
    }
    ASSERT_TRUE(c.runUntil([&] { return inLobby(c, name); }, 20s, "the player's lobby"));
    ASSERT_TRUE(c.runUntil(
        [&] { return c.isShown("MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0"); }, 20s,
        "the day's games"));
  }
  EXPECT_LT(peakMegabytes(), 200);
  std::filesystem::remove_all(folder.parent_path());
}

// A player's action in the lobby that asks one endpoint: what the player does, what the player
// must see once the faulty answer is over (or, for a page that asks again by itself, while it
// is), and what shows that the same action went through once the fault is gone.
struct Row {
  std::string endpoint;
  std::function<void()> act;
  std::function<bool()> failed;
  std::function<void()> checkFailed;
  std::function<bool()> succeeded;
  std::function<void()> close;
};

int serverCoins(const testsupport::LocalServer& server, const std::string& email) {
  auto holdings = json::parse(
      testsupport::getControl(server.controlUrl() + "holdings?email=" + email), nullptr, false);
  return holdings.is_object() ? holdings.value("coins", -1) : -1;
}

// A returning guest whose daily gift is due, in the lobby while the version check gets no
// answer, meets three faults in each of the ticket page, the profile editor, the feedback form,
// the scratch-card list and the daily gift box, and then a theme's package does; the coins stay
// as they were until the gift is opened.
TEST(HostileRest, LobbyAnswersEndInTheFeaturesNoticeAndTheSameActionThenSucceeds) {
  // Only the game the test adds, so that its tile shows however far away it is.
  const auto folder = testsupport::makeTempFolder("lottamo-hostile") / "data";
  const auto settings = folder.parent_path() / "server.json";
  std::ofstream(settings)
      << R"({"bots_per_game":0,"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server("fast", {"--settings", settings.string(), "--bots", "0"});
  Hostile hostile(server);
  std::string email;
  {
    TestClient first(server.clientSettings(), folder, kDeadline);
    first.launch();
    ASSERT_TRUE(first.signInAsGuest());
    email = Prefs::useremail(*first.context().store);
  }
  server.control("wallet/daily", json{{"email", email}, {"hours_ago", 25}}.dump());
  server.control("wallet/prizes", json{{"prizes", json::array({{{"coins", 20}}})}}.dump());

  TestClient c(server.clientSettings(), folder, kDeadline);
  hostile.set("VersionCheck", kStall);
  c.launch();
  const std::string name = Prefs::read(*c.context().store, Prefs::kName);
  ASSERT_TRUE(c.runUntil(
      [&] {
        return inLobby(c, c.textOf(kUserName)) && c.isShown("MainCanvas/GameLobby/DailyGift");
      },
      kSettle, "the lobby, not held by the version check"));
  hostile.settled("VersionCheck", kStall);
  ASSERT_TRUE(c.runUntil([&] { return hostile.count("VersionCheck") >= 3; }, 2 * kSettle,
                         "the version check asking again"));
  hostile.clear();
  const std::string coins = c.textOf(kCoins);
  const int heldCoins = serverCoins(server, email);
  ASSERT_EQ(coins, std::to_string(heldCoins));

  const auto game = json::parse(server.control("games", R"({"kind":0,"in_seconds":900,"bots":0})"));
  const std::string id = std::to_string(game.at("scheduleid").get<int>());
  std::string tile;
  ASSERT_TRUE(
      c.runUntil([&] { return !(tile = c.classicTileOf(id)).empty(); }, 20s, "the game's tile"));

  const std::string page = "MainCanvas/TicketPage";
  const std::string editor = "MainCanvas/ProfileEditor";
  const std::string list = "MainCanvas/GameLobby/GiftList";
  const std::string box = "MainCanvas/GameLobby/GiftBoxPanel";
  const std::string feedback = "MainCanvas/FeedbackPanel";
  auto input = [&](const std::string& path) -> engine::InputField& {
    return *c.object(path)->getComponent<engine::InputField>();
  };
  auto nameInput = [&] {
    return c.object(editor + "/NameInput")->getComponent<engine::InputField>();
  };
  const Row rows[] = {
      // The page asks again by itself: its loader turns and its close button waits meanwhile.
      {"getTickets", [&] { ASSERT_TRUE(c.tap(tile)); },
       [&] { return hostile.count("getTickets") >= 2 && c.isShown(page); },
       [&] { EXPECT_TRUE(c.isShown(page + "/CloseButton")); },
       [&] {
         auto* card = c.object(page + "/Cards/TicketCard3");
         return c.isShown(page) && card && card->activeInHierarchy() && noLoader(c);
       },
       [&] { ASSERT_TRUE(c.tap(page + "/CloseButton")); }},
      {"updateGenderandDisp",
       [&] {
         if (!c.isShown(editor)) {
           ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
           ASSERT_TRUE(c.tap("MainCanvas/SideMenu/Scroll/Content/EditProfile"));
         }
         nameInput()->text = "Ann Lee";
         ASSERT_TRUE(c.tap(editor + "/Save"));
       },
       [&] { return noLoader(c) && c.isShown(editor + "/SaveFailed"); },
       [&] {
         EXPECT_TRUE(c.isShown(editor + "/Save"));
         EXPECT_EQ(nameInput()->text, "Ann Lee");
         EXPECT_EQ(Prefs::read(*c.context().store, Prefs::kName), name);
         EXPECT_FALSE(c.isShown("MainCanvas/ProfileUpdated"));
       },
       [&] {
         return c.isShown("MainCanvas/ProfileUpdated") && !c.isShown(editor) &&
                Prefs::read(*c.context().store, Prefs::kName) == "Ann Lee";
       },
       [] {}},
      {"addFeedback",
       [&] {
         if (!c.isShown(feedback)) {
           ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
           ASSERT_TRUE(c.tap("MainCanvas/SideMenu/Scroll/Content/ContactUs"));
         }
         input(feedback + "/Card/Email").setTextByUser("ann@example.org");
         input(feedback + "/Card/Subject").setTextByUser("Tickets");
         input(feedback + "/Card/Description").setTextByUser("Where are my tickets?");
         ASSERT_TRUE(c.tap(feedback + "/Card/Send"));
       },
       [&] { return noLoader(c) && c.isShown(feedback + "/Card/Failed"); },
       [&] {
         EXPECT_EQ(input(feedback + "/Card/Description").text, "Where are my tickets?");
         EXPECT_FALSE(c.isShown("MainCanvas/FeedbackThanks"));
       },
       [&] { return c.isShown("MainCanvas/FeedbackThanks") && !c.isShown(feedback); },
       [&] {
         if (c.isShown("MainCanvas/FeedbackThanks")) {
           ASSERT_TRUE(c.tap("MainCanvas/FeedbackThanks/Card/OkButton"));
         }
       }},
      {"retrieveGiftsOfUser", [&] { ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Gifts")); },
       [&] { return c.textOf(list + "/LoadingText") == GiftBoxManager::kListFailed; },
       [&] { EXPECT_TRUE(c.isShown(list + "/Close")); },
       [&] { return c.textOf(list + "/LoadingText") == GiftBoxManager::kNoCards; },
       [&] { ASSERT_TRUE(c.tap(list + "/Close")); }},
      // Opened once only: the failed tries leave the box to be tapped again, and no coins.
      {"dailyGifts",
       [&] {
         if (!c.isShown(box)) {
           ASSERT_TRUE(c.tap("MainCanvas/GameLobby/DailyGift"));
         }
         ASSERT_TRUE(c.tap(box + "/Box"));
       },
       [&] { return c.textOf(box + "/Result") == GiftBoxManager::kBoxFailed; },
       [&] {
         EXPECT_TRUE(c.isShown(box + "/Close"));
         EXPECT_TRUE(c.isShown("MainCanvas/GameLobby/DailyGift"));
         EXPECT_EQ(c.textOf(kCoins), coins);
         EXPECT_EQ(serverCoins(server, email), heldCoins);
       },
       [&] { return c.textOf(box + "/Result") == "You earned 20 Coins."; },
       [&] { ASSERT_TRUE(c.tap(box + "/Close")); }},
  };
  for (const auto& row : rows) {
    for (const auto& fault : kThreeFaults) {
      SCOPED_TRACE(row.endpoint + ", " + fault.what);
      hostile.set(row.endpoint, fault);
      row.act();
      ASSERT_TRUE(c.runUntil(row.failed, 2 * kSettle, "the failure shown"));
      EXPECT_FALSE(c.isShown("GamePage"));
      EXPECT_TRUE(c.isShown("GameLobby"));
      row.checkFailed();
      // The ticket page's third ask gets the tickets.
      if (row.endpoint == "getTickets") {
        ASSERT_TRUE(c.runUntil(row.succeeded, 2 * kSettle, "the tickets"));
      }
      hostile.settled(row.endpoint, fault);
      row.close();
      EXPECT_TRUE(noLoader(c));
      hostile.clear();
    }
    if (row.endpoint != "getTickets") {
      row.act();
      ASSERT_TRUE(c.runUntil(row.succeeded, 20s, "the action going through"));
      row.close();
    }
  }
  ASSERT_TRUE(c.runUntil([&] { return c.textOf(kCoins) == std::to_string(std::stoi(coins) + 20); },
                         20s, "the daily gift's coins"));
  EXPECT_EQ(serverCoins(server, email), heldCoins + 20);
  EXPECT_EQ(c.textOf("MainCanvas/SideMenu/PlayerName"), "Ann");

  // A theme switched over the live channel whose package fails once: the lobby keeps its art and
  // stays in use; the package of the client's next try (after an unreadable one, of the next
  // switch) reskins it.
  const std::string package = "themes/themeid.xmas.zip";
  auto& background = *c.object("MainCanvas/GameLobby")->getComponent<engine::Image>();
  for (const auto& fault : kThreeFaults) {
    SCOPED_TRACE(package + ", " + fault.what);
    ASSERT_FALSE(background.picture);
    hostile.set(package, fault, 1);
    server.control("theme", R"({"theme_id":"themeid.xmas"})");
    ASSERT_TRUE(
        c.runUntil([&] { return hostile.count(package) >= 1; }, kSettle, "the package asked"));
    EXPECT_FALSE(background.picture);
    EXPECT_TRUE(inLobby(c, c.textOf(kUserName)));
    if (fault == kPage) {
      c.runFor(1s);
      EXPECT_FALSE(background.picture) << "an unreadable package changes nothing";
      server.control("theme", R"({"theme_id":"themeid.xmas"})");
    }
    ASSERT_TRUE(c.runUntil([&] { return background.picture && c.isShown("Sanata"); }, 2 * kSettle,
                           "the theme"));
    hostile.settled(package, fault);
    hostile.clear();
    server.control("theme", R"({"theme_id":"themeid.default"})");
    ASSERT_TRUE(c.runUntil([&] { return !background.picture; }, 20s, "the built-in art again"));
  }
  EXPECT_LT(peakMegabytes(), 200);
  std::filesystem::remove_all(folder.parent_path());
}

// A player with a winning card whose claim meets three faults in turn: each time the loader
// comes off and the page says the request failed, with the BINGO button there to claim again;
// nothing is paid until the claim that goes through wins the game.
TEST(HostileRest, AClaimWithoutAnAnswerLeavesTheCardToBeClaimedAgain) {
  const auto folder = testsupport::makeTempFolder("lottamo-hostile") / "data";
  const auto settings = folder.parent_path() / "server.json";
  std::ofstream(settings)
      << R"({"bots_per_game":0,"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server("fast", {"--settings", settings.string(), "--bots", "0"});
  Hostile hostile(server);
  TestClient c(server.clientSettings(), folder, kDeadline);
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  const std::string email = Prefs::useremail(*c.context().store);

  // Far enough away for the purchase on a busy machine: the page closes ten seconds before.
  const auto game = json::parse(server.control(
      "games", R"({"kind":0,"in_seconds":24,"bots":0,"call_interval_ms":500,"pattern":0})"));
  const std::string id = std::to_string(game.at("scheduleid").get<int>());
  ASSERT_TRUE(c.buyFirstTicketOf(id));
  const int paid = serverCoins(server, email);

  // Every called number of the card is daubed as it comes, until the card wins.
  const std::string cells = "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell";
  ASSERT_TRUE(c.runUntil(
      [&] {
        for (int p = 0; p < 25; ++p)
          if (p != 12 && c.isShown(cells + std::to_string(p)))
            c.tap(cells + std::to_string(p));
        return c.isShown("BingoButton0");
      },
      60s, "a winning card"));
  for (const auto& fault : kThreeFaults) {
    SCOPED_TRACE(fault.what);
    hostile.set("bingoV5", fault);
    ASSERT_TRUE(c.tap("BingoButton0"));
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("ClaimToaster") && noLoader(c); }, kSettle,
                           "the failed claim told"));
    hostile.settled("bingoV5", fault);
    EXPECT_EQ(c.textOf("MainCanvas/GamePage/ClaimToaster/Text"), "Request failed");
    EXPECT_TRUE(c.isShown("BingoButton0"));
    EXPECT_TRUE(c.isShown("GamePage"));
    EXPECT_FALSE(c.isShown("GameOverPanel"));
    EXPECT_EQ(serverCoins(server, email), paid);
    hostile.clear();
    ASSERT_TRUE(c.tap("MainCanvas/GamePage/ClaimToaster/Close"));
  }
  ASSERT_TRUE(c.tap("BingoButton0"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("WinPanel"); }, 20s, "the win"));
  EXPECT_GT(serverCoins(server, email), paid);
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
  ASSERT_TRUE(c.runUntil(
      [&] {
        return c.isShown("GameLobby") &&
               c.textOf(kCoins) == std::to_string(serverCoins(server, email));
      },
      20s, "the winnings in the lobby"));
  std::filesystem::remove_all(folder.parent_path());
}

// A player signing in with Facebook in the browser, whose account check meets three faults in
// turn: each time the sign-in choice is back with a notice, no loader and no session kept, and
// the same tap signs in once the fault is gone; signed in, the prize list meets three faults and
// says it could not be loaded each time, then lists the account's prizes.
TEST(HostileRest, AFacebookSignInThePrizeListAndAMoneyClaimEndInAStateToTryAgain) {
  const auto folder = testsupport::makeTempFolder("lottamo-hostile") / "data";
  const auto serverSettings = folder.parent_path() / "server.json";
  std::ofstream(serverSettings)
      << R"({"bots_per_game":0,"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server(
      "fast", {"--settings", serverSettings.string(), "--bots", "0", "--identity-standins"});
  Hostile hostile(server);
  testsupport::ScriptedBrowser browser(server);
  auto settings = server.clientSettings();
  settings.browser_command = browser.command();
  settings.sign_in_timeout_seconds = 60;
  const std::string prizes = "MainCanvas/GameLobby/PrizePanel/Prizes/";
  std::string email;
  {
    TestClient c(settings, folder, kDeadline);
    c.launch();
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the sign-in choice"));
    const json person = {{"login", "ann@example.test"}, {"name", "Ann Lee"}, {"gender", "female"}};
    for (const auto& fault : kThreeFaults) {
      SCOPED_TRACE(std::string("fbcheck, ") + fault.what);
      browser.plays(person);
      hostile.set("fbcheck", fault);
      ASSERT_TRUE(c.tap("MainCanvas/LoginChoice/FacebookButton"));
      ASSERT_TRUE(c.runUntil(
          [&] {
            return hostile.count("fbcheck") >= 1 && !c.isShown("FacebookLoading") && noLoader(c);
          },
          30s, "the account check's end"));
      hostile.settled("fbcheck", fault);
      EXPECT_TRUE(c.isShown("MainCanvas/LoginChoice/FacebookButton"));
      EXPECT_TRUE(c.isShown("FacebookSignInFailed"));
      EXPECT_FALSE(c.isShown("MainCanvas/SignInSuccess"));
      EXPECT_TRUE(Prefs::typeUser(*c.context().store).empty());
      hostile.clear();
    }
    browser.plays(person);
    ASSERT_TRUE(c.tap("MainCanvas/LoginChoice/FacebookButton"));
    ASSERT_TRUE(
        c.runUntil([&] { return c.isShown("MainCanvas/SignInSuccess"); }, 30s, "the sign-in"));
    EXPECT_EQ(Prefs::typeUser(*c.context().store), "FACEBOOK");
    ASSERT_TRUE(c.tap("MainCanvas/SignInSuccess/Card/OkButton"));

    for (const auto& fault : kThreeFaults) {
      SCOPED_TRACE(std::string("getWinGamesWithMoney, ") + fault.what);
      hostile.set("getWinGamesWithMoney", fault);
      ASSERT_TRUE(c.tap("MainCanvas/GameLobby/PrizeButton"));
      ASSERT_TRUE(c.runUntil(
          [&] {
            return !c.isShown(prizes + "Loader") &&
                   c.textOf(prizes + "NoPrize/Text") == PrizeClaimManager::kListFailed;
          },
          kSettle, "the list's failure told"));
      hostile.settled("getWinGamesWithMoney", fault);
      EXPECT_TRUE(noLoader(c));
      hostile.clear();
      ASSERT_TRUE(c.tap(prizes + "Close"));
    }
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/PrizeButton"));
    ASSERT_TRUE(c.runUntil(
        [&] {
          return !c.isShown(prizes + "Loader") &&
                 (c.isShown(prizes + "List/Content/MoneyCard") ||
                  c.textOf(prizes + "NoPrize/Text") == PrizeClaimManager::kNoPrize);
        },
        20s, "the prize list"));
    email = Prefs::useremail(*c.context().store);
  }

  // With money above the threshold, at the next start: its claim meets three faults, each
  // leaving the form as it was and the money where it was, and then goes through once.
  server.control("wallet/money", json{{"email", email}, {"money", 12.5}}.dump());
  auto account = [&] {
    return json::parse(
        testsupport::getControl(server.controlUrl() + "wallet/account?email=" + email), nullptr,
        false);
  };
  TestClient c(settings, folder, kDeadline);
  c.launch();
  const std::string money = "MainCanvas/GameLobby/AccountBar/Money";
  ASSERT_TRUE(
      c.runUntil([&] { return c.textOf(money) == "12.5" && c.context().vars.thresHoldvalue == 10; },
                 30s, "the account's money"));
  const std::string form = "MainCanvas/GameLobby/PrizePanel/ContactForm/";
  auto& prizeClaims = *c.object("MainCanvas")->getComponent<PrizeClaimManager>();
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/PrizeButton"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(prizes + "List/Content/MoneyCard/ClaimButton"); },
                         20s, "the money card"));
  ASSERT_TRUE(c.tap(prizes + "List/Content/MoneyCard/ClaimButton"));
  for (auto [field, value] : {std::pair{"Email", "ann@example.org"},
                              {"Phone", "+44 20 7946 0000"},
                              {"Country", "United Kingdom"}})
    c.object(form + field)->getComponent<engine::InputField>()->setTextByUser(value);
  for (const auto& fault : kThreeFaults) {
    SCOPED_TRACE(std::string("claimPrizeWithMoney, ") + fault.what);
    hostile.set("claimPrizeWithMoney", fault);
    ASSERT_TRUE(c.tap(form + "Send"));
    ASSERT_TRUE(c.runUntil([&] { return !prizeClaims.claimInFlight(); }, kSettle, "the claim"));
    hostile.settled("claimPrizeWithMoney", fault);
    EXPECT_TRUE(c.isShown(form + "ClaimFailed"));
    EXPECT_TRUE(noLoader(c));
    EXPECT_EQ(c.object(form + "Email")->getComponent<engine::InputField>()->text,
              "ann@example.org");
    EXPECT_EQ(c.textOf(money), "12.5");
    EXPECT_DOUBLE_EQ(account().value("money", -1.0), 12.5);
    EXPECT_TRUE(account().value("pending_claim", json()).is_null());
    hostile.clear();
  }
  // The server takes the claim and its answer is lost: the form says it failed, and sent again
  // the server says it is claimed already; the money shown is the server's.
  hostile.set("claimPrizeWithMoney", {"a lost answer", R"("hold_ms":6000)"});
  ASSERT_TRUE(c.tap(form + "Send"));
  ASSERT_TRUE(c.runUntil([&] { return !prizeClaims.claimInFlight(); }, kSettle, "the claim"));
  EXPECT_TRUE(c.isShown(form + "ClaimFailed"));
  EXPECT_DOUBLE_EQ(account()["pending_claim"].value("amount", 0.0), 12.5);
  hostile.clear();
  ASSERT_TRUE(c.tap(form + "Send"));
  ASSERT_TRUE(c.runUntil([&] { return !prizeClaims.claimInFlight(); }, kSettle, "the claim"));
  EXPECT_EQ(prizeClaims.lastClaimResult(), "Already claimed");
  ASSERT_TRUE(c.runUntil([&] { return c.textOf(money) == "0"; }, kSettle, "the server's money"));
  EXPECT_DOUBLE_EQ(account().value("money", -1.0), 0);
  EXPECT_DOUBLE_EQ(account()["pending_claim"].value("amount", 0.0), 12.5);
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace lottamo
