#include <gtest/gtest.h>

#include "client/account/SignInTestWorld.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/lobby/LobbyScreenChatScroll.h"
#include "client/lobby/LobbyScreenMenuScroll.h"
#include "client/lobby/LobbyScreenScrollingHandler.h"

namespace lottamo {
namespace {

using testing::SignInTestWorld;

struct BackKeyFixture : ::testing::Test {
  SignInTestWorld t;
  BackbuttonController* back = nullptr;
  engine::GameObject* exit = nullptr;
  engine::GameObject* title = nullptr;
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  engine::GameObject* over = nullptr;
  int homePresses = 0;

  void SetUp() override {
    back = &t.canvas->addComponent<BackbuttonController>();
    back->exitPanel = exit = t.panel("ExitPanel", false);
    back->titleScene = title = t.panel("Title", false);
    back->gameWindows = {first = t.panel("Prizes", false), second = t.panel("Settings", false)};
    back->gameWindow = t.panels->gamePanel;
    back->loading = t.panels->loadingPanel;
    back->gameOverPanels_a = over = t.panel("LossPanel", false);
    back->gameOverPanels_b = t.panel("WinPanel", false);
    auto& home =
        t.world.createObject("Home", back->gameOverPanels_b).addComponent<engine::Button>();
    home.onClick([this] { ++homePresses; });
    back->gameWinPanelHomeBtn = &home;
    back->GamePanelManagementCs = t.panels;
    t.frames(1);
  }
  void press() {
    t.world.pressBackKey();
    t.frames(1);
  }
};

TEST_F(BackKeyFixture, ClosesWindowsInOrderThenAsksToExit) {
  first->SetActive(true);
  second->SetActive(true);
  press();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  press();
  EXPECT_FALSE(second->activeSelf());
  EXPECT_FALSE(exit->activeSelf());
  over->SetActive(true);
  press();
  EXPECT_TRUE(exit->activeSelf());
  EXPECT_FALSE(over->activeSelf());
}

TEST_F(BackKeyFixture, DoesNothingOnTheTitleOrUnderALoader) {
  title->SetActive(true);
  press();
  EXPECT_FALSE(exit->activeSelf());
  title->SetActive(false);

  first->SetActive(true);
  t.panels->loadingPanel->SetActive(true);
  press();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(exit->activeSelf());

  t.panels->gamePanel->SetActive(true);
  press();
  EXPECT_TRUE(t.panels->gamePanel->activeSelf());
}

TEST_F(BackKeyFixture, LeavesTheGamePageForTheLobby) {
  t.panels->gamePanel->SetActive(true);
  back->gameOverPanels_b->SetActive(true);
  press();
  EXPECT_EQ(homePresses, 1);
  EXPECT_FALSE(t.panels->gamePanel->activeSelf());
  EXPECT_TRUE(t.panels->gameLobbyPanel->activeSelf());
  EXPECT_FALSE(back->gameOverPanels_b->activeSelf());
  EXPECT_FALSE(exit->activeSelf());
}

TEST_F(BackKeyFixture, ExitQuitsTheApp) {
  EXPECT_FALSE(t.world.quitRequested());
  back->exitGame();
  EXPECT_TRUE(t.world.quitRequested());
}

TEST(LobbyScreen, RowPositionsComeBackWhenTheRowsShowAgain) {
  SignInTestWorld t;
  auto* rows = t.panel("Rows", true);
  auto& normal = t.world.createObject("Normal", rows).addComponent<engine::ScrollRect>();
  auto& real = t.world.createObject("Real", rows).addComponent<engine::ScrollRect>();
  auto& handler = rows->addComponent<ScrollingHandler>();
  handler.normal_scrollView = &normal;
  handler.real_scrollView = &real;
  t.frames(1);
  normal.setHorizontalNormalizedPosition(0.4f);
  real.setHorizontalNormalizedPosition(0.9f);
  t.frames(1);
  EXPECT_FLOAT_EQ(t.ctx->vars.normalGameScrollRectScrollValue, 0.4f);
  EXPECT_FLOAT_EQ(t.ctx->vars.realGameScrollRectScrollValue, 0.9f);
  rows->SetActive(false);
  normal.setHorizontalNormalizedPosition(0);  // the layout moved them while hidden
  real.setHorizontalNormalizedPosition(0);
  rows->SetActive(true);
  EXPECT_FLOAT_EQ(normal.horizontalNormalizedPosition(), 0.4f);
  EXPECT_FLOAT_EQ(real.horizontalNormalizedPosition(), 0.9f);
}

TEST(LobbyScreen, TheMenuScrollsToItsTopHalfASecondAfterOpening) {
  SignInTestWorld t;
  auto* menu = t.panel("Menu", false);
  auto& scroll = t.world.createObject("List", menu).addComponent<engine::ScrollRect>();
  menu->addComponent<resetMenuScrollrect>().menuScroll = &scroll;
  scroll.setVerticalNormalizedPosition(0.2f);
  menu->SetActive(true);
  t.frames(9);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.2f);
  t.frames(2);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST(LobbyScreen, TheChatPanelOpensAtTheNewestAndHidesAfterItsAnimation) {
  SignInTestWorld t;
  auto* panel = t.panel("LobbyChat", false);
  auto& handler = panel->addComponent<LobbyScrollHandler>();
  auto& row = t.world.createObject("Row", panel).addComponent<engine::ScrollRect>();
  auto& list = t.world.createObject("List", panel).addComponent<engine::ScrollRect>();
  auto& anim = t.world.createObject("Anim", panel).addComponent<engine::Animator>();
  auto& count = t.world.createObject("Count").addComponent<engine::Text>("3");
  handler.chatRect = &row;
  handler.chats = &list;
  handler.chat_anim = &anim;
  handler.lobbyChatCountText = &count;
  row.setHorizontalNormalizedPosition(0.7f);
  list.setVerticalNormalizedPosition(1.0f);
  anim.SetInteger("status", 1);
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(row.horizontalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0);
  EXPECT_EQ(count.text, "");

  handler.callHideAnimation();
  EXPECT_EQ(anim.GetInteger("status"), 0);
  t.frames(10);
  EXPECT_TRUE(panel->activeSelf());
  t.frames(12);
  EXPECT_FALSE(panel->activeSelf());

  // Showing it again cancels a hide still pending.
  panel->SetActive(true);
  handler.callHideAnimation();
  panel->SetActive(false);
  panel->SetActive(true);
  t.frames(30);
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace lottamo
