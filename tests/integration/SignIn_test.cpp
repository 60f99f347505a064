// Facebook and Google sign-in end to end: real clients in the production scene against the local
// server with its stand-in providers, the scripted browser in place of xdg-open filling in the
// providers' pages as a person does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "client/autoplay/Autoplayer.h"
#include "client/net/WebService.h"
#include "client/records/Prefs.h"
#include "client/tickets/TicketPurchaseController.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/ScriptedBrowser.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testsupport::TestClient;

const json kAva = {{"login", "ava@example.test"}, {"name", "Ava Stone"}, {"gender", "male"}};
// Bea has no gender in her record, and the tests use her with Google, where the client asks for
// one; Ava's "male" comes back from the account as 1.
const json kBea = {{"login", "bea@example.test"}, {"name", "Bea Moss"}};

constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kName = "MainCanvas/GameLobby/AccountBar/UserName";
constexpr const char* kMenuPicture = "MainCanvas/SideMenu/ProfilePicture";

// The server's settings for these tests: only the games a test adds start while it runs, so a
// player who picks the next game plays the one the test made.
std::filesystem::path onlyAddedGames() {
  // The file gets a temp folder to itself, so whoever removes the file's parent path leaves
  // nothing behind.
  const auto file = testsupport::makeTempFolder("lottamo-signin-server") / "server.json";
  std::ofstream(file)
      << R"({"bots_per_game":0,"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
  return file;
}

struct SignInEndToEnd : ::testing::Test {
  // The order of these members matters: the server's options need the settings path, and the
  // browser writes its first plan from the running server's client settings. Destruction goes the
  // other way, so the browser never outlives the server it refers to.
  const std::filesystem::path serverSettings = onlyAddedGames();
  testsupport::LocalServer server{
      "fast", {"--settings", serverSettings.string(), "--bots", "0", "--identity-standins"}};
  ~SignInEndToEnd() override { std::filesystem::remove_all(serverSettings.parent_path()); }
  testsupport::ScriptedBrowser browser{server};

