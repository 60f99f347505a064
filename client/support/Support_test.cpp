// The support corner as a player reaches it: the side menu's entries, the about panel, the
// version notice's UPDATE and the rate-the-app prompt, on the production scenes. Every page opens
// through the browser command with the address the build settings give it.
#include <gtest/gtest.h>

#include "client/game/GamePageScript.h"
#include "client/lobby/LobbyScript.h"
#include "client/records/Prefs.h"
#include "client/support/Veltrona.h"
#include "engine/media/PictureEncoder.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using testsupport::ScriptedClient;

constexpr const char* kMenu = "MainCanvas/GameLobby/AccountBar/MenuButton";
constexpr const char* kEntries = "MainCanvas/SideMenu/Scroll/Content/";

// Build settings whose every address is its own, so a page cannot be mistaken for another.
void ownAddresses(BuildSettings& s) {
  s.terms_url = "https://pages.test/terms.html";
  s.privacy_url = "https://pages.test/privacy.html";
  s.support_email = "help@pages.test";
  s.developer_page_url = "https://pages.test/developer.html";
  s.store_page_url = "https://pages.test/download.html";
  s.other_store_page_url = "https://pages.test/other.html";
  s.rating_url = "https://pages.test/rate.html";
}

// A signed-in guest in the lobby, its schedule shown.
struct Lobby {
  // The settings hook is handed over at construction, so the client has these addresses before it
  // signs in. The schedule is delivered after the sign-in, and the second that follows lets the
  // lobby show it.
  Lobby() : c({.settings = ownAddresses}) {
    c.startSignedIn();
    c.deliver("CompleteGames", lobbytest::completeGames(Json::array({c.game("21", 300)}),
                                                        Json::array({c.game("41", 420)})));
    c.advance(1);
  }
  // A side menu entry, reached as a player reaches it.
  bool entry(const std::string& caption) {
    // The entries sit inside the side menu, so the menu has to open first. False means that one of
    // the two taps found nothing to press.
    if (!c.tap(kMenu))
      return false;
    return c.tap(std::string(kEntries) + caption);
  }
  // The empty answer guards back(), which must not be called on an empty list; a comparison with
  // an address then fails in a readable way.
  std::string lastOpened() { return c.browser().opened.empty() ? "" : c.browser().opened.back(); }
  lobbytest::LobbyScript c;
};

