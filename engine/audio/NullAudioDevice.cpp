/*
 * Stands in for a sound device by keeping two records: events_, the log of requests, and playing_,
 * the clip each source holds now. play() and stop() update both, while finish() changes only
 * playing_. Time plays no part, so even a clip that does not loop stays in playing_ until a call
 * removes it.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavInfo.h"

namespace engine {

std::shared_ptr<const AudioClip> NullAudioDevice::loadClip(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw AudioError("cannot open sound file '" + file.string() + "'");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  try {
    const WavInfo info = readWavInfo(bytes);
    return std::make_shared<const AudioClip>(file.filename().string(), info.seconds());
  } catch (const AudioError& e) {
    // The parser sees only bytes, so the file's path is added to its message here.
    throw AudioError("cannot load '" + file.string() + "': " + e.what());
  }
}

void NullAudioDevice::play(std::string_view source, std::shared_ptr<const AudioClip> clip,
                           bool loop) {
  // A null clip is logged as a Stop, not as a Play.
  if (!clip) {
    stop(source);
    return;
  }
  // The event must be logged first, because the next line moves the clip away.
  events_.push_back({Action::Play, std::string(source), clip->name(), loop});
  playing_.insert_or_assign(std::string(source), std::move(clip));
}

void NullAudioDevice::stop(std::string_view source) {
  // Logged even when the source was already silent.
  events_.push_back({Action::Stop, std::string(source), {}, false});
  finish(source);
}

bool NullAudioDevice::isPlaying(std::string_view source) const {
  return playing_.find(source) != playing_.end();
}

void NullAudioDevice::setVolume(std::string_view source, float volume) {
  volumes_[std::string(source)] = std::clamp(volume, 0.0f, 1.0f);
}

float NullAudioDevice::volume(std::string_view source) const {
  auto it = volumes_.find(source);
  return it == volumes_.end() ? 1.0f : it->second;
}

void NullAudioDevice::setMuted(bool muted) {
  muted_ = muted;
  // Muting leaves playing_ alone, so isPlaying() stays true for a muted source.
  events_.push_back({muted ? Action::Mute : Action::Unmute, {}, {}, false});
}

std::string NullAudioDevice::playingClip(std::string_view source) const {
  auto it = playing_.find(source);
  return it == playing_.end() ? std::string() : it->second->name();
}

std::vector<std::string> NullAudioDevice::playedClips(std::string_view source) const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.action == Action::Play && e.source == source)
      out.push_back(e.clip);
  return out;
}

void NullAudioDevice::finish(std::string_view source) {
  // Finding by string_view works without building a string because the map uses std::less<>.
  if (auto it = playing_.find(source); it != playing_.end())
    playing_.erase(it);
}

}  // namespace engine
