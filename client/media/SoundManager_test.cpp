#include "client/media/SoundManager.h"

#include <gtest/gtest.h>

#include <string>

#include "client/media/MediaTestClient.h"
#include "client/media/SoundClips.h"
#include "client/records/Prefs.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavTestFile.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Image.h"

namespace lottamo {
namespace {

constexpr const char* kVoice = "voice";
constexpr const char* kJingle = "jingle";
constexpr const char* kEffects = "effects";
constexpr const char* kMusic = "music";

// A folder of sound files named as the generated assets are.
struct SoundFolder {
  SoundFolder() {
    const auto wav = engine::testing::wavBytes(0.05);
    for (int n = 1; n <= 75; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "call_%02d.wav", n);
      engine::testing::writeFile(folder / name, wav);
    }
    for (const char* name :
         {"jingle_0.wav", "jingle_1.wav", "jingle_2.wav", "chat_notification.wav", "bg_music.wav"})
      engine::testing::writeFile(folder / name, wav);
  }
  engine::TestFolder folder;
};

// One run of the client with a sound manager wired as the main scene wires it.
struct SoundRun {
  SoundRun(const std::filesystem::path& dataDir, const std::filesystem::path& sounds)
      : client(dataDir) {
    auto& world = client.world();
    world.services().set<engine::AudioDevice>(device);
    auto& root = world.createObject("SoundManager");
    auto source = [&](const char* name) {
      return &world.createObject(name, &root).addComponent<engine::AudioSource>(name);
    };
    auto button = [&](const char* name) {
      auto& object = world.createObject(name);
      object.addComponent<engine::Image>();
      return &object.addComponent<engine::Button>();
    };
    gamePanel = &world.createObject("GamePanel");
    loadingPanel = &world.createObject("Loader", gamePanel);
    lobby = &world.createObject("GameLobby");
    winnerPopup = &world.createObject("RecentWinner", lobby);

    sound = &root.addComponent<SoundManager>();
    sound->audio = source(kVoice);
    sound->otherAudio = source(kJingle);
    sound->soundEffects = source(kEffects);
    sound->MainGameBg = source(kMusic);
    sound->gamePanel = gamePanel;
    sound->loadingPanel = loadingPanel;
    sound->gameLobby = lobby;
    sound->recentWinnerPanel = winnerPopup;
    sound->soundButton = button("SoundButton");
    sound->soundButton_gameLobby = button("LobbySoundButton");
    sound->muteButtonImage = engine::Sprite::ofAsset("mute");
    sound->unmuteButtonImage = engine::Sprite::ofAsset("unmute");
    sound->muteButtonImageGameLobby = engine::Sprite::ofAsset("mute_lobby");
    sound->unmuteButtonImageGameLobby = engine::Sprite::ofAsset("unmute_lobby");
    sound->soundButton->bind(*sound, "muteAndunmute");
    sound->soundButton_gameLobby->bind(*sound, "muteAndunmute");
    loaded = loadSoundClips(*sound, *device, sounds, *client.context().log);
    // The switch is read when the manager wakes, as in a scene built before its first frame.
    sound->Awake();
  }

  std::string buttonPicture(engine::Button* b) {
    return b->gameObject().getComponent<engine::Image>()->sprite;
  }
  bool on() { return client.context().canPlaySound; }
  // The game page with its loader, or the lobby with the winner pop-up, as shown.
  void showGame(bool loader) {
    lobby->SetActive(false);
    gamePanel->SetActive(true);
    loadingPanel->SetActive(loader);
  }
  void showLobby(bool popup) {
    gamePanel->SetActive(false);
    lobby->SetActive(true);
    winnerPopup->SetActive(popup);
  }