TEST(Support, EveryPageOpensThroughTheBrowserWithItsConfiguredAddress) {
  struct Case {
    const char* what;
    std::vector<std::string> taps;  // after the menu entry, if any
    const char* entry;
    std::string url;
  };
  const Case cases[] = {
      {"terms from the menu", {}, "TermsAndConditions", "https://pages.test/terms.html"},
      {"privacy from the menu", {}, "Privacy", "https://pages.test/privacy.html"},
      {"terms from the about panel",
       {"AboutPanel/Card/Terms"},
       "Credits",
       "https://pages.test/terms.html"},
      {"privacy from the about panel",
       {"AboutPanel/Card/Privacy"},
       "Credits",
       "https://pages.test/privacy.html"},
      {"the maker's other games",
       {"AboutPanel/Card/MoreGames"},
       "Credits",
       "https://pages.test/developer.html"},
      {"a mail to support", {"FeedbackPanel/Card/MailUs"}, "ContactUs", "mailto:help@pages.test"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // Each row gets a client of its own, so the count of one opened page below belongs to this
    // row, and no panel of an earlier row is left open.
    Lobby p;
    ASSERT_TRUE(p.entry(row.entry));
    EXPECT_FALSE(p.c.shown("MenuCloser")) << "the menu stays open";
    for (const auto& tap : row.taps)
      ASSERT_TRUE(p.c.tap("MainCanvas/" + tap));
    // Exactly one page: a tap that opened the right address twice, or another page besides it,
    // would fail here.
    ASSERT_EQ(p.c.browser().opened.size(), 1u);
    EXPECT_EQ(p.lastOpened(), row.url);
  }
}

TEST(Support, TheVersionNoticesUpdateOpensTheDownloadPage) {
  ScriptedClient c({.settings = ownAddresses});
  c.launch();
  c.advance(2.5);
  // The version answer names a picture, which the client asks for once a frame has let it read
  // that answer. The second request can therefore be answered only after the frame.
  c.http().respondTo(
      c.requestTo("VersionCheck"),
      engine::HttpResponse::withStatus(
          200, R"({"result":"success","option":1,"image":"https://bingo.test/images/v.png"})"));
  c.frame();
  // Two by two pixels of four bytes each make the 16 bytes. It has to be a real PNG, since the
  // client decodes what it receives.
  const auto png = engine::encodePng(engine::Picture{2, 2, std::vector<std::uint8_t>(16, 200)});
  c.http().respondTo(c.requestTo("images/v.png"),
                     engine::HttpResponse::withStatus(200, std::string(png.begin(), png.end())));
  c.frame();
  ASSERT_TRUE(c.shown("MainCanvas/VersionPanel"));
  ASSERT_TRUE(c.shown("MainCanvas/VersionPanel/UpdateButton"));
  ASSERT_TRUE(c.tap("MainCanvas/VersionPanel/UpdateButton"));
  EXPECT_EQ(c.browser().opened, std::vector<std::string>{"https://pages.test/download.html"});
}

TEST(Support, TheMakersOtherGamesNeedANetworkAndNothingShowsWithoutOne) {
  Lobby p;
  ASSERT_TRUE(p.entry("Credits"));
  // The network goes away after the panel is open, so the tap on MoreGames is what meets the
  // missing connection.
  p.c.network().set(engine::Reachability::none);
  ASSERT_TRUE(p.c.tap("MainCanvas/AboutPanel/Card/MoreGames"));
  EXPECT_TRUE(p.c.browser().opened.empty());
  EXPECT_TRUE(p.c.shown("AboutPanel"));
}

TEST(Support, TheAboutPanelShowsTheVersionAndClosesByItsButtonOrTheBackKey) {
  Lobby p;
  ASSERT_TRUE(p.entry("Credits"));
  ASSERT_TRUE(p.c.shown("AboutPanel"));
  // Asserted first because the next line dereferences the optional, which must hold a value.
  ASSERT_TRUE(p.c.context().vars.appDetails.has_value());
  EXPECT_EQ(p.c.textOf("MainCanvas/AboutPanel/Card/Version"), *p.c.context().vars.appDetails);
  EXPECT_TRUE(p.c.shown("MainCanvas/AboutPanel/Card/AndroidInfo"));
  EXPECT_FALSE(p.c.shown("MainCanvas/AboutPanel/Card/OtherInfo"));
  ASSERT_TRUE(p.c.tap("MainCanvas/AboutPanel/Card/CloseButton"));
  EXPECT_FALSE(p.c.shown("AboutPanel"));

  ASSERT_TRUE(p.entry("Credits"));
  // One press closes the about panel and goes no further; were it passed on to the lobby, the exit
  // question would appear.
  p.c.world().pressBackKey();
  p.c.frame();
  EXPECT_FALSE(p.c.shown("AboutPanel"));
  EXPECT_FALSE(p.c.shown("ExitPanel"));
}

TEST(Support, RateUsFromTheAboutPanelAsksAfterAMomentAndOnlyUntilRated) {
  Lobby p;
  ASSERT_TRUE(p.entry("Credits"));
  ASSERT_TRUE(p.c.tap("MainCanvas/AboutPanel/Card/RateUs"));
  EXPECT_FALSE(p.c.shown("RatePanel"));
  // Just past the delay, so that rounding in the frame steps cannot leave the prompt a moment
  // short.
  p.c.advance(Veltrona::kRatePromptDelay + 0.05);
  ASSERT_TRUE(p.c.shown("RatePanel"));
  ASSERT_TRUE(p.c.tap("MainCanvas/RatePanel/Card/RateNow"));
  EXPECT_FALSE(p.c.shown("RatePanel"));
  EXPECT_EQ(p.lastOpened(), "https://pages.test/rate.html");
  // This stored answer is what keeps the prompt away when RateUs is tapped again below.
  EXPECT_EQ(Prefs::isRatelottamo(p.c.store()), "yes");

  ASSERT_TRUE(p.c.tap("MainCanvas/AboutPanel/Card/RateUs"));
  // Half a second is well beyond the delay: the last test finds the prompt after 0.2 s. The
  // absence is therefore a refusal and not a prompt still on its way.
  p.c.advance(0.5);
  EXPECT_FALSE(p.c.shown("RatePanel"));
}

constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";

// A classic game won and collected; the game pays 100 coins.
void winAndCollect(gametest::GamePageScript& c, const gametest::GameSpec& game = {}) {
  // The same game is passed to each step, so the winner event carries the schedule id being
  // played. Repeated wins need different ids, as the callers' 13 and 14 show.
  c.storeTickets(game, {{17, gametest::ticketNumbers()}}, true);
  c.enter(game);
  c.daubMiddleRow(0, 0, game);
  c.claim();
  c.deliver("new_winner", gametest::winnerPayload("me", "Guest Player", 0, game.scheduleId));
  ASSERT_EQ(c.resultShown(), "win");
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
}

TEST(Support, AWinIsCreditedWhateverBecomesOfTheRatingQuestion) {
  gametest::GamePageScript c;
  winAndCollect(c);
  // Collecting brings up the question, and the coins are read only after it has been answered, so
  // an answer that dropped the credit would show.
  ASSERT_TRUE(c.shown("RatePanel"));
  ASSERT_TRUE(c.tap("MainCanvas/RatePanel/Card/Later"));
  c.advance(2);
  EXPECT_EQ(c.textOf(kCoins), "600");

  // Rated from the question of the next win: that win is credited once, and no question follows
  // the wins after it.
  const gametest::GameSpec second{.scheduleId = 13};
  winAndCollect(c, second);
  ASSERT_TRUE(c.shown("RatePanel"));
  ASSERT_TRUE(c.tap("MainCanvas/RatePanel/Card/RateNow"));
  c.advance(2);
  // 600 and 100 for the second win. A credit given both on collecting and on rating would make it
  // 800.
  EXPECT_EQ(c.textOf(kCoins), "700");
  const gametest::GameSpec third{.scheduleId = 14};
  winAndCollect(c, third);
  EXPECT_FALSE(c.shown("RatePanel"));
  c.advance(2);
  EXPECT_EQ(c.textOf(kCoins), "800");
}

TEST(Support, RatingLaterFlysNoCoinsOfAGameThatWasLost) {
  gametest::GamePageScript c;
  // No ticket is stored and the winner is somebody else, so this game has no prize to pay.
  c.enter();
  c.deliver("new_winner", gametest::winnerPayload("other", "Annabelle Lee"));
  ASSERT_EQ(c.resultShown(), "loss");
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
  c.advance(0.5);
  ASSERT_TRUE(c.tap(kMenu));
  ASSERT_TRUE(c.tap(std::string(kEntries) + "Credits"));
  ASSERT_TRUE(c.tap("MainCanvas/AboutPanel/Card/RateUs"));
  c.advance(0.2);
  ASSERT_TRUE(c.tap("MainCanvas/RatePanel/Card/RateNow"));
  c.advance(2);
  // Still the 500 from the start: answering the prompt in the lobby must not replay a credit left
  // over from the game page, which would show 600.
  EXPECT_EQ(c.textOf(kCoins), "500");
}

}  // namespace
}  // namespace lottamo
