/*
 * Runs SoundManager inside a scripted main scene and checks which clips reached which audio
 * source. Tests build a SoundRun, arrange panels and the sound flag, trigger a sound and read the
 * recorded plays by source name. Spoken calls start a frame late, so the client must be advanced
 * before they are expected. Passing the same data folder to several SoundRuns carries the stored
 * switch across restarts.
 */
#include "client/media/SoundManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/records/Prefs.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Image.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using testsupport::ScriptedClient;

// The sources the main scene gives the sound manager, by their names on the device.
constexpr const char* kVoice = "CallAudio";
constexpr const char* kJingle = "JingleAudio";
constexpr const char* kEffects = "EffectsAudio";
constexpr const char* kMusic = "MusicAudio";

constexpr const char* kLobbySwitch = "MainCanvas/GameLobby/AccountBar/SoundButton";
constexpr const char* kGameSwitch = "GameSoundButton";

// One run of the main scene with test clips; `dataDir` keeps the store for a restart.
struct SoundRun {
  explicit SoundRun(const std::filesystem::path& dataDir = {},
                    std::optional<std::string> storedSwitch = std::nullopt)
      : c({.sounds = true, .dataDir = dataDir}) {
    // The preference has to be stored before the scene loads, because Awake reads it then to set
    // the flag and the pictures.
    if (storedSwitch)
      c.settingsStore().setString("bingoSoundstatus", *storedSwitch);
    c.loadMainScene("16x8");
  }

  SoundManager& sound() { return c.component<SoundManager>("socket"); }
  bool on() { return c.context().canPlaySound; }
  std::string picture(const char* button) { return c.component<engine::Image>(button).sprite; }
  // The game page, with or without the loader the manager consults, or the lobby.
  void showGame(bool loader) {
    c.object("GameLobby").SetActive(false);
    c.object("GamePage").SetActive(true);
    // Set on each call, so a table row does not inherit the loader state of the row before it.
    sound().loadingPanel->SetActive(loader);
  }
  void showLobby() {
    c.object("GamePage").SetActive(false);
    c.object("GameLobby").SetActive(true);
  }

  ScriptedClient c;
};

TEST(SoundManager, TheSceneLoadsEveryClipAndLoopsTheMusic) {
  SoundRun run;
  auto& sound = run.sound();
  // 75 calls plus the unused element 0 make 76.
  ASSERT_EQ(sound.bingoCallAudios.size(), 76u);
  for (int n = 1; n <= 75; ++n)
    ASSERT_TRUE(sound.bingoCallAudios[n]) << n;
  // Checking the name at the last index catches a list shifted by one, which the null checks above
  // would not.
  EXPECT_EQ(sound.bingoCallAudios[75]->name(), "call_75.wav");
  EXPECT_EQ(sound.otherAudios.size(), 3u);
  ASSERT_TRUE(sound.chatNotification);
  ASSERT_TRUE(sound.MainGameBg->clip);
  EXPECT_EQ(sound.MainGameBg->clip->name(), "bg_music.wav");
  EXPECT_TRUE(sound.MainGameBg->loop);
}

// The music plays from launch when the stored switch is on, and stays quiet when it is off.
TEST(SoundManager, TheStoredSwitchDecidesTheSoundAndTheMusicAtLaunch) {
  // "yes" shows that a non-empty value must be exactly "Y" to count as on.
  struct Case {
    std::optional<std::string> stored;  // none: absent
    bool on;
  } cases[] = {{std::nullopt, true}, {"Y", true}, {"", true}, {"N", false}, {"yes", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? "\"" + *c.stored + "\"" : "absent");
    SoundRun run({}, c.stored);
    EXPECT_EQ(run.on(), c.on);
    EXPECT_EQ(run.picture(kLobbySwitch), c.on ? "sound_on" : "sound_off");
    EXPECT_EQ(run.picture(kGameSwitch), c.on ? "sound_on" : "sound_off");
    EXPECT_EQ(run.c.audio().playingClip(kMusic), c.on ? "bg_music.wav" : "");
  }
}

TEST(SoundManager, TheSwitchIsStoredAndSurvivesARestart) {
  engine::TestFolder folder;
  const auto data = folder.path() / "data";
  {
    // The enclosing block destroys this client before the next one opens the same folder, so the
    // second run can learn the setting only from the store.
    SoundRun run(data);
    EXPECT_TRUE(run.on()) << "a fresh install plays sound";
    EXPECT_TRUE(run.c.audio().isPlaying(kMusic));
    run.showLobby();
    ASSERT_TRUE(run.c.tap(kLobbySwitch));
    EXPECT_FALSE(run.on());
    // One tap must change both pictures, since showSwitch updates the lobby and game buttons as a
    // pair.
    EXPECT_EQ(run.picture(kLobbySwitch), "sound_off");
    EXPECT_EQ(run.picture(kGameSwitch), "sound_off");
    EXPECT_FALSE(run.c.audio().isPlaying(kMusic));
    EXPECT_EQ(Prefs::bingoSoundstatus(run.c.settingsStore()), "N");
  }
  {
    SoundRun restarted(data);
    EXPECT_FALSE(restarted.on()) << "silent after a restart";
    EXPECT_EQ(restarted.picture(kLobbySwitch), "sound_off");
    EXPECT_FALSE(restarted.c.audio().isPlaying(kMusic));
    restarted.showGame(false);
    ASSERT_TRUE(restarted.c.tap(kGameSwitch));  // the game page's switch is the same switch
    EXPECT_TRUE(restarted.on());
    EXPECT_EQ(restarted.picture(kLobbySwitch), "sound_on");
    EXPECT_EQ(restarted.c.audio().playingClip(kMusic), "bg_music.wav");
  }
  // A third run proves that switching back on is stored too, replacing the earlier "N".
  SoundRun again(data);
  EXPECT_TRUE(again.on());
  EXPECT_EQ(again.c.audio().playingClip(kMusic), "bg_music.wav");
}

