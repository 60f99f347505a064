/*
 * Drives the panel switch through a full lobby scene and checks which pages and loaders are up
 * after each call. The fixture connects and delivers a schedule, so the tests begin in the lobby
 * with the general loader down. From there they call the switch directly with status words, page
 * words and numbers, or tap tiles and buttons and answer the ticket request. Pages and loaders
 * live in one shared scene, so within a test each call starts from what the calls before it left.
 */
#include "client/panels/GamePanelManagement.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/lobby/LobbyScript.h"
#include "engine/ui/Animator.h"

namespace lottamo {
namespace {

using namespace lobbytest;

constexpr const char* kLoading = "MainCanvas/Loading";
constexpr const char* kTicketLoading = "MainCanvas/TicketLoading";
constexpr const char* kGameLoading = "MainCanvas/GamePageLoading";
constexpr const char* kNoNetwork = "MainCanvas/NoNetwork";

// The panel switch of the production scene, with a signed-in player in the lobby; the features
// call it as they do in play.
struct Panels : ::testing::Test {
  LobbyScript c;
  GamePanelManagement* panels = nullptr;
  void SetUp() override {
    c.connect();
    c.deliver("CompleteGames", completeGames(Json::array({c.game("1", 600)}), Json::array()));
    panels = &c.component<GamePanelManagement>("MainCanvas");
    // Starting with the loader down means that a later true reading comes from a call made in the
    // test.
    ASSERT_FALSE(c.shown(kLoading));
  }
  bool up(const char* path) { return c.object(path).activeSelf(); }
};

TEST_F(Panels, TheGeneralLoaderNeverCoversTheGamePageButTheClaimLoaderDoes) {
  c.deliver("WorkingGames", workingGames(Json::array({c.running("7", 30, 0, 2)}), c.serverNow()));
  ASSERT_TRUE(c.tap(classicTile(0)));
  ASSERT_TRUE(c.shown("GamePage"));
  panels->LoaderManager("ON");
  EXPECT_FALSE(up(kLoading));
  // The page word "WIN" is what gets this call through: the plain "ON" just before it changed
  // nothing while the game page was shown.
  panels->LoaderManager("ON", "WIN");
  EXPECT_TRUE(up(kLoading));
  panels->LoaderManager("OFF");  // still ignored over the game page
  EXPECT_TRUE(up(kLoading));

  // The claim loader is still up here. Once the lobby is back, the same plain "OFF" that was
  // ignored a moment ago takes it down.
  panels->showGameLobby();
  EXPECT_TRUE(c.shown("GameLobby"));
  panels->LoaderManager("OFF");
  EXPECT_FALSE(up(kLoading));
}

TEST_F(Panels, TheGamePageLoaderAlsoHidesTheGeneralLoader) {
  panels->LoaderManager("ON");
  panels->LoaderManager("ON", "GAMEPAGE");
  EXPECT_TRUE(up(kGameLoading));
  EXPECT_FALSE(up(kLoading));
  // Both loaders are now up, so the "OFF" for the game page has to take down the general loader as
  // well as its own.
  panels->LoaderManager("ON");
  panels->LoaderManager("OFF", "GAMEPAGE");
  EXPECT_FALSE(up(kGameLoading));
  EXPECT_FALSE(up(kLoading));
}

TEST_F(Panels, UnknownStatusWordsAndPagesChangeNothing) {
  panels->LoaderManager("ON");
  panels->ticketLoading("ON");
  panels->noNetworkIndicator("ON");
  panels->LoaderManager("ON", "GAMEPAGE");
  // Turning on the game page loader hid the general one, so it is raised again to have every
  // indicator up before the calls.
  panels->LoaderManager("ON");
  // The list covers wrong letter case, an empty status, unknown words, and a valid "OFF" with an
  // unknown page.
  const std::vector<std::function<void()>> calls = {
      [&] { panels->LoaderManager("on"); },
      [&] { panels->LoaderManager("", "WIN"); },
      [&] { panels->LoaderManager("HIDE", "GAMEPAGE"); },
      [&] { panels->LoaderManager("OFF", "LOBBY"); },
      [&] { panels->ticketLoading("off"); },
      [&] { panels->showLoader("Off"); },
      [&] { panels->noNetworkIndicator("NO"); },
  };
  for (auto& call : calls) {
    call();
    // Checked after each call and not once at the end, so a failure shows up at the call that
    // caused it.
    EXPECT_TRUE(up(kLoading));
    EXPECT_TRUE(up(kGameLoading));
    EXPECT_TRUE(up(kTicketLoading));
    EXPECT_TRUE(up(kNoNetwork));
  }
}

TEST_F(Panels, SwitchesBetweenLobbyTicketPageAndGamePage) {
  // A tap on the tile: the ticket loader, then the page with its tickets.
  ASSERT_TRUE(c.tap(classicTile(0)));
  c.http().respondTo(c.requestTo("getTickets?"),
                     engine::HttpResponse::withStatus(200, dealtTickets()));
  c.frame();
  ASSERT_TRUE(c.shown("TicketPage"));
  // Both loaders are raised on purpose, so that the checks below prove that starting the game
  // clears them.
  panels->LoaderManager("ON");
  panels->ticketLoading("ON");
  panels->startOnGoingGame();
  EXPECT_TRUE(c.shown("GamePage"));
  EXPECT_FALSE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("TicketPage"));
  EXPECT_FALSE(up(kLoading));
  EXPECT_FALSE(up(kTicketLoading));

