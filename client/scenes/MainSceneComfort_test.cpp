// The settings panel of the player's comforts, reached from the side menu as a player does.
#include <gtest/gtest.h>

#include "client/game/GamePageScript.h"
#include "client/game/PlayAssist.h"
#include "client/records/ComfortPrefs.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/Toggle.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using testsupport::ScriptedClient;

// Plays the settings panel through simulated taps and checks the outcome in the stored
// preferences, the display options, the audio volumes and the texts on screen. The first test
// changes settings one by one and then starts a client whose preferences were written beforehand.
// The second flips every switch and lowers every volume, restarts on the same device folder and
// plays a game to see the choices at work. Both reach the panel through the account bar's menu
// button, which needs the lobby's games delivered first.
constexpr const char* kCard = "MainCanvas/SettingsPanel/Card/";

// Returns whether the tap was taken, and lets half a second pass first so that the caller sees its
// effects.
bool fingerOn(ScriptedClient& c, const std::string& path) {
  const bool reacted = engine::tapObjectCentre(c.world(), path, c.context().device->screenSize());
  c.advance(0.5);
  return reacted;
}

// The day's games on the lobby's tiles.
void showGames(ScriptedClient& c) {
  const Json game{{"scheduleid", "11"},
                  {"gamedateutc", "2024-05-01"},
                  {"gametime", "11:00:00"},
                  {"pattern", "0"}};
  // The same game is delivered in both inner lists.
  c.deliver("CompleteGames",
            Json{{"gameList", Json::array({Json::array({game}), Json::array({game})})},
                 {"gameCacheId", "c1"}});
  c.advance(0.5);
}

// Signed in, with the day's games on the lobby's tiles.
void inLobby(ScriptedClient& c) {
  c.startSignedIn();
  showGames(c);
}

TEST(Settings, EachChoiceIsKeptAndTakesEffectAtOnce) {
  ScriptedClient c;
  inLobby(c);
  ASSERT_TRUE(fingerOn(c, "MainCanvas/GameLobby/AccountBar/MenuButton"));
  ASSERT_TRUE(fingerOn(c, "MainCanvas/SideMenu/Scroll/Content/Settings"));
  ASSERT_TRUE(c.shown("SettingsPanel"));
  // Opening the settings has to put the side menu away, or its closer would still be showing.
  EXPECT_FALSE(c.shown("MenuCloser"));

  // Every switch starts as the game has it.
  for (const char* name : {"AutoDaub", "CardHints", "WinningLine", "SafeBalls", "HighContrast"})
    EXPECT_FALSE(c.component<engine::Toggle>(std::string(kCard) + name).isOn()) << name;
  EXPECT_TRUE(c.component<engine::Toggle>(std::string(kCard) + "KeyboardPlay").isOn());
  EXPECT_EQ(c.textOf(std::string(kCard) + "CallVolume/Value"), "100");

  ASSERT_TRUE(fingerOn(c, std::string(kCard) + "HighContrast"));
  EXPECT_EQ(Prefs::read(c.store(), ComfortPrefs::kHighContrast), 1);
  EXPECT_TRUE(engine::displayOptions(c.world()).highContrast);

  ASSERT_TRUE(fingerOn(c, std::string(kCard) + "SafeBalls"));
  EXPECT_EQ(engine::displayOptions(c.world()).spriteFor("ball_G"), "ball_safe_G");

  // Each tap moves a volume by ten: two from 100 give 80, heard as 0.8. Music is already at 100,
  // so Louder must leave it there.
  ASSERT_TRUE(fingerOn(c, std::string(kCard) + "CallVolume/Softer"));
  ASSERT_TRUE(fingerOn(c, std::string(kCard) + "CallVolume/Softer"));
  ASSERT_TRUE(fingerOn(c, std::string(kCard) + "MusicVolume/Louder"));
  EXPECT_EQ(c.textOf(std::string(kCard) + "CallVolume/Value"), "80");
  EXPECT_EQ(Prefs::read(c.store(), ComfortPrefs::kMusicVolume), 100) << "never above full";
  EXPECT_FLOAT_EQ(c.audio().volume("CallAudio"), 0.8f);
  EXPECT_FLOAT_EQ(c.audio().volume("MusicAudio"), 1.0f);

  ASSERT_TRUE(fingerOn(c, std::string(kCard) + "CloseButton"));
  EXPECT_FALSE(c.shown("SettingsPanel"));

  // The next start applies what was kept.
  ScriptedClient again;
  // Written before the client starts and with the panel never opened, so the values checked below
  // can only have been applied by the start itself.
  Prefs::write(again.store(), ComfortPrefs::kHighContrast, 1);
  Prefs::write(again.store(), ComfortPrefs::kEffectsVolume, 30);
  inLobby(again);
  EXPECT_TRUE(engine::displayOptions(again.world()).highContrast);
  // One effects setting drives two audio sources, the jingles and the effects.
  EXPECT_FLOAT_EQ(again.audio().volume("JingleAudio"), 0.3f);
  EXPECT_FLOAT_EQ(again.audio().volume("EffectsAudio"), 0.3f);
}

