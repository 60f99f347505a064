// The player against real GStreamer decoding of clips made here with gst-launch-1.0, on a world
// whose frames a test runs: the clip's clock is the world's time, the decoding GStreamer's own.
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;

// 2 s at 10 pictures a second, 160x90, with a tone; or without sound.
fs::path makeClip(const TestFolder& folder, bool withSound) {
  const fs::path clip = folder / (withSound ? "clip.webm" : "silent.webm");
  std::string command =
      "gst-launch-1.0 -q webmmux name=mux ! filesink location='" + clip.string() +
      "' videotestsrc num-buffers=20 pattern=ball ! video/x-raw,width=160,height=90,framerate=10/1"
      " ! vp8enc deadline=1 ! queue ! mux.";
  if (withSound)
    command +=
        " audiotestsrc num-buffers=20 samplesperbuffer=4410 ! audioconvert ! vorbisenc"
        " ! queue ! mux.";
  EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
  return clip;
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  TestFolder folder;
  World world;
  GameObject& screen = world.createObject("Screen");
  Image& image = screen.addComponent<Image>();
  AudioSource& sound = screen.addComponent<AudioSource>("VideoSound");
  VideoPlayer& player = screen.addComponent<VideoPlayer>();
  int finished = 0;
  std::string error;

  void SetUp() override {
    world.tick(0);
    player.targetImage = &image;
    player.audioOutput = &sound;
    player.loopPointReached = [this] { ++finished; };
    player.errorReceived = [this](const std::string& e) { error = e; };
  }

  // Frames of the world until `done`; the wall clock only guards against a decoder that hangs.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      world.tick(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(VideoPlayerTest, PlaysAClipToItsEndOnTheWorldsClockWithItsSound) {
  player.clip = makeClip(folder, true);
  player.Prepare();
  player.Play();
  ASSERT_TRUE(runUntil([&] { return player.isPrepared() || !error.empty(); })) << "never prepared";
  ASSERT_EQ(error, "");
  EXPECT_NEAR(player.length(), 2.0, 0.15);

  // Half a second of frames shows the pictures of the first half second only.
  const double start = player.time();
  for (int i = 0; i < 15; ++i) {
    world.tick(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_NEAR(player.time() - start, 0.5, 1e-6);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_GE(player.framesShown(), 3);
  EXPECT_LE(player.framesShown(), 6);
  ASSERT_TRUE(image.picture);
  EXPECT_EQ(image.picture->width, 160);
  EXPECT_EQ(image.picture->height, 90);

  ASSERT_TRUE(runUntil([&] { return finished > 0 || !error.empty(); })) << "never ended";
  EXPECT_EQ(error, "");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_NEAR(player.time(), 1.9, 0.2);
  EXPECT_GE(player.framesShown(), 15);
  ASSERT_TRUE(sound.clip) << "the clip's sound was not loaded";
  EXPECT_NEAR(sound.clip->seconds(), 2.0, 0.3);

  // Frames after the end change nothing and call nobody again.
  runUntil([n = 0]() mutable { return ++n > 10; });
  EXPECT_EQ(finished, 1);
}

TEST_F(VideoPlayerTest, AClipWithoutSoundPlaysSilently) {
  player.clip = makeClip(folder, false);
  player.Prepare();
  player.Play();
  ASSERT_TRUE(runUntil([&] { return finished > 0 || !error.empty(); }));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(sound.clip);
  EXPECT_GE(player.framesShown(), 15);
}

TEST_F(VideoPlayerTest, StoppedMidwayItEndsWithoutReachingTheEnd) {
  player.clip = makeClip(folder, true);
  player.Prepare();
  player.Play();
  ASSERT_TRUE(runUntil([&] { return player.framesShown() >= 3; }));
  player.Stop();
  runUntil([n = 0]() mutable { return ++n > 60; });
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
}

TEST_F(VideoPlayerTest, AMissingOrDamagedClipIsReportedAndNeverPrepared) {
  {
    std::ofstream out(folder / "bad.webm");
    out << "this is not a clip";
  }
  for (const fs::path& clip : {folder / "missing.webm", folder / "bad.webm"}) {
    SCOPED_TRACE(clip);
    error.clear();
    player.clip = clip;
    player.Prepare();
    player.Play();
    ASSERT_TRUE(runUntil([&] { return !error.empty(); }));
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(image.picture);
  }
}

}  // namespace
}  // namespace engine