  panels->showGameLobby();
  EXPECT_FALSE(c.shown("GamePage"));
  EXPECT_TRUE(c.shown("GameLobby"));

  // Sets up a scene with the login choice open and the lobby hidden, which the call must reverse.
  c.object("LoginChoice").SetActive(true);
  c.object("GameLobby").SetActive(false);
  panels->showGameLobby(3);
  EXPECT_FALSE(c.shown("LoginChoice"));
  EXPECT_TRUE(c.shown("GameLobby"));

  // Starting the game has already closed the ticket page, so it is opened by hand to give the
  // close call something to do.
  c.object("TicketPage").SetActive(true);
  panels->closeTicketPanel();
  EXPECT_FALSE(c.shown("TicketPage"));
}

TEST_F(Panels, IndicatorsFollowTheirStatusWords) {
  panels->noNetworkIndicator("ON");
  EXPECT_TRUE(up(kNoNetwork));
  panels->noNetworkIndicator("OFF");
  EXPECT_FALSE(up(kNoNetwork));
  panels->ticketLoading("ON");
  EXPECT_TRUE(up(kTicketLoading));
  panels->ticketLoading("OFF");
  EXPECT_FALSE(up(kTicketLoading));
}

TEST_F(Panels, OnlyValueOneShowsTheMenusClosingCatcher) {
  auto& menu = c.component<engine::Animator>("MainCanvas/SideMenu");
  // The menu gets each number unchanged, while 2 and -1 leave the catcher hidden just as 0 does.
  // The second 1 shows that it comes back after being hidden.
  for (int status : {1, 0, 2, 1, -1}) {
    panels->handleMenuPanel(status);
    EXPECT_EQ(menu.GetInteger("status"), status);
    EXPECT_EQ(up("MenuCloser"), status == 1) << status;
  }
  // The menu button opens the menu and a tap beside it closes it.
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
  EXPECT_EQ(menu.GetInteger("status"), 1);
  ASSERT_TRUE(c.tap("MenuCloser"));
  EXPECT_EQ(menu.GetInteger("status"), 0);
  EXPECT_FALSE(up("MenuCloser"));
}

// The online players' panel and the prize panels are not in this client's scenes yet; asking
// for them changes nothing.
TEST_F(Panels, PanelsTheSceneLacksAreLeftAlone) {
  panels->handleOnlinePlayerPanel(1);
  panels->showPrizePanelForClaim();
  panels->showPrizeList();
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(up("MenuCloser"));
}

}  // namespace
}  // namespace lottamo
