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

struct Keys : ::testing::Test {
  GamePageScript c;
  KeyboardPlay* keys = nullptr;
  void SetUp() override {
    c.storeTickets({}, {{1, ticketNumbers(0)}, {2, ticketNumbers(3)}}, true);
    c.enter();
    keys = &c.component<KeyboardPlay>("MainCanvas");
  }
  void press(std::initializer_list<Key> presses) {
    for (auto key : presses)
      engine::keyPresses(c.world()).press(key);
    c.frame();
  }
  std::string focusedCell() {
    auto* frame = c.world().findAny("KeyFocus");
    return frame && frame->activeInHierarchy() ? frame->parent()->path() : "";
  }
};

TEST_F(Keys, ArrowsAndTabMoveAVisibleFocusSpaceDaubsAndBClaims) {
  EXPECT_EQ(focusedCell(), "") << "no focus before a key";
  press({Key::Down});
  EXPECT_EQ(focusedCell(), GamePageScript::cellPath(0, 0)) << "the first key shows the focus";
  press({Key::Down, Key::Down, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right});
  EXPECT_EQ(focusedCell(), GamePageScript::cellPath(0, 14)) << "stops at the card's edge";
  press({Key::Tab});
  EXPECT_EQ(keys->focusedCard(), 1);
  press({Key::BackTab});
  EXPECT_EQ(keys->focusedCard(), 0);

  c.calls({numberAt(10), numberAt(11), numberAt(13), numberAt(14)});
  press({Key::Space});
  EXPECT_TRUE(c.card(0).isDaubed(14));
  for (int i = 0; i < 4; ++i) {
    press({Key::Left});
    press({Key::Enter});
  }
  EXPECT_TRUE(c.bingoShown(0));
  press({Key::B});
  EXPECT_TRUE(c.requested("bingoV5"));
}

TEST_F(Keys, KeysInTheLobbyAreDroppedAndTheSettingTurnsKeyboardPlayOff) {
  c.leave();
  press({Key::Down, Key::Space, Key::B});
  c.enter();
  c.frame();
  EXPECT_EQ(focusedCell(), "");

  Prefs::write(c.store(), ComfortPrefs::kKeyboardPlay, 0);
  keys->refresh();
  press({Key::Down});
  EXPECT_EQ(focusedCell(), "");
}

}  // namespace
}  // namespace lottamo
