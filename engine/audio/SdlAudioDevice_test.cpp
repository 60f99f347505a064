// SdlAudioDevice against SDL's dummy audio driver: real mixing and timing, no sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioError.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/WavTestFile.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

using testing::wavBytes;
using testing::writeFile;

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // Waits for a playing source to fall silent; the deadline only stops a stuck test.
  static bool waitUntilSilent(const AudioDevice& device, std::string_view source) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.isPlaying(source)) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  TestFolder folder;
};

TEST_F(SdlAudioDeviceTest, PlaysStopsAndCutsOffPerSource) {
  SdlAudioDevice device;
  auto longClip = device.loadClip(writeFile(folder / "long.wav", wavBytes(5.0)));
  auto shortClip = device.loadClip(writeFile(folder / "short.wav", wavBytes(0.05)));
  EXPECT_NEAR(longClip->seconds(), 5.0, 1e-3);

  device.play("voice", longClip);
  device.play("jingle", longClip);
  EXPECT_TRUE(device.isPlaying("voice"));
  EXPECT_TRUE(device.isPlaying("jingle"));
  EXPECT_FALSE(device.isPlaying("never used"));

  // The short clip replaces the long one on "voice" and ends on its own, long before 5 s.
  device.play("voice", shortClip);
  ASSERT_TRUE(waitUntilSilent(device, "voice"));
  EXPECT_TRUE(device.isPlaying("jingle"));

  device.stop("jingle");
  EXPECT_FALSE(device.isPlaying("jingle"));
}

TEST_F(SdlAudioDeviceTest, LoopsUntilStoppedAndKeepsPlayingWhileMuted) {
  SdlAudioDevice device;
  auto clip = device.loadClip(writeFile(folder / "tick.wav", wavBytes(0.02)));
  device.setMuted(true);
  device.play("music", clip, true);
  EXPECT_TRUE(device.muted());
  // Well past the clip's length it still plays: it loops.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(device.isPlaying("music"));
  device.setMuted(false);
  EXPECT_FALSE(device.muted());
  device.play("music", nullptr);
  EXPECT_FALSE(device.isPlaying("music"));
}

TEST_F(SdlAudioDeviceTest, EachSourceKeepsItsVolumeThroughAMute) {
  SdlAudioDevice device;
  auto clip = device.loadClip(writeFile(folder / "tick.wav", wavBytes(0.02)));
  EXPECT_FLOAT_EQ(device.volume("voice"), 1.0f);
  device.setVolume("voice", 0.25f);
  device.setVolume("music", 7.0f);
  device.play("voice", clip);
  device.setMuted(true);
  device.setMuted(false);
  EXPECT_FLOAT_EQ(device.volume("voice"), 0.25f);
  EXPECT_FLOAT_EQ(device.volume("music"), 1.0f);
  EXPECT_FLOAT_EQ(device.volume("effects"), 1.0f);
}

TEST_F(SdlAudioDeviceTest, RefusesBadFilesAndForeignClips) {
  SdlAudioDevice device;
  EXPECT_THROW(device.loadClip(folder / "missing.wav"), AudioError);
  auto text = std::vector<std::uint8_t>{'n', 'o', 'p', 'e'};
  EXPECT_THROW(device.loadClip(writeFile(folder / "bad.wav", text)), AudioError);
  NullAudioDevice other;
  auto foreign = other.loadClip(writeFile(folder / "ok.wav", wavBytes(0.05)));
  EXPECT_THROW(device.play("voice", foreign), AudioError);
}

TEST_F(SdlAudioDeviceTest, ManyClipsHoldAFewMegabytesAndEveryOneStillPlays) {
  SdlAudioDevice device;
  // Music that loops while the number calls come and go is never dropped.
  auto music = device.loadClip(writeFile(folder / "music.wav", wavBytes(6.0)));
  device.play("music", music, true);
  std::vector<std::shared_ptr<const AudioClip>> calls;
  for (int i = 0; i < 75; ++i)
    calls.push_back(
        device.loadClip(writeFile(folder / ("call_" + std::to_string(i) + ".wav"), wavBytes(1.2))));
  // Each call takes 212 kB as mixed (44.1 kHz stereo); all 75 would be 16 MB.
  EXPECT_LE(device.convertedBytes(), SdlAudioDevice::kConvertedBudget + 220 * 1024);
  for (int i : {0, 1, 40, 74, 0}) {
    device.play("voice", calls[i]);
    EXPECT_TRUE(device.isPlaying("voice")) << i;
    EXPECT_TRUE(device.isPlaying("music")) << i;
  }
  EXPECT_LE(device.convertedBytes(), SdlAudioDevice::kConvertedBudget + 220 * 1024);
}

TEST_F(SdlAudioDeviceTest, DevicesShareTheMixerWithoutSharingSources) {
  auto clip = [&] {
    SdlAudioDevice loader;
    return loader.loadClip(writeFile(folder / "long.wav", wavBytes(5.0)));
  }();  // the clip outlives the device that loaded it
  SdlAudioDevice a;
  SdlAudioDevice b;
  a.play("voice", clip);
  b.play("voice", clip);
  b.stop("voice");
  EXPECT_TRUE(a.isPlaying("voice"));
  EXPECT_FALSE(b.isPlaying("voice"));
}

}  // namespace
}  // namespace engine
