#pragma once
// An AudioDevice with no output, for headless runs and tests. It checks clips as the real device
// would (the file must be a PCM WAV) and records what it was asked, in order, so a test can see
// what would have sounded. A source stays playing until it is stopped, replaced, or finish()ed.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  enum class Action { Play, Stop, Mute, Unmute };
  struct Event {
    Action action;
    std::string source;  // empty for Mute and Unmute
    std::string clip;    // the played clip's name; empty otherwise
    bool loop = false;
    bool operator==(const Event&) const = default;
  };

  std::shared_ptr<const AudioClip> loadClip(const std::filesystem::path& file) override;
  void play(std::string_view source, std::shared_ptr<const AudioClip> clip,
            bool loop = false) override;
  void stop(std::string_view source) override;
  bool isPlaying(std::string_view source) const override;
  void setVolume(std::string_view source, float volume) override;
  float volume(std::string_view source) const override;
  void setMuted(bool muted) override;
  bool muted() const override { return muted_; }

  const std::vector<Event>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  // The clip a source plays now, or "" when it is silent.
  std::string playingClip(std::string_view source) const;
  // Every clip started on `source`, in order: what a listener would have heard begin.
  std::vector<std::string> playedClips(std::string_view source) const;
  // The clip on `source` ended by itself.
  void finish(std::string_view source);

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> playing_;
  std::vector<Event> events_;
  std::map<std::string, float, std::less<>> volumes_;
  bool muted_ = false;
};

}  // namespace engine
