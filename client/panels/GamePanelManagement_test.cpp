#include "client/panels/GamePanelManagement.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"

namespace lottamo {
namespace {

struct PanelsFixture : ::testing::Test {
  engine::World world;
  GamePanelManagement* panels = nullptr;
  engine::GameObject* lobby = nullptr;
  engine::GameObject* ticket = nullptr;
  engine::GameObject* game = nullptr;
  engine::GameObject* details = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* ticketLoader = nullptr;
  engine::GameObject* gameLoader = nullptr;
  engine::GameObject* noNetwork = nullptr;
  engine::GameObject* menuCatcher = nullptr;
  engine::GameObject* onlineCatcher = nullptr;
  engine::Animator* menu = nullptr;
  engine::Animator* online = nullptr;

  engine::GameObject* panel(const char* name, bool active) {
    auto& o = world.createObject(name);
    o.SetActive(active);
    return &o;
  }
  void SetUp() override {
    panels = &world.createObject("MainCanvas").addComponent<GamePanelManagement>();
    panels->gameLobbyPanel = lobby = panel("Lobby", true);
    panels->TicketPanel = ticket = panel("Ticket", false);
    panels->gamePanel = game = panel("Game", false);
    panels->userDetails = details = panel("Details", false);
    panels->loadingPanel = loading = panel("Loading", false);
    panels->loadingForTicket = ticketLoader = panel("TicketLoading", false);
    panels->gamePageLoading = gameLoader = panel("GameLoading", false);
    panels->noNetworkPanel = noNetwork = panel("NoNetwork", false);
    panels->menuCloseRaycaster = menuCatcher = panel("MenuCatcher", false);
    panels->onlinePlayerListCloseRaycaster = onlineCatcher = panel("OnlineCatcher", false);
    panels->menuPanelAnimator = menu = &world.createObject("Menu").addComponent<engine::Animator>();
    panels->onlinePanelAnimator = online =
        &world.createObject("Online").addComponent<engine::Animator>();
  }
};

TEST_F(PanelsFixture, TheGeneralLoaderNeverCoversTheGamePageButTheClaimLoaderDoes) {
  game->SetActive(true);
  panels->LoaderManager("ON");
  EXPECT_FALSE(loading->activeSelf());
  panels->LoaderManager("ON", "WIN");
  EXPECT_TRUE(loading->activeSelf());
  panels->LoaderManager("OFF");  // still ignored over the game page
  EXPECT_TRUE(loading->activeSelf());

  game->SetActive(false);
  panels->LoaderManager("OFF");
  EXPECT_FALSE(loading->activeSelf());
}

TEST_F(PanelsFixture, GamePageLoaderAlsoHidesTheGeneralLoader) {
  loading->SetActive(true);
  gameLoader->SetActive(true);
  panels->LoaderManager("OFF", "GAMEPAGE");
  EXPECT_FALSE(gameLoader->activeSelf());
  EXPECT_FALSE(loading->activeSelf());

  loading->SetActive(true);
  panels->LoaderManager("ON", "GAMEPAGE");
  EXPECT_TRUE(gameLoader->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
}

TEST_F(PanelsFixture, UnknownStatusWordsAndPagesChangeNothing) {
  loading->SetActive(true);
  gameLoader->SetActive(true);
  ticketLoader->SetActive(true);
  noNetwork->SetActive(true);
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
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(gameLoader->activeSelf());
    EXPECT_TRUE(ticketLoader->activeSelf());
    EXPECT_TRUE(noNetwork->activeSelf());
  }
}

TEST_F(PanelsFixture, SwitchesBetweenLobbyTicketPageAndGamePage) {
  ticket->SetActive(true);
  loading->SetActive(true);
  ticketLoader->SetActive(true);
  panels->startOnGoingGame();
  EXPECT_TRUE(game->activeSelf());
  EXPECT_FALSE(lobby->activeSelf());
  EXPECT_FALSE(ticket->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_FALSE(ticketLoader->activeSelf());

  panels->showGameLobby();
  EXPECT_FALSE(game->activeSelf());
  EXPECT_TRUE(lobby->activeSelf());

  details->SetActive(true);
  lobby->SetActive(false);
  panels->showGameLobby(3);
  EXPECT_FALSE(details->activeSelf());
  EXPECT_TRUE(lobby->activeSelf());

  ticket->SetActive(true);
  panels->closeTicketPanel();
  EXPECT_FALSE(ticket->activeSelf());
}

TEST_F(PanelsFixture, IndicatorsFollowTheirStatusWords) {
  panels->noNetworkIndicator("ON");
  EXPECT_TRUE(noNetwork->activeSelf());
  panels->noNetworkIndicator("OFF");
  EXPECT_FALSE(noNetwork->activeSelf());
  panels->ticketLoading("ON");
  EXPECT_TRUE(ticketLoader->activeSelf());
  panels->ticketLoading("OFF");
  EXPECT_FALSE(ticketLoader->activeSelf());
}

TEST_F(PanelsFixture, OnlyValueOneShowsTheClosingCatchers) {
  for (int status : {1, 0, 2, 1, -1}) {
    panels->handleMenuPanel(status);
    EXPECT_EQ(menu->GetInteger("status"), status);
    EXPECT_EQ(menuCatcher->activeSelf(), status == 1) << status;
    panels->handleOnlinePlayerPanel(status);
    EXPECT_EQ(online->GetInteger("show"), status);
    EXPECT_EQ(onlineCatcher->activeSelf(), status == 1) << status;
  }
}

}  // namespace
}  // namespace lottamo
