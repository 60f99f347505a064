// The game page played from the keyboard, on the production scene.
#include "client/game/KeyboardPlay.h"

#include <gtest/gtest.h>

#include "client/game/GamePageScript.h"
#include "client/records/ComfortPrefs.h"
#include "engine/ui/KeyPresses.h"

namespace lottamo {
namespace {

using engine::Key;
using gametest::GamePageScript;
using gametest::GameSpec;
using gametest::numberAt;
using gametest::ticketNumbers;

// Enters a game with two cards whose numbers differ and keeps the page's KeyboardPlay at hand.
struct Keys : ::testing::Test {
  GamePageScript c;
  KeyboardPlay* keys = nullptr;
  void SetUp() override {
    c.storeTickets({}, {{1, ticketNumbers(0)}, {2, ticketNumbers(3)}}, true);
    c.enter();
    keys = &c.component<KeyboardPlay>("MainCanvas");
  }
  // Queues all the presses and runs one frame, so they are handled in order within a single
  // Update.
  void press(std::initializer_list<Key> presses) {
    for (auto key : presses)
      engine::keyPresses(c.world()).press(key);
    c.frame();
  }
  // The frame object is moved into whatever has the focus, so its parent tells where that is; a
  // hidden frame gives an empty path.
  std::string focusedCell() {
    auto* frame = c.world().findAny("KeyFocus");
    return frame && frame->activeInHierarchy() ? frame->parent()->path() : "";
  }
};

TEST_F(Keys, ArrowsAndTabMoveAVisibleFocusSpaceDaubsAndBClaims) {
  EXPECT_EQ(focusedCell(), "") << "no focus before a key";
  press({Key::Down});
  EXPECT_EQ(focusedCell(), GamePageScript::cellPath(0, 0)) << "the first key shows the focus";
  // Two steps down from position 0 reach 10, and five to the right stop at 14, one press having no
  // effect.
  press({Key::Down, Key::Down, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right});
  EXPECT_EQ(focusedCell(), GamePageScript::cellPath(0, 14)) << "stops at the card's edge";
  press({Key::Tab});
  EXPECT_EQ(keys->focusedCard(), 1);
  press({Key::BackTab});
  EXPECT_EQ(keys->focusedCard(), 0);

  c.calls({numberAt(10), numberAt(11), numberAt(13), numberAt(14)});
  press({Key::Space});
  EXPECT_TRUE(c.card(0).isDaubed(14));
  // Goes left through 13, 12, 11 and 10. Enter on the free centre, 12, must do no harm.
  for (int i = 0; i < 4; ++i) {
    press({Key::Left});
    press({Key::Enter});
  }
  EXPECT_TRUE(c.bingoShown(0));
  press({Key::B});
  EXPECT_TRUE(c.requested("bingoV5"));
}

// Two games from the keyboard alone: the first won on the second card and collected, the
// second lost and left through its panel.
TEST_F(Keys, APlayerWinsCollectsAndLeavesALostGameWithoutTouchingTheScreen) {
  // These are the second card's numbers: it was built with ticketNumbers(3).
  c.calls({numberAt(10, 3), numberAt(11, 3), numberAt(13, 3), numberAt(14, 3)});
  // The first Down just shows the focus at position 0. Tab changes the card and keeps the
  // position, and two Downs lead to 10.
  press({Key::Down, Key::Tab, Key::Down, Key::Down});
  ASSERT_EQ(focusedCell(), GamePageScript::cellPath(1, 10));
  // Daubs 10 and 11, steps over the free centre with two Rights, then daubs 13 and 14.
  press({Key::Space, Key::Right, Key::Space, Key::Right, Key::Right, Key::Space, Key::Right,
         Key::Space});
  for (int p : {10, 11, 13, 14})
    EXPECT_TRUE(c.card(1).isDaubed(p)) << p;
  ASSERT_TRUE(c.bingoShown(1));
  EXPECT_FALSE(c.bingoShown(0));

  press({Key::B});
  ASSERT_TRUE(c.requested("bingoV5"));
  ASSERT_TRUE(c.shown("Loading"));
  // If keys still worked, BackTab would move the focus to the first card.
  press({Key::BackTab, Key::Space});
  EXPECT_EQ(keys->focusedCard(), 1) << "keys do nothing while the claim is sent";
  c.answer("bingoV5", 200, R"({"result":"success"})");
  c.deliver("new_winner", gametest::winnerPayload("me", "Guest Player"));
  ASSERT_TRUE(c.shown("WinPanel"));
  // The focus jumps to the panel's button on any key, but Down must not press it.
  press({Key::Down});
  EXPECT_EQ(focusedCell(), "MainCanvas/GamePage/WinPanel/CollectButton");
  EXPECT_TRUE(c.shown("WinPanel")) << "only Space or Enter presses the panel's button";
  press({Key::Enter});
  c.advance(2);
  ASSERT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("GamePage"));
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "600");

  // Another schedule id makes this a separate game, which the calls and the winner event below
  // have to name.
  const GameSpec next{.scheduleId = 13};
  c.storeTickets(next, {{3, ticketNumbers(5)}}, true);
  c.enter(next);
  EXPECT_EQ(focusedCell(), "") << "a new game starts without a focus";
  c.calls({numberAt(0, 5)}, next);
  // Up shows the focus, which is back at the first card's position 0 although the last game left
  // it elsewhere; Space then daubs there.
  press({Key::Up, Key::Space});
  EXPECT_TRUE(c.card(0).isDaubed(0));
  c.deliver("new_winner", gametest::winnerPayload("other", "Ann Lee", 0, 13));
  ASSERT_TRUE(c.shown("LossPanel"));
  // One Space is enough: the same key that brings the focus to the panel's button also presses it.
  press({Key::Space});
  c.advance(0.5);
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("GamePage"));
}

TEST_F(Keys, KeysInTheLobbyAreDroppedAndTheSettingTurnsKeyboardPlayOff) {
  c.leave();
  press({Key::Down, Key::Space, Key::B});
  c.enter();
  // Had the lobby's presses been kept, this frame would show the focus.
  c.frame();
  EXPECT_EQ(focusedCell(), "");

  Prefs::write(c.store(), ComfortPrefs::kKeyboardPlay, 0);
  // Writing the preference alone changes nothing until the component reads it again.
  keys->refresh();
  press({Key::Down});
  EXPECT_EQ(focusedCell(), "");
}

}  // namespace
}  // namespace lottamo
