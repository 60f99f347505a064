/*
 * Drives a whole scripted client through the lobby and checks what a player would see: which
 * windows the back key closes, where scroll rows come to rest, and when the chat panel hides. Each
 * test brings the client to a known screen, acts by taps, key presses or server events, then lets
 * time pass with frame() or advance(). Checks on delayed effects sit on both sides of the delay,
 * so an effect that comes too early fails as well as one that comes too late. Steps that only
 * prepare a test use ASSERT, so a later EXPECT is not judged from the wrong screen.
 */
#include <gtest/gtest.h>

#include "client/lobby/LobbyScreenChatScroll.h"
#include "client/lobby/LobbyScript.h"
#include "client/panels/GamePanelManagement.h"
#include "engine/media/PictureEncoder.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {
namespace {

using namespace lobbytest;

constexpr const char* kExit = "MainCanvas/ExitPanel";
constexpr const char* kNotice = "MainCanvas/VersionPanel";
constexpr const char* kAd = "MainCanvas/GameLobby/RealGameAd";
constexpr const char* kLoader = "MainCanvas/Loading";

// A real encoded picture, so that the client's own decoding runs on the answer. The 16 bytes are 2
// x 2 pixels of four bytes each.
std::string pngBytes() {
  engine::Picture p{2, 2, std::vector<std::uint8_t>(16, 200)};
  auto bytes = engine::encodePng(p);
  return std::string(bytes.begin(), bytes.end());
}

// A signed-in player in the lobby, the first games on the tiles.
struct BackKey : ::testing::Test {
  LobbyScript c;
  // The loader must be gone before a test starts, because the back key does nothing under one. A
  // fatal failure here keeps the test body from running.
  void SetUp() override {
    c.connect();
    c.deliver("CompleteGames", completeGames(Json::array({c.game("1", 600)}), Json::array()));
    ASSERT_FALSE(c.shown(kLoader));
  }
  // The key takes effect in a frame, so each press is followed by one.
  void press() {
    c.world().pressBackKey();
    c.frame();
  }
  // The version notice, as a check that names a picture opens it.
  void showVersionNotice() {
    // Two answers, each followed by a frame: the check names a picture, then the picture's own
    // request is answered. The notice is looked for only after both.
    c.http().respondTo(
        c.requestTo("VersionCheck"),
        engine::HttpResponse::withStatus(
            200, R"({"result":"success","option":1,"image":"https://bingo.test/v.png"})"));
    c.frame();
    c.http().respondTo(c.requestTo("https://bingo.test/v.png"),
                       engine::HttpResponse::withStatus(200, pngBytes()));
    c.frame();
    ASSERT_TRUE(c.shown(kNotice));
  }
  // Game 7 began 30 seconds ago with two players. The players matter: a classic tile opens a
  // running game only when its count is above zero. Campaign 0 puts the game on the classic row.
  void enterARunningGame() {
    c.deliver("WorkingGames", workingGames(Json::array({c.running("7", 30, 0, 2)}), c.serverNow()));
    ASSERT_TRUE(c.tap(classicTile(0)));
    ASSERT_TRUE(c.shown("GamePage"));
  }
};

// With the notice and the ad both open, each press closes one window: first the notice, then the
// ad. Only the third press, with neither left, brings up the exit question, and answering No
// closes it without quitting.
TEST_F(BackKey, ClosesTheLobbysWindowsInOrderThenAsksToExit) {
  showVersionNotice();
  c.lobby().showRealAd();
  ASSERT_TRUE(c.shown(kAd));
  press();
  EXPECT_FALSE(c.shown(kNotice));
  EXPECT_TRUE(c.shown(kAd));
  press();
  EXPECT_FALSE(c.shown(kAd));
  EXPECT_FALSE(c.shown(kExit));
  press();
  EXPECT_TRUE(c.shown(kExit));
  ASSERT_TRUE(c.tap(std::string(kExit) + "/Card/ExitNo"));
  EXPECT_FALSE(c.shown(kExit));
  EXPECT_FALSE(c.world().quitRequested());
}

// Checked twice, over the lobby with a notice open and over the game page, since a press would act
// on something different in each place.
TEST_F(BackKey, DoesNothingUnderALoader) {
  showVersionNotice();
  c.component<GamePanelManagement>("MainCanvas").LoaderManager(GamePanelManagement::kOn);
  press();
  EXPECT_TRUE(c.shown(kNotice));
  EXPECT_FALSE(c.shown(kExit));
  // The first loader is taken away so that the claim loader is the only one up for the second
  // half.
  c.component<GamePanelManagement>("MainCanvas").LoaderManager(GamePanelManagement::kOff);

  enterARunningGame();
  // The claim loader covers the game page.
  c.component<GamePanelManagement>("MainCanvas")
      .LoaderManager(GamePanelManagement::kOn, GamePanelManagement::kWin);
  press();
  EXPECT_TRUE(c.shown("GamePage"));
}

// Uses launch() instead of connect(), so the client is still on its title and there is no lobby to
// ask about leaving.
TEST(BackKeyAtLaunch, DoesNothingOnTheTitle) {
  LobbyScript c;
  c.launch();
  ASSERT_TRUE(c.shown("GameTitle"));
  c.world().pressBackKey();
  c.frame();
  EXPECT_FALSE(c.shown(kExit));
}

TEST_F(BackKey, LeavesAFinishedGameForTheLobby) {
  enterARunningGame();
  // The schedule id is that of the game entered above and the winner's socket id is another
  // player's, which is why the loss panel appears.
  c.deliver("new_winner", Json{{"socketid", "other"},
                               {"winnerdetails",
                                {{"scheduleId", 7},
                                 {"gameDate", "2024-05-01"},
                                 {"proPicUrl", ""},
                                 {"details", {{"name", "Ann Lee"}, {"gender", 0}}}}}});
  ASSERT_TRUE(c.shown("MainCanvas/GamePage/LossPanel"));
  press();
  EXPECT_FALSE(c.shown("GamePage"));
  EXPECT_TRUE(c.shown("GameLobby"));
  // Asks for the panel's own flag, since the hidden page would hide the panel even if it had been
  // left open.
  EXPECT_FALSE(c.object("MainCanvas/GamePage/LossPanel").activeSelf());
  EXPECT_FALSE(c.shown(kExit));
}

// No other window is open here, so the first press already asks.
TEST_F(BackKey, TheExitQuestionQuitsTheApp) {
  press();
  ASSERT_TRUE(c.shown(kExit));
  ASSERT_TRUE(c.tap(std::string(kExit) + "/Card/ExitYes"));
  EXPECT_TRUE(c.world().quitRequested());
}

// Follows both positions out to the session state and back: dragged, recorded, disturbed while the
// lobby is hidden, then restored when it shows again.
TEST(LobbyScreen, RowPositionsComeBackWhenTheRowsShowAgain) {
  LobbyScript c;
  c.connect();
  auto& classic = c.component<engine::ScrollRect>(std::string(kLobby) + "/ClassicRow");
  auto& real = c.component<engine::ScrollRect>(std::string(kLobby) + "/RealRow");
  // The player drags the rows.
  classic.setHorizontalNormalizedPosition(0.4f);
  real.setHorizontalNormalizedPosition(0.9f);
  // The positions are recorded in the frame after the drag, so the session state is read only
  // after this one.
  c.frame();
  EXPECT_FLOAT_EQ(c.context().vars.normalGameScrollRectScrollValue, 0.4f);
  EXPECT_FLOAT_EQ(c.context().vars.realGameScrollRectScrollValue, 0.9f);

  c.deliver("WorkingGames", workingGames(Json::array({c.running("7", 30, 0, 2)}), c.serverNow()));
  // The rows move as they are bound anew; the running game takes the first tile.
  ASSERT_TRUE(c.tap(classicTile(0)));
  // The lobby has to be hidden first, because showing it again is what puts the rows back.
  ASSERT_FALSE(c.shown("GameLobby"));
  classic.setHorizontalNormalizedPosition(0);  // the layout moved them while hidden
  real.setHorizontalNormalizedPosition(0);
  ASSERT_TRUE(c.tap("GameBackButton"));
  ASSERT_TRUE(c.shown("GameLobby"));
  // Both rows stood at 0 just before, so 0.4 and 0.9 can only have come from the recorded values.
  EXPECT_FLOAT_EQ(classic.horizontalNormalizedPosition(), 0.4f);
  EXPECT_FLOAT_EQ(real.horizontalNormalizedPosition(), 0.9f);
}

TEST(LobbyScreen, TheMenuScrollsToItsTopHalfASecondAfterOpening) {
  LobbyScript c;
  c.connect();
  auto& scroll = c.component<engine::ScrollRect>("MainCanvas/SideMenu/Scroll");
  scroll.setVerticalNormalizedPosition(0.2f);
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
  // At 0.4 seconds the menu must not have moved; 0.15 more makes 0.55, just past the half second,
  // and it must be at the top, which is 1.
  c.advance(0.4);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.2f);
  c.advance(0.15);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

  // A tap beside the menu closes it; the next opening starts at the top again.
  ASSERT_TRUE(c.tap("MenuCloser"));
  scroll.setVerticalNormalizedPosition(0.3f);
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
  c.advance(0.55);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

// Position 0 of the vertical list is its bottom end, where the newest message is. The row and the
// list start at 0.7 and 1, away from the expected 0, so the checks show that opening moved them.
TEST(LobbyScreen, TheChatPanelOpensAtTheNewestAndHidesAfterItsAnimation) {
  LobbyScript c;
  c.connect();
  const std::string chat = "MainCanvas/GameLobby/LobbyChat";
  auto& row = c.component<engine::ScrollRect>(chat + "/Card/Stickers");
  auto& list = c.component<engine::ScrollRect>(chat + "/Card/List");
  auto& anim = c.component<engine::Animator>(chat + "/Card");
  auto& count = c.component<engine::Text>("MainCanvas/GameLobby/Social/ChatButton/Badge/Count");
  count.text = "3";
  row.setHorizontalNormalizedPosition(0.7f);
  list.setVerticalNormalizedPosition(1.0f);
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/ChatButton"));
  EXPECT_TRUE(c.shown(chat));
  EXPECT_FLOAT_EQ(row.horizontalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0);
  EXPECT_EQ(count.text, "");

  ASSERT_TRUE(c.tap(chat + "/Card/CloseButton"));
  EXPECT_EQ(anim.GetInteger("status"), 0);
  // The closing animation starts at once, but the panel stays for about a second: still shown at
  // 0.5, gone by 1.05.
  c.advance(0.5);
  EXPECT_TRUE(c.shown(chat));
  c.advance(0.55);
  EXPECT_FALSE(c.shown(chat));

  // Showing it again cancels a hide still pending.
  auto& handler = c.component<LobbyScrollHandler>(chat);
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/ChatButton"));
  handler.callHideAnimation();
  c.object(chat).SetActive(false);
  c.object(chat).SetActive(true);
  // Longer than the hide takes, so a hide that had survived the reactivation would have struck by
  // now.
  c.advance(1.5);
  EXPECT_TRUE(c.shown(chat));
}

}  // namespace
}  // namespace lottamo
