/*
 * Drives the toast by delivering "gamestartNotification" rather than by calling the toaster, then
 * reads three traces: the label's text, the animator's state and the clips the jingle source
 * played. One test has the lobby showing, the other has it hidden.
 */
#include "client/social/Toaster.h"

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using testsupport::ScriptedClient;

// The trailing space is part of the text compared.
constexpr const char* kClosing = "Ticket purchase about to close ";

// A signed-in player in the lobby, with sounds to hear.
struct ToastFixture : ::testing::Test {
  ScriptedClient c{{.sounds = true}};
  void SetUp() override { c.startSignedIn(); }
  std::string toastState() {
    return c.component<engine::Animator>("InGameToaster").currentStateName();
  }
};

TEST_F(ToastFixture, ThePurchaseClosingNoticeShowsTheToastWithItsJingleOverTheLobby) {
  ASSERT_TRUE(c.shown("GameLobby"));
  c.deliver("gamestartNotification", Json{{"scheduleId", 12}, {"gameDate", "2024-05-01"}});
  EXPECT_EQ(c.textOf("MainCanvas/InGameToaster/Text"), kClosing);
  EXPECT_EQ(toastState(), "Zoom");
  EXPECT_EQ(c.audio().playedClips("JingleAudio"), std::vector<std::string>{"jingle_0.wav"});
  c.advance(3.5);
  EXPECT_EQ(toastState(), "Leave");

  // With the sound switched off the toast still shows, silently.
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/SoundButton"));
  // Forgets the first jingle, so the empty list below speaks of the second notice alone.
  c.audio().clearEvents();
  c.deliver("gamestartNotification");
  EXPECT_EQ(toastState(), "Zoom");
  EXPECT_TRUE(c.audio().playedClips("JingleAudio").empty());
}

TEST_F(ToastFixture, TheToastIsDroppedWhileTheLobbyIsHidden) {
  // A marker: if it is still there afterwards, the toaster returned before it wrote the label.
  c.component<Toaster>("MainCanvas").inGameToasterText->text = "earlier";
  c.object("GameLobby").SetActive(false);  // the game page is open
  c.object("GamePage").SetActive(true);
  c.audio().clearEvents();
  c.deliver("gamestartNotification");
  EXPECT_EQ(c.textOf("MainCanvas/InGameToaster/Text"), "earlier");
  EXPECT_EQ(toastState(), "Leave");
  EXPECT_TRUE(c.audio().playedClips("JingleAudio").empty());
  // Nothing is kept for later either.
  c.object("GamePage").SetActive(false);
  c.object("GameLobby").SetActive(true);
  // Gives a kept toast time to start; the state staying at "Leave" shows there was none.
  c.advance(0.5);
  EXPECT_EQ(toastState(), "Leave");
}

}  // namespace
}  // namespace lottamo