  BuildSettings settings() {
    auto s = server.clientSettings();
    s.browser_command = browser.command();
    // Longer than the 30 s the helpers below wait for a panel, so a stuck sign-in shows up as the
    // helper's named failure first.
    s.sign_in_timeout_seconds = 60;
    return s;
  }
  static std::string typeUser(TestClient& c) { return Prefs::typeUser(*c.context().store); }
  static std::string token(TestClient& c) { return Prefs::accessToken(*c.context().store); }
  static std::string readLog(TestClient& c) {
    std::ifstream in(c.dataFolder() / engine::Log::kFileName);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // One REST answer through the client's own REST component (its stored token included).
  template <typename Send>
  std::string rest(TestClient& c, Send send) {
    // `send` gets the component and a callback and returns the coroutine to run. runUntil keeps
    // the client going until the callback has filled `answer`; after 20 s without one the test is
    // marked failed and the caller gets "".
    auto& web = *c.object("WebServices")->getComponent<WebService>();
    std::optional<std::string> answer;
    web.StartCoroutine(send(web, [&](const std::string& r) { answer = r; }));
    EXPECT_TRUE(c.runUntil([&] { return answer.has_value(); }, 20s, "the REST answer"));
    return answer.value_or("");
  }
  json account(TestClient& c) {
    // Parsed without exceptions: a reply that is not JSON becomes a discarded value, so the
    // failure shows in the checks that use it.
    return json::parse(
        rest(c, [](WebService& w,
                   WebAction a) { return w.executeWebserviceUserDetails("", std::move(a)); }),
        nullptr, false);
  }
  json serverState() {
    return json::parse(testsupport::getControl(server.controlUrl() + "state"), nullptr, false);
  }

  // The window a guest gets on a real-prize game, then the provider's button in it.
  void signInFromMustSignIn(TestClient& c, const std::string& provider) {
    // Asks the controller directly, so no real-prize game has to be on offer for the window to
    // open.
    c.object("TicketController")
        ->getComponent<TicketPurchaseController>()
        ->signInForRealGames(false);
    // `provider` becomes part of the button's path and so is capitalised, "Google" or "Facebook",
    // while plays() takes the lower-case names.
    ASSERT_TRUE(c.tap("MainCanvas/MustSignIn/Card/" + provider + "Button"));
  }
  // Waits for the panel and also closes it, so the lobby is free for what follows. It returns a
  // bool because the ASSERT macros work only in void functions; the tests assert the result.
  bool succeeded(TestClient& c) {
    if (!c.runUntil([&] { return c.isShown("MainCanvas/SignInSuccess"); }, 30s,
                    "the success panel"))
      return false;
    return c.tap("MainCanvas/SignInSuccess/Card/OkButton");
  }
  // The player chooses a gender when Google asks.
  bool choosesGender(TestClient& c, const char* button) {
    if (!c.runUntil([&] { return c.isShown("MainCanvas/GenderQuestion"); }, 30s,
                    "the gender question"))
      return false;
    return c.tap(std::string("MainCanvas/GenderQuestion/Card/") + button);
  }
  // `window` is the panel's name, such as "GoogleLinking". Linking is asked about when a guest
  // signs in, so the tests that start from the sign-in choice do not call this.
  bool confirmsLinking(TestClient& c, const std::string& window) {
    if (!c.runUntil([&] { return c.isShown("MainCanvas/" + window); }, 30s, "the linking question"))
      return false;
    return c.tap("MainCanvas/" + window + "/Card/YesButton");
  }
};

TEST_F(SignInEndToEnd, ANewFacebookPlayerSignsInInTheBrowserAndGetsTheBonus) {
  browser.plays(kAva);
  TestClient c(settings());
  c.launch();
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the sign-in choice"));
  ASSERT_TRUE(c.tap("MainCanvas/LoginChoice/FacebookButton"));
  ASSERT_TRUE(succeeded(c));
  EXPECT_EQ(typeUser(c), "FACEBOOK");
  EXPECT_EQ(c.textOf(kName), "Ava");
  EXPECT_EQ(c.textOf(kCoins), "1000") << "a new player's coins and the bonus";
  const auto seen = browser.reports();
  // Exactly one visit: a second would mean the client opened the browser again for the same
  // sign-in.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0]["app_page"].get<std::string>().find("You are signed in with Facebook."),
            std::string::npos);
  const json mine = account(c);
  EXPECT_EQ(mine["name"], "Ava Stone");
  EXPECT_EQ(mine["gender"], 1);
  EXPECT_EQ(mine["coins"], 1000);
  EXPECT_TRUE(c.runUntil([&] { return !c.context().socket_id.empty(); }, 20s, "the live channel"));
  EXPECT_NE(c.context().liveChannelUrl.find("accesstoken=" + token(c)), std::string::npos);
  // The Graph API gave the picture's address, and its picture endpoint the picture on the menu;
  // the stand-in refuses a token in an address, so both went with the token in the header.
  EXPECT_TRUE(c.runUntil([&] { return !Prefs::proPicUrl(*c.context().store).empty(); }, 20s,
                         "the picture's address"));
  EXPECT_NE(Prefs::proPicUrl(*c.context().store).find("/images/profiles/"), std::string::npos);
  auto& picture = *c.object(kMenuPicture)->getComponent<engine::Image>();
  // The address and the picture arrive separately, so each has its own wait; the pointer stays
  // null until the picture is loaded.
  ASSERT_TRUE(c.runUntil([&] { return picture.picture != nullptr; }, 20s, "the picture"));
  EXPECT_GT(picture.picture->width, 0);
  EXPECT_FALSE(c.object("MainCanvas/SideMenu/Avatar")->activeSelf()) << "the picture is not hidden";
  // No token of the provider's, nor the game's, is in the log.
  const auto& store = *c.context().store;
  const auto user = c.context().facebook->currentUser();
  ASSERT_TRUE(user);
  const std::string log = readLog(c);
  // An empty log would let every search below pass without proving anything.
  ASSERT_FALSE(log.empty());
  for (const std::string secret :
       {store.getString("identity.facebook.access_token"), user->idToken, token(c)}) {
    // An empty string is found at the start of any text, and a very short one could match by
    // chance, so the search counts only for a token of real length. The failure text shows just
    // the first eight characters, which keeps the whole token out of the test's output.
    ASSERT_GE(secret.size(), 16u);
    EXPECT_EQ(log.find(secret), std::string::npos) << secret.substr(0, 8) << "... in the log";
  }
}

