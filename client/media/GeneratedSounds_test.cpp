// The sound files that assets/sounds/make.sh generates are the ones the sound manager loads, and
// each plays through the real mixer (SDL's dummy driver, no sound card).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/media/MediaTestClient.h"
#include "client/media/SoundClips.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/platform/TestFolder.h"
#include "tests/support/SourcePath.h"

namespace lottamo {
namespace {

TEST(GeneratedSounds, EveryClipTheManagerNeedsIsMadeAndPlayable) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::TestFolder out, data;
  const std::string command = "bash '" + testsupport::sourcePath("assets/sounds/make.sh").string() +
                              "' '" + out.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  testing::MediaTestClient run(data.path());
  auto& object = run.world().createObject("SoundManager");
  auto& sound = object.addComponent<SoundManager>();
  auto& music = object.addComponent<engine::AudioSource>("music");
  sound.MainGameBg = &music;
  engine::SdlAudioDevice device;
  const int loaded = loadSoundClips(sound, device, out.path(), *run.context().log);

  EXPECT_GE(loaded, 75 + 3 + 1 + 1);
  for (int n = 1; n <= 75; ++n) {
    ASSERT_TRUE(sound.bingoCallAudios[n]) << n;
    // Trimmed, yet the whole call is there.
    EXPECT_GT(sound.bingoCallAudios[n]->seconds(), 0.3) << n;
    EXPECT_LT(sound.bingoCallAudios[n]->seconds(), 3.0) << n;
  }
  ASSERT_GE(sound.otherAudios.size(), 3u);
  ASSERT_TRUE(sound.chatNotification);
  ASSERT_TRUE(music.clip);
  EXPECT_TRUE(music.loop);

  device.play("voice", sound.bingoCallAudios[42]);
  EXPECT_TRUE(device.isPlaying("voice"));
}

}  // namespace
}  // namespace lottamo
