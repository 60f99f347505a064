#pragma once
// A sound source on a scene object: the clip it holds, whether it loops, and play/stop on the
// world's AudioDevice. Several components (the sound switch, the theme's music) can share one
// source by reference. It stops its sound when disabled or destroyed. It is not a mixer.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // `source` names it on the device; empty means the object's path.
  explicit AudioSource(std::string source) : source_(std::move(source)) {}

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;

  // A muted source plays nothing: Play() leaves the device silent, and muting stops what plays.
  void setMute(bool muted);
  bool mute() const { return mute_; }

  void Play();
  void Stop();
  bool isPlaying() const;
  const std::string& sourceName() const;

  void OnDisable() override;

 private:
  AudioDevice& device() const;
  mutable std::string source_;
  bool mute_ = false;
};

}  // namespace engine
