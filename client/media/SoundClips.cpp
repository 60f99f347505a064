/*
 * Loads numbered calls, a run of jingles, the notification and the music from one folder into a
 * SoundManager and counts the successes. A clip that raises AudioError becomes a null entry, so
 * list positions still match the file numbers.
 */
#include "client/media/SoundClips.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioError.h"

namespace lottamo {
namespace {

constexpr int kCalls = 75;

std::string callFileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "call_%02d.wav", number);
  return name;
}

}  // namespace

int loadSoundClips(SoundManager& sounds, engine::AudioDevice& device,
                   const std::filesystem::path& folder, engine::Log& log) {
  int loaded = 0;
  auto load = [&](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
    try {
      auto clip = device.loadClip(folder / name);
      ++loaded;
      return clip;
    } catch (const engine::AudioError& e) {
      log.warning(std::string("AUDIO ERROR ") + e.what());
      return nullptr;
    }
  };

  // The extra element lets a call number serve as the index; element 0 stays null.
  sounds.bingoCallAudios.assign(kCalls + 1, nullptr);
  for (int n = 1; n <= kCalls; ++n)
    sounds.bingoCallAudios[n] = load(callFileName(n));

  sounds.otherAudios.clear();
  // The first missing number ends the scan, so jingle_2.wav is not reached without jingle_1.wav.
  for (int i = 0; std::filesystem::exists(folder / ("jingle_" + std::to_string(i) + ".wav")); ++i)
    sounds.otherAudios.push_back(load("jingle_" + std::to_string(i) + ".wav"));

  sounds.chatNotification = load("chat_notification.wav");
  if (!sounds.MainGameBg->clip) {
    sounds.MainGameBg->clip = load("bg_music.wav");
    sounds.MainGameBg->loop = true;
  }
  return loaded;
}

}  // namespace lottamo
