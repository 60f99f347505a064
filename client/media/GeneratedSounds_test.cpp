// The sound files that assets/sounds/make.sh generates are the ones the main scene's sound
// manager loads, through the real mixer (SDL's dummy driver, no sound card), and they play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/media/SoundManager.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/platform/TestFolder.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/SourcePath.h"

namespace lottamo {
namespace {

TEST(GeneratedSounds, EveryClipTheManagerNeedsIsMadeAndPlayable) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::TestFolder assets;
  const std::string command = "bash '" + testsupport::sourcePath("assets/sounds/make.sh").string() +
                              "' '" + (assets.path() / "sounds").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  testsupport::ScriptedClient run({.assetsDir = assets.path()});
  auto device = std::make_shared<engine::SdlAudioDevice>();
  run.world().services().set<engine::AudioDevice>(device);
  run.loadMainScene("16x8");
  auto& sound = run.component<SoundManager>("socket");

  for (int n = 1; n <= 75; ++n) {
    ASSERT_TRUE(sound.bingoCallAudios[n]) << n;
    // Trimmed, yet the whole call is there.
    EXPECT_GT(sound.bingoCallAudios[n]->seconds(), 0.3) << n;
    EXPECT_LT(sound.bingoCallAudios[n]->seconds(), 3.0) << n;
  }
  ASSERT_GE(sound.otherAudios.size(), 3u);
  for (auto& jingle : sound.otherAudios)
    EXPECT_TRUE(jingle);
  ASSERT_TRUE(sound.chatNotification);
  ASSERT_TRUE(sound.MainGameBg->clip);
  EXPECT_TRUE(sound.MainGameBg->loop);
  EXPECT_TRUE(device->isPlaying("MusicAudio")) << "the music plays from launch";

  device->play("voice", sound.bingoCallAudios[42]);
  EXPECT_TRUE(device->isPlaying("voice"));
}

}  // namespace
}  // namespace lottamo
