#pragma once
// The sound output of one client: clips loaded from WAV files, played on named sources, and a
// master mute. A source plays one clip at a time; playing another cuts off the first, as a
// phone's audio source does. Backends: SdlAudioDevice (speakers) and NullAudioDevice (headless,
// tests). Main thread only. Each source has a volume (the player's separate volumes for calls,
// music and effects); beyond that it is not a mixer API: no effects or streams.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class World;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Throws AudioError when the file is missing or not a playable WAV.
  virtual std::shared_ptr<const AudioClip> loadClip(const std::filesystem::path& file) = 0;
  // Starts `clip` on `source` from its beginning, stopping what the source played. A null clip
  // just stops the source.
  virtual void play(std::string_view source, std::shared_ptr<const AudioClip> clip,
                    bool loop = false) = 0;
  virtual void stop(std::string_view source) = 0;
  virtual bool isPlaying(std::string_view source) const = 0;
  // A source's loudness from 0 (silent) to 1 (full, the default); kept while the device is muted.
  virtual void setVolume(std::string_view source, float volume) = 0;
  virtual float volume(std::string_view source) const = 0;
  // Silences every source without stopping them.
  virtual void setMuted(bool muted) = 0;
  virtual bool muted() const = 0;
};

// The world's device; a world that was given none gets a NullAudioDevice, so a headless client
// without speakers is silent rather than broken.
AudioDevice& audioDeviceOf(World& world);

}  // namespace engine