TEST(SoundManager, SpeaksACallOnlyOnTheGamePageWithoutItsLoader) {
  // Each silent row differs from the first in a single condition, so a failure points to the check
  // responsible.
  struct Case {
    const char* name;
    bool game, loader, soundOn, spoken;
  } cases[] = {{"game page", true, false, true, true},
               {"loader showing", true, true, true, false},
               {"lobby", false, false, true, false},
               {"sound off", true, false, false, false}};
  SoundRun run;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One SoundRun serves all rows, so plays recorded by an earlier row would otherwise be counted
    // again.
    run.c.audio().clearEvents();
    if (c.game)
      run.showGame(c.loader);
    else
      run.showLobby();
    // Writing the flag directly leaves the stored preference and the music alone, unlike a press
    // of the switch.
    run.c.context().canPlaySound = c.soundOn;
    run.sound().playSound(5);
    EXPECT_TRUE(run.c.audio().playedClips(kVoice).empty()) << "one frame later, not at once";
    run.c.advance(0.1);
    EXPECT_EQ(run.c.audio().playedClips(kVoice),
              c.spoken ? std::vector<std::string>{"call_05.wav"} : std::vector<std::string>{});
  }
}

TEST(SoundManager, ANewCallCutsOffTheLastAndUnknownNumbersAreSilent) {
  SoundRun run;
  run.showGame(false);
  run.sound().playSound(5);
  run.c.advance(0.1);
  // 75 is the highest filled element, 0 is the null one and 76 lies past the end. All three
  // requests wait for the same advance, and the two that clipAt refuses must neither stop nor
  // replace call 75.
  run.sound().playSound(75);
  run.sound().playSound(0);
  run.sound().playSound(76);
  run.c.advance(0.1);
  EXPECT_EQ(run.c.audio().playingClip(kVoice), "call_75.wav");
  EXPECT_EQ(run.c.audio().playedClips(kVoice),
            (std::vector<std::string>{"call_05.wav", "call_75.wav"}));
}

TEST(SoundManager, AJingleAlwaysStopsTheSpokenCall) {
  SoundRun run;
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    // The call has to be playing before the flag goes off, or the second pass would give the
    // jingle nothing to stop.
    run.c.context().canPlaySound = true;
    run.showGame(false);
    run.sound().playSound(9);
    run.c.advance(0.1);
    ASSERT_TRUE(run.c.audio().isPlaying(kVoice));
    run.c.context().canPlaySound = soundOn;
    run.c.audio().clearEvents();

    run.sound().playOtherSound(1);
    EXPECT_FALSE(run.c.audio().isPlaying(kVoice));
    EXPECT_EQ(run.c.audio().playedClips(kJingle),
              soundOn ? std::vector<std::string>{"jingle_1.wav"} : std::vector<std::string>{});
  }
}

TEST(SoundManager, ACallStillWaitingForItsFrameIsNotSpokenAfterAJingle) {
  SoundRun run;
  run.showGame(false);
  run.sound().playSound(12);
  // No frame passes between the two requests, so call 12 is still suspended here. playOtherSound
  // raises callGeneration_ through stopPlayCall, and the call finds a different number when it
  // resumes.
  run.sound().playOtherSound(2);
  run.c.advance(0.15);
  EXPECT_TRUE(run.c.audio().playedClips(kVoice).empty());
  EXPECT_EQ(run.c.audio().playingClip(kJingle), "jingle_2.wav");
}

TEST(SoundManager, ChatNotificationOnlyInTheLobbyWithoutTheWinnerPopup) {
  SoundRun run;
  // The recent-winner pop-up is a feature the scene does not have yet; a stand-in takes its
  // place over the lobby.
  auto& popup = run.c.world().createObject("RecentWinner", &run.c.object("GameLobby"));
  // playSoundEffects skips the pop-up check while this optional link is empty, so the link must be
  // set for the pop-up row to prove anything.
  run.sound().recentWinnerPanel = &popup;
  struct Case {
    const char* name;
    const char* effect;
    bool lobby, popup, soundOn, plays;
  } cases[] = {{"lobby", "chatNotification", true, false, true, true},
               {"winner pop-up open", "chatNotification", true, true, true, false},
               {"game page", "chatNotification", false, false, true, false},
               {"sound off", "chatNotification", true, false, false, false},
               {"unknown effect", "coinDrop", true, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.c.audio().clearEvents();
    if (c.lobby)
      run.showLobby();
    else
      run.showGame(false);
    popup.SetActive(c.popup);
    run.c.context().canPlaySound = c.soundOn;
    // No advance is needed before the check, because effects play directly and not through a
    // coroutine.
    run.sound().playSoundEffects(c.effect);
    EXPECT_EQ(
        run.c.audio().playedClips(kEffects),
        c.plays ? std::vector<std::string>{"chat_notification.wav"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lottamo