  std::shared_ptr<engine::NullAudioDevice> device = std::make_shared<engine::NullAudioDevice>();
  testing::MediaTestClient client;
  engine::GameObject* gamePanel;
  engine::GameObject* loadingPanel;
  engine::GameObject* lobby;
  engine::GameObject* winnerPopup;
  SoundManager* sound;
  int loaded = 0;
};

struct SoundManagerTest : ::testing::Test {
  SoundFolder sounds;
  engine::TestFolder data;
  SoundRun run{data.path(), sounds.folder.path()};
};

TEST_F(SoundManagerTest, LoadsEveryGeneratedClip) {
  EXPECT_EQ(run.loaded, 75 + 3 + 1 + 1);
  ASSERT_EQ(run.sound->bingoCallAudios.size(), 76u);
  EXPECT_EQ(run.sound->bingoCallAudios[75]->name(), "call_75.wav");
  EXPECT_EQ(run.sound->otherAudios.size(), 3u);
}

TEST_F(SoundManagerTest, TheSwitchIsStoredAndSurvivesARestart) {
  EXPECT_TRUE(run.on()) << "a fresh install plays sound";
  EXPECT_EQ(run.buttonPicture(run.sound->soundButton), "mute");
  EXPECT_EQ(run.buttonPicture(run.sound->soundButton_gameLobby), "mute_lobby");
  run.sound->MainGameBg->Play();

  ASSERT_TRUE(run.sound->soundButton->click());
  EXPECT_FALSE(run.on());
  EXPECT_EQ(run.buttonPicture(run.sound->soundButton), "unmute");
  EXPECT_EQ(run.buttonPicture(run.sound->soundButton_gameLobby), "unmute_lobby");
  EXPECT_FALSE(run.device->isPlaying(kMusic));
  EXPECT_EQ(Prefs::bingoSoundstatus(*run.client.context().store), "N");

  {
    SoundRun restarted(data.path(), sounds.folder.path());
    EXPECT_FALSE(restarted.on()) << "silent after a restart";
    EXPECT_EQ(restarted.buttonPicture(restarted.sound->soundButton), "unmute");
    ASSERT_TRUE(restarted.sound->soundButton_gameLobby->click());
    EXPECT_TRUE(restarted.on());
    EXPECT_EQ(restarted.buttonPicture(restarted.sound->soundButton_gameLobby), "mute_lobby");
    EXPECT_EQ(restarted.device->playingClip(kMusic), "bg_music.wav");
  }
  SoundRun again(data.path(), sounds.folder.path());
  EXPECT_TRUE(again.on());
}

TEST_F(SoundManagerTest, ReadsTheStoredSwitch) {
  struct Case {
    const char* stored;  // nullptr: absent
    bool on;
  } cases[] = {{nullptr, true}, {"Y", true}, {"", true}, {"N", false}, {"yes", false}};
  auto& store = *run.client.context().store;
  for (const auto& c : cases) {
    if (c.stored)
      store.setString("bingoSoundstatus", c.stored);
    else
      store.deleteKey("bingoSoundstatus");
    run.sound->Awake();
    EXPECT_EQ(run.on(), c.on) << (c.stored ? c.stored : "absent");
  }
}

TEST_F(SoundManagerTest, SpeaksACallOnlyOnTheGamePageWithoutItsLoader) {
  struct Case {
    const char* name;
    bool game, loader, soundOn, spoken;
  } cases[] = {{"game page", true, false, true, true},
               {"loader showing", true, true, true, false},
               {"lobby", false, false, true, false},
               {"sound off", true, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.device->clearEvents();
    if (c.game)
      run.showGame(c.loader);
    else
      run.showLobby(false);
    run.client.context().canPlaySound = c.soundOn;
    run.sound->playSound(5);
    EXPECT_TRUE(run.device->playedClips(kVoice).empty()) << "one frame later, not at once";
    run.client.frames(2);
    EXPECT_EQ(run.device->playedClips(kVoice),
              c.spoken ? std::vector<std::string>{"call_05.wav"} : std::vector<std::string>{});
  }
}

TEST_F(SoundManagerTest, ANewCallCutsOffTheLastAndUnknownNumbersAreSilent) {
  run.showGame(false);
  run.sound->playSound(5);
  run.client.frames(2);
  run.sound->playSound(75);
  run.sound->playSound(0);
  run.sound->playSound(76);
  run.client.frames(2);
  EXPECT_EQ(run.device->playingClip(kVoice), "call_75.wav");
  EXPECT_EQ(run.device->playedClips(kVoice),
            (std::vector<std::string>{"call_05.wav", "call_75.wav"}));
}

TEST_F(SoundManagerTest, AJingleAlwaysStopsTheSpokenCall) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    run.client.context().canPlaySound = true;
    run.showGame(false);
    run.sound->playSound(9);
    run.client.frames(2);
    ASSERT_TRUE(run.device->isPlaying(kVoice));
    run.client.context().canPlaySound = soundOn;
    run.device->clearEvents();

    run.sound->playOtherSound(1);
    EXPECT_FALSE(run.device->isPlaying(kVoice));
    EXPECT_EQ(run.device->playedClips(kJingle),
              soundOn ? std::vector<std::string>{"jingle_1.wav"} : std::vector<std::string>{});
  }
}

TEST_F(SoundManagerTest, ACallStillWaitingForItsFrameIsNotSpokenAfterAJingle) {
  run.showGame(false);
  run.sound->playSound(12);
  run.sound->playOtherSound(2);
  run.client.frames(3);
  EXPECT_TRUE(run.device->playedClips(kVoice).empty());
  EXPECT_EQ(run.device->playingClip(kJingle), "jingle_2.wav");
}

TEST_F(SoundManagerTest, ChatNotificationOnlyInTheLobbyWithoutTheWinnerPopup) {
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
    run.device->clearEvents();
    if (c.lobby)
      run.showLobby(c.popup);
    else
      run.showGame(false);
    run.client.context().canPlaySound = c.soundOn;
    run.sound->playSoundEffects(c.effect);
    EXPECT_EQ(
        run.device->playedClips(kEffects),
        c.plays ? std::vector<std::string>{"chat_notification.wav"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lottamo
