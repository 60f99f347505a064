#pragma once
// The AudioDevice of the desktop: SDL2_mixer, one mixer channel per named source. SDL_mixer is
// process-wide, so every SdlAudioDevice in a process shares one open mixer (closed when the last
// device and clip are gone) and takes channels of its own from it. Under SDL_AUDIODRIVER=dummy it
// runs without a sound card. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlMixerSession;
class SdlClip;

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the mixer if no device has yet. Throws AudioError when SDL has no audio output.
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::shared_ptr<const AudioClip> loadClip(const std::filesystem::path& file) override;
  void play(std::string_view source, std::shared_ptr<const AudioClip> clip,
            bool loop = false) override;
  void stop(std::string_view source) override;
  bool isPlaying(std::string_view source) const override;
  void setVolume(std::string_view source, float volume) override;
  float volume(std::string_view source) const override;
  void setMuted(bool muted) override;
  bool muted() const override { return muted_; }

  static constexpr std::size_t kConvertedBudget = 8 * 1024 * 1024;
  // The samples held in the mixer's format for the clips of every device of the process. Only
  // the clips played last are kept so, up to a few megabytes; the others keep their files' bytes.
  std::size_t convertedBytes() const;

 private:
  int channelFor(std::string_view source);

  std::shared_ptr<SdlMixerSession> session_;
  std::map<std::string, int, std::less<>> channels_;
  // What each channel plays, kept alive until the channel moves on.
  std::map<int, std::shared_ptr<const AudioClip>> playing_;
  void applyVolume(std::string_view source, int channel);
  std::map<std::string, float, std::less<>> volumes_;
  bool muted_ = false;
};

}  // namespace engine
