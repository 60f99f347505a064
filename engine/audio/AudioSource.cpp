/*
 * Forwards play and stop to the world's device, looked up afresh on each call, under a name that
 * identifies this source there.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::setMute(bool muted) {
  mute_ = muted;
  if (muted && isPlaying())
    Stop();
}

void AudioSource::Play() {
  if (!mute_)
    device().play(sourceName(), clip, loop);
}

void AudioSource::Stop() {
  device().stop(sourceName());
}

bool AudioSource::isPlaying() const {
  return device().isPlaying(sourceName());
}

const std::string& AudioSource::sourceName() const {
  // The path is taken on first use and then kept, so later calls return the same name.
  if (source_.empty())
    source_ = gameObject().path();
  return source_;
}

void AudioSource::OnDisable() {
  if (isPlaying())
    Stop();
}

AudioDevice& AudioSource::device() const {
  return audioDeviceOf(world());
}

}  // namespace engine