// Does not sign in, unlike inLobby; it is for clients that GamePageScript has set up. A failed
// ASSERT here leaves only this helper, and the calling test goes on.
void openSettings(ScriptedClient& c) {
  showGames(c);
  ASSERT_TRUE(fingerOn(c, "MainCanvas/GameLobby/AccountBar/MenuButton"));
  ASSERT_TRUE(fingerOn(c, "MainCanvas/SideMenu/Scroll/Content/Settings"));
  ASSERT_TRUE(c.shown("SettingsPanel"));
}

// Every choice made in the panel, the client quit and started again on the same device: the
// panel shows what was chosen and the game page plays by it.
TEST(Settings, EveryChoiceHoldsOnTheGamePageAfterARestart) {
  using gametest::GamePageScript;
  using gametest::numberAt;
  using gametest::ticketNumbers;
  // Declared outside the inner block so that the folder outlives the first client and both clients
  // keep their preferences in it.
  engine::TestFolder device;
  const char* switched[] = {"AutoDaub",     "CardHints", "WinningLine",
                            "KeyboardPlay", "SafeBalls", "HighContrast"};
  {
    // The block's end destroys this client before the second one opens the same folder, which
    // stands for quitting the game.
    GamePageScript first("me", "GUEST", 500, device.path());
    openSettings(first);
    // One tap flips each switch from its default: five turn on, while KeyboardPlay, on from the
    // start, turns off. This is why the check after the restart expects every name but that one to
    // be on.
    for (const char* name : switched)
      ASSERT_TRUE(fingerOn(first, std::string(kCard) + name)) << name;
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(fingerOn(first, std::string(kCard) + "CallVolume/Softer"));
    for (int i = 0; i < 5; ++i)
      ASSERT_TRUE(fingerOn(first, std::string(kCard) + "MusicVolume/Softer"));
    ASSERT_TRUE(fingerOn(first, std::string(kCard) + "EffectsVolume/Softer"));
    ASSERT_TRUE(fingerOn(first, std::string(kCard) + "CloseButton"));
  }

  GamePageScript c("me", "GUEST", 500, device.path());
  // Checked before the panel is opened, so these show that the start applied the choices without
  // it.
  EXPECT_TRUE(engine::displayOptions(c.world()).highContrast);
  EXPECT_EQ(engine::displayOptions(c.world()).spriteFor("ball_B"), "ball_safe_B");
  EXPECT_FLOAT_EQ(c.audio().volume("CallAudio"), 0.7f);
  EXPECT_FLOAT_EQ(c.audio().volume("MusicAudio"), 0.5f);
  EXPECT_FLOAT_EQ(c.audio().volume("EffectsAudio"), 0.9f);
  openSettings(c);
  for (const char* name : switched)
    EXPECT_EQ(c.component<engine::Toggle>(std::string(kCard) + name).isOn(),
              std::string(name) != "KeyboardPlay")
        << name;
  EXPECT_EQ(c.textOf(std::string(kCard) + "CallVolume/Value"), "70");
  EXPECT_EQ(c.textOf(std::string(kCard) + "MusicVolume/Value"), "50");
  EXPECT_EQ(c.textOf(std::string(kCard) + "EffectsVolume/Value"), "90");
  ASSERT_TRUE(fingerOn(c, std::string(kCard) + "CloseButton"));

  // A game that allows daub assist: the calls daub themselves, the second card says what it
  // needs, the completed line is lit, and the keyboard plays nothing.
  c.storeTickets({}, {{1, ticketNumbers(0)}, {2, ticketNumbers(3)}}, true);
  c.enter();
  // Positions 10 to 14 are the middle row and 12 is the free centre, so these four calls complete
  // a line on the first card. The test never taps a cell, so the daubs can only come from the
  // assist.
  c.calls({numberAt(10), numberAt(11), numberAt(13), numberAt(14)});
  c.advance(0.2);
  for (int p : {10, 11, 13, 14}) {
    EXPECT_TRUE(c.card(0).isDaubed(p)) << p;
    EXPECT_EQ(c.component<engine::Image>(GamePageScript::cellPath(0, p)).color,
              PlayAssist::kLineCell)
        << p;
  }
  EXPECT_TRUE(c.bingoShown(0));
  EXPECT_EQ(c.textOf(GamePageScript::cardPath(1) + "/ToGo"), "4 to go");
  // With keyboard play on, an arrow key would be expected to bring up the focus frame; switched
  // off, the frame must stay hidden as it was built.
  engine::keyPresses(c.world()).press(engine::Key::Down);
  c.advance(0.1);
  EXPECT_FALSE(c.shown("KeyFocus"));
}

}  // namespace
}  // namespace lottamo
