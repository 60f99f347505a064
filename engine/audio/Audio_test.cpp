/*
 * Checks WAV parsing, the recording device and AudioSource without any sound hardware. WAV bytes
 * are built in memory, and where a device must load them they are first written to a TestFolder.
 * The source tests that need a clip register a NullAudioDevice in the world's services and keep a
 * pointer to it, so they can compare what the source did with what the device recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavInfo.h"
#include "engine/audio/WavTestFile.h"
#include "engine/core/World.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

using testing::wavBytes;
using testing::writeFile;
using Action = NullAudioDevice::Action;

std::vector<std::uint8_t> bytesOf(std::string text) {
  return {text.begin(), text.end()};
}

TEST(WavInfo, ReadsWhatTheFileDeclares) {
  const WavInfo info = readWavInfo(wavBytes(0.5, 22050, 2));
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.sampleRate, 22050);
  EXPECT_EQ(info.bitsPerSample, 16);
  EXPECT_NEAR(info.seconds(), 0.5, 1e-3);
}

TEST(WavInfo, SkipsUnknownChunksAndCountsOnlyDataPresent) {
  auto bytes = wavBytes(0.25);
  // A LIST chunk of odd size (padded) between the format and the data.
  const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is where the 12-byte RIFF header and the 24-byte format chunk end. The LIST chunk
  // declares 3 bytes but takes 8 + 3 + 1 = 12, so a reader that ignored the pad byte would look
  // for the data header one byte early.
  bytes.insert(bytes.begin() + 36, list.begin(), list.end());
  EXPECT_NEAR(readWavInfo(bytes).seconds(), 0.25, 1e-3);
  // A cut file plays what it holds.
  bytes.resize(bytes.size() - 22050 / 8 * 2);
  // The cut removed 22050 / 8 * 2 = 2756 * 2 = 5512 bytes, an eighth of a second of 16-bit mono at
  // 22050 Hz. The data header still declares the full length, so 0.125 shows that only the bytes
  // present count.
  EXPECT_NEAR(readWavInfo(bytes).seconds(), 0.125, 1e-3);
}

TEST(WavInfo, RefusesWhatIsNotAPcmWav) {
  auto compressed = wavBytes(0.1);
  compressed[20] = 0x55;  // MP3 inside RIFF
  auto noData = wavBytes(0.1);
  // Keeping 36 of the 44 header bytes cuts off the data chunk's own 8-byte header along with the
  // samples.
  noData.resize(44 - 8);
  auto zeroRate = wavBytes(0.1);
  // Bytes 24 to 27 hold the sample rate, without which no duration can be worked out.
  std::fill(zeroRate.begin() + 24, zeroRate.begin() + 28, 0);
  auto dataFirst = wavBytes(0.1);
  // Renames the chunk at offset 12, the format chunk, so that a data chunk comes before any
  // format.
  std::copy_n("data", 4, dataFirst.begin() + 12);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {{"empty", {}},
                        {"text", bytesOf("hello, this is not a sound file")},
                        {"riff of another kind", bytesOf("RIFF\x04\x00\x00\x00WEBPVP8 ")},
                        {"compressed", compressed},
                        {"no data chunk", noData},
                        {"zero sample rate", zeroRate},
                        {"data before format", dataFirst}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(readWavInfo(c.bytes), AudioError);
  }
}

TEST(NullAudioDevice, LoadsOnlyReadableWavFiles) {
  TestFolder folder;
  NullAudioDevice device;
  auto clip = device.loadClip(writeFile(folder / "call_05.wav", wavBytes(0.3)));
  EXPECT_EQ(clip->name(), "call_05.wav");
  EXPECT_NEAR(clip->seconds(), 0.3, 1e-3);
  EXPECT_THROW(device.loadClip(folder / "missing.wav"), AudioError);
  EXPECT_THROW(device.loadClip(writeFile(folder / "bad.wav", bytesOf("garbage"))), AudioError);
}

TEST(NullAudioDevice, ASourcePlaysOneClipAtATime) {
  TestFolder folder;
  NullAudioDevice device;
  auto one = device.loadClip(writeFile(folder / "one.wav", wavBytes(0.1)));
  auto two = device.loadClip(writeFile(folder / "two.wav", wavBytes(0.1)));

  device.play("voice", one);
  device.play("music", two, true);
  device.play("voice", two);
  EXPECT_EQ(device.playingClip("voice"), "two.wav");
  EXPECT_EQ(device.playingClip("music"), "two.wav");
  device.stop("voice");
  EXPECT_FALSE(device.isPlaying("voice"));
  EXPECT_TRUE(device.isPlaying("music"));
  device.finish("music");
  EXPECT_FALSE(device.isPlaying("music"));

  // Replacing one.wav on voice logs no Stop and finish() logs nothing, so three plays and one
  // stop() give exactly four events.
  const std::vector<NullAudioDevice::Event> expected = {{Action::Play, "voice", "one.wav", false},
                                                        {Action::Play, "music", "two.wav", true},
                                                        {Action::Play, "voice", "two.wav", false},
                                                        {Action::Stop, "voice", "", false}};
  EXPECT_EQ(device.events(), expected);
}

TEST(NullAudioDevice, KeepsEachSourcesVolumeBetweenSilentAndFull) {
  NullAudioDevice device;
  EXPECT_FLOAT_EQ(device.volume("CallAudio"), 1.0f);
  device.setVolume("CallAudio", 0.4f);
  // Below the range, so it is stored as 0.
  device.setVolume("MusicAudio", -1.0f);
  device.setMuted(true);
  EXPECT_FLOAT_EQ(device.volume("CallAudio"), 0.4f);
  EXPECT_FLOAT_EQ(device.volume("MusicAudio"), 0.0f);
}

TEST(AudioSource, PlaysItsClipOnTheWorldsDeviceAndStopsWhenDisabled) {
  TestFolder folder;
  World world;
  auto device = std::make_shared<NullAudioDevice>();
  // Registered before the first Play(), since otherwise audioDeviceOf() would install a device of
  // its own.
  world.services().set<AudioDevice>(device);
  auto& object = world.createObject("Sound");
  auto& named = object.addComponent<AudioSource>("bg");
  auto& unnamed = object.addComponent<AudioSource>();
  named.clip = device->loadClip(writeFile(folder / "bg.wav", wavBytes(0.1)));
  named.loop = true;
  unnamed.clip = named.clip;

  named.Play();
  unnamed.Play();
  EXPECT_TRUE(named.isPlaying());
  // The unnamed source falls back on its object's path, which here is just the object's name.
  EXPECT_EQ(device->playingClip("Sound"), "bg.wav");
  EXPECT_EQ(device->events().front(), (NullAudioDevice::Event{Action::Play, "bg", "bg.wav", true}));

  object.SetActive(false);
  EXPECT_FALSE(device->isPlaying("bg"));
  EXPECT_FALSE(device->isPlaying("Sound"));
}

TEST(AudioSource, AMutedSourceIsSilentUntilUnmuted) {
  TestFolder folder;
  World world;
  auto device = std::make_shared<NullAudioDevice>();
  world.services().set<AudioDevice>(device);
  auto& source = world.createObject("Voice").addComponent<AudioSource>("voice");
  source.clip = device->loadClip(writeFile(folder / "one.wav", wavBytes(0.1)));
  source.Play();
  source.setMute(true);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.setMute(false);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // The Play() made while muted never reached the device, so three calls leave two entries.
  EXPECT_EQ(device->playedClips("voice"), (std::vector<std::string>{"one.wav", "one.wav"}));
}

TEST(AudioSource, AWorldWithoutADeviceIsSilentNotBroken) {
  World world;
  auto& source = world.createObject("Sound").addComponent<AudioSource>("s");
  source.Play();  // no clip, no device: nothing to hear, nothing thrown
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NE(world.services().find<AudioDevice>(), nullptr);
}

}  // namespace
}  // namespace engine
