// The settings panel of the player's comforts, reached from the side menu as a player does.
#include <gtest/gtest.h>

#include "client/game/PlayAssist.h"
#include "client/records/ComfortPrefs.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Toggle.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using testsupport::ScriptedClient;

constexpr const char* kCard = "MainCanvas/SettingsPanel/Card/";

bool fingerOn(ScriptedClient& c, const std::string& path) {
  const bool reacted = engine::tapObjectCentre(c.world(), path, c.context().device->screenSize());
  c.advance(0.5);
  return reacted;
}

// Signed in, with the day's games on the lobby's tiles.
void inLobby(ScriptedClient& c) {
  c.startSignedIn();
  const Json game{{"scheduleid", "11"},
                  {"gamedateutc", "2024-05-01"},
                  {"gametime", "11:00:00"},
                  {"pattern", "0"}};
  c.deliver("CompleteGames",
            Json{{"gameList", Json::array({Json::array({game}), Json::array({game})})},
                 {"gameCacheId", "c1"}});
  c.advance(0.5);
}

TEST(Settings, EachChoiceIsKeptAndTakesEffectAtOnce) {
  ScriptedClient c;
  inLobby(c);
  ASSERT_TRUE(fingerOn(c, "MainCanvas/GameLobby/AccountBar/MenuButton"));
  ASSERT_TRUE(fingerOn(c, "MainCanvas/SideMenu/Scroll/Content/Settings"));
  ASSERT_TRUE(c.shown("SettingsPanel"));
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
  Prefs::write(again.store(), ComfortPrefs::kHighContrast, 1);
  Prefs::write(again.store(), ComfortPrefs::kEffectsVolume, 30);
  inLobby(again);
  EXPECT_TRUE(engine::displayOptions(again.world()).highContrast);
  EXPECT_FLOAT_EQ(again.audio().volume("JingleAudio"), 0.3f);
  EXPECT_FLOAT_EQ(again.audio().volume("EffectsAudio"), 0.3f);
}

}  // namespace
}  // namespace lottamo