TEST_F(SignInEndToEnd, AGuestWhoBoughtTicketsLinksToGoogleAndKeepsCoinsAndTickets) {
  TestClient c(settings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  // Two minutes ahead leaves time to buy and link before the game starts.
  const auto game = json::parse(server.control("games", R"({"kind":0,"in_seconds":120})"));
  const std::string schid = std::to_string(game["scheduleid"].get<int>());
  const std::string date = game["gamedateutc"];
  const json dealt = json::parse(rest(c, [&](WebService& w, WebAction a) {
    return w.executeWebservice(w.services().GET_TICKETS, schid, date, std::move(a));
  }));
  json body{{"tickets", json::array()}, {"schid", game["scheduleid"]},
            {"gamedate", date},         {"campaignid", 0},
            {"_method", "PUT"},         {"ticketsPurchased", 0}};
  // The first two tickets dealt go back with the values they came with, under the purchase
  // request's own names: `ticket` becomes `ticketno`, `time` becomes `createdtime` and `hash`
  // becomes `secret`.
  for (int i = 0; i < 2; ++i)
    body["tickets"].push_back({{"ticketno", dealt[i]["ticket"]},
                               {"randomno", dealt[i]["randomno"]},
                               {"createdtime", dealt[i]["time"]},
                               {"secret", dealt[i]["hash"]}});
  const json bought = json::parse(rest(c, [&](WebService& w, WebAction a) {
    return w.executeWebservice(w.services().PURCHASETICKET, body.dump(), std::move(a));
  }));
  ASSERT_EQ(bought["result"], "success");
  // Read after the purchase, so the price of the two tickets is already off. The balance after
  // linking is then this number plus the 500 bonus, with no ticket price in the sum.
  const int guestCoins = account(c)["coins"];
  const std::string guestToken = token(c);

  browser.plays(kBea, "consent", "google");
  signInFromMustSignIn(c, "Google");
  ASSERT_TRUE(confirmsLinking(c, "GoogleLinking"));
  ASSERT_TRUE(choosesGender(c, "FemaleButton"));
  ASSERT_TRUE(succeeded(c));
  EXPECT_EQ(typeUser(c), "GOOGLE");
  EXPECT_NE(token(c), guestToken);
  EXPECT_EQ(c.textOf(kCoins), std::to_string(guestCoins + 500));
  const json tickets = json::parse(rest(c, [&](WebService& w, WebAction a) {
    return w.executeWebservice(w.services().GET_TICKETS, schid, date, std::move(a));
  }));
  // The tickets are fetched again with the new account's token, and `myticket` is added up over
  // the whole list, a missing one counting as 0. Two therefore means both tickets now belong to
  // the Google account.
  int owned = 0;
  for (const auto& t : tickets)
    owned += t.value("myticket", 0);
  EXPECT_EQ(owned, 2) << "the guest's tickets came along";
  // The channel left the guest's session with the guest.
  EXPECT_TRUE(c.runUntil(
      [&] {
        return c.context().liveChannelUrl.find("accesstoken=" + token(c)) != std::string::npos;
      },
      5s, "the token"));
  EXPECT_TRUE(c.runUntil([&] { return !c.context().socket_id.empty(); }, 20s, "the live channel"));
}

TEST_F(SignInEndToEnd, AReturningGooglePlayerSignsInSilentlyAtTheNextStart) {
  browser.plays(kBea, "consent", "google");
  const auto folder = testsupport::makeTempFolder("lottamo-google");
  {
    // The first client must be gone before the second opens the same data folder; this scope ends
    // it.
    TestClient first(settings(), folder);
    first.launch();
    ASSERT_TRUE(first.runUntil([&] { return first.isShown("GuestButton"); }, 20s, "the choice"));
    ASSERT_TRUE(first.tap("MainCanvas/LoginChoice/GoogleButton"));
    ASSERT_TRUE(choosesGender(first, "MaleButton"));
    ASSERT_TRUE(succeeded(first));
  }
  TestClient next(settings(), folder);
  next.launch();
  ASSERT_TRUE(next.runUntil([&] { return next.textOf(kName) == "Bea"; }, 30s, "the lobby"));
  EXPECT_FALSE(next.isShown("MainCanvas/LoginChoice"));
  EXPECT_TRUE(next.runUntil(
      [&] {
        // The name in the lobby does not prove that Google answered, so this waits for a current
        // user with an id token and for a status line without a message.
        return next.textOf("MainCanvas/LoginChoice/StatusText").empty() &&
               next.context().google->currentUser().has_value() &&
               !next.context().google->currentUser()->idToken.empty();
      },
      20s, "the silent sign-in"))
      << "the refresh token brought a new id token";
  // Reports add up over the whole test, so the one counted here is the first client's visit.
  EXPECT_EQ(browser.reports().size(), 1u) << "no browser at the second start";
  EXPECT_EQ(typeUser(next), "GOOGLE");
  std::filesystem::remove_all(folder);
}

TEST_F(SignInEndToEnd, ForgedTamperedInterceptedOrExpiredSignInsAreRefusedAndChangeNothing) {
  TestClient c(settings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  const std::string guestToken = token(c);
  const int guestCoins = account(c)["coins"];

  // Someone with the client key names a Facebook id and brings no proof.
  const std::string forged = rest(c, [&](WebService& w, WebAction a) {
    WebForm form{{"id", "2"},           {"secret", c.context().constants.app_key},
                 {"fbid", "fb12345"},   {"GuestLoginid", Prefs::useremail(*c.context().store)},
                 {"fbname", "Mallory"}, {"gender", "0"}};
    return w.executeWebserviceNewFbUser("", std::move(form), std::move(a));
  });
  EXPECT_EQ(forged, "error");

  // The first two cases spoil the sign-in in the browser. The third consents as usual, but the id
  // token it gets has already expired.
  const struct {
    const char* action;
    bool expiredToken;
  } cases[] = {{"tamper-state", false}, {"steal-code", false}, {"consent", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.action);
    // A lifetime of -3600 puts the expiry an hour before the issue. It is set only for the last
    // case, so the earlier ones are refused for their own reasons.
    if (k.expiredToken)
      server.control("identity", R"({"id_token_ttl_seconds":-3600})");
    // Reports pile up from case to case, so a new visit shows as a count above this one: 0 before
    // the first case, 1 before the second.
    const auto before = browser.reports().size();
    browser.plays(kAva, k.action);
    signInFromMustSignIn(c, "Facebook");
    // The report is awaited first, because the loading panel may not be up yet right after the tap
    // and its absence would then look like the end.
    ASSERT_TRUE(c.runUntil([&] { return browser.reports().size() > before; }, 30s, "the browser"));
    ASSERT_TRUE(c.runUntil([&] { return !c.isShown("MainCanvas/FacebookLoading"); }, 30s,
                           "the sign-in's end"));
    // Half a second more gives a sign-in that was wrongly accepted time to show its window.
    c.runFor(500ms);
    EXPECT_FALSE(c.isShown("MainCanvas/FacebookLinking"));
    EXPECT_FALSE(c.isShown("MainCanvas/SignInSuccess"));
    EXPECT_EQ(typeUser(c), "GUEST");
    EXPECT_EQ(token(c), guestToken);
    // This request carries the guest's stored token, so it shows that the session still works as
    // well as that the coins are unchanged.
    EXPECT_EQ(account(c)["coins"], guestCoins);
    if (std::string(k.action) == "steal-code")
      EXPECT_EQ(browser.reports().back()["thief"]["status"], 400);
    c.context().facebook->signOut();  // as a person would find it: no sign-in kept
    // Closes the window this case left open, so the next case starts from the same screen.
    c.object("MainCanvas/MustSignIn")->SetActive(false);
  }
  server.control("identity", R"({"id_token_ttl_seconds":3600})");
}

TEST_F(SignInEndToEnd, ALinkedPlayerWinsARealPrizeGameOnTheSocialAccount) {
  TestClient c(settings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  browser.plays(kBea, "consent", "google");
  signInFromMustSignIn(c, "Google");
  ASSERT_TRUE(confirmsLinking(c, "GoogleLinking"));
  ASSERT_TRUE(choosesGender(c, "FemaleButton"));
  ASSERT_TRUE(succeeded(c));
  // Taken after linking, so the bonus is already in it and only the game can change the balance
  // from here on.
  const int before = account(c)["coins"];

  // With no bots the linked player is alone in the game and must win it; 25 seconds leave time to
  // buy tickets before the start.
  server.control("games", R"({"kind":1,"in_seconds":25,"bots":0,"winningcoins":150,)"
                          R"("call_interval_ms":120})");
  std::vector<json> events;
  c.world()
      .createObject("Autoplayer", &c.world().persistentRoot())
      .addComponent<Autoplayer>(
          true, PlayEvents([&](const std::string& line) { events.push_back(json::parse(line)); }),
          1, "google");
  // Finds the first "result" event, or null while there is none. The pointer goes into `events`
  // and holds only until another event is added, so it is looked up afresh at each use.
  auto result = [&]() -> const json* {
    for (const auto& e : events)
      if (e["event"] == "result")
        return &e;
    return nullptr;
  };
  ASSERT_TRUE(c.runUntil([&] { return result() != nullptr; }, 120s, "the game's result"));
  EXPECT_EQ((*result())["result"], "win") << "the only player wins, on the connection it has now";
  const json state = serverState();
  // Without this flag the test would pass if the server listed no finished game of this kind with
  // a winner, since the checks in the loop would never run.
  bool credited = false;
  for (const auto& g : state["finished"])
    if (g["kind"] == 1 && g["winner"].is_object()) {
      EXPECT_EQ(g["winner"]["name"], "Bea Moss");
      EXPECT_EQ(g["winner"]["account_bingos"], 1);
      credited = true;
    }
  EXPECT_TRUE(credited) << state.dump();
  int bought = 0;
  std::string told;
  for (const auto& e : events) {
    // Everything but the number calls is kept as text for the failure messages, where the many
    // calls would bury the rest.
    if (e["event"] != "call")
      told += e.dump() + "\n";
    if (e["event"] == "tickets_bought" && e["result"] == "success")
      bought += e["tickets"].get<int>();
  }
  EXPECT_EQ(bought, 2) << told;
  // Each ticket costs 20 and the win pays 150, so two tickets leave the balance 110 above
  // `before`. Every check asks the server again, as the winnings may be credited a little after
  // the result is shown.
  EXPECT_TRUE(c.runUntil([&] { return account(c)["coins"] == before + 150 - 20 * bought; }, 10s,
                         "the winnings on the account"))
      << "coins before the game " << before << ", now " << account(c)["coins"] << "\n"
      << told;
}

TEST_F(SignInEndToEnd, SignOutThenTheNextStartShowsTheSignInChoice) {
  browser.plays(kAva);
  const auto folder = testsupport::makeTempFolder("lottamo-signout");
  {
    TestClient c(settings(), folder);
    c.launch();
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the choice"));
    ASSERT_TRUE(c.tap("MainCanvas/LoginChoice/FacebookButton"));
    ASSERT_TRUE(succeeded(c));
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("MainCanvas/SideMenu/FacebookSignOut"); }, 10s,
                           "the sign-out control"));
    ASSERT_TRUE(c.tap("MainCanvas/SideMenu/FacebookSignOut"));
    EXPECT_TRUE(c.runUntil([&] { return c.isShown("MainCanvas/LoginChoice"); }, 10s, "the choice"));
  }
  // The same folder is used on purpose: a session that outlived the sign-out would be found there.
  TestClient next(settings(), folder);
  next.launch();
  EXPECT_TRUE(next.runUntil([&] { return next.isShown("GuestButton"); }, 20s, "the choice"));
  // The choice is already showing; the extra time would let a late silent sign-in bring up the
  // lobby and fail the next check.
  next.runFor(1500ms);
  EXPECT_FALSE(next.isShown("MainCanvas/GameLobby"));
  EXPECT_EQ(token(next), "");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lottamo
