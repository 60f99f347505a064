#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <list>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavInfo.h"

namespace engine {

class SdlClip;

// The open mixer and its channel pool, shared by every device and clip of the process. It also
// holds the clips' samples in the mixer's format: a clip keeps its WAV bytes (mono 22 kHz for the
// shipped sounds) and is converted when played, and only the clips played last stay converted,
// up to a budget. Converted at 44.1 kHz stereo, the game's 75 number calls alone would take four
// times their files' size for as long as the client runs.
class SdlMixerSession {
 public:
  static std::shared_ptr<SdlMixerSession> acquire() {
    static std::weak_ptr<SdlMixerSession> current;
    if (auto session = current.lock())
      return session;
    auto session = std::shared_ptr<SdlMixerSession>(new SdlMixerSession());
    current = session;
    return session;
  }
  ~SdlMixerSession() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int takeChannel() {
    if (!free_.empty()) {
      const int channel = free_.back();
      free_.pop_back();
      return channel;
    }
    const int channel = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(channel + 1);
    return channel;
  }
  void giveBack(int channel) {
    Mix_HaltChannel(channel);
    free_.push_back(channel);
  }

  // The clip's samples in the mixer's format, converted now if they are not; null when SDL
  // cannot read the file.
  Mix_Chunk* chunkOf(const SdlClip& clip);
  // Drops the clip's converted samples (the clip is going away).
  void forget(const SdlClip& clip);
  std::size_t convertedBytes() const { return bytes_; }

 private:
  SdlMixerSession() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      throw AudioError(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      const std::string reason = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw AudioError("cannot open audio output: " + reason);
    }
    Mix_AllocateChannels(0);
  }
  bool playing(Mix_Chunk* chunk) const {
    for (int channel = 0, n = Mix_AllocateChannels(-1); channel < n; ++channel)
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk)
        return true;
    return false;
  }
  void evictBeyondBudget();

  std::vector<int> free_;
  std::list<const SdlClip*> recent_;  // converted clips, most recently played first
  std::size_t bytes_ = 0;
};

// A clip keeps its samples as the file has them; `mixed` holds them in the mixer's format while
// the session keeps the clip converted.
class SdlClip final : public AudioClip {
 public:
  SdlClip(std::string name, double seconds, SDL_AudioSpec spec, std::vector<std::uint8_t> samples,
          std::shared_ptr<SdlMixerSession> session)
      : AudioClip(std::move(name), seconds),
        spec_(spec),
        samples_(std::move(samples)),
        session_(std::move(session)) {}
  ~SdlClip() override { session_->forget(*this); }
  Mix_Chunk* chunk() const { return session_->chunkOf(*this); }
  SdlMixerSession* session() const { return session_.get(); }

 private:
  friend class SdlMixerSession;
  SDL_AudioSpec spec_;
  std::vector<std::uint8_t> samples_;
  std::shared_ptr<SdlMixerSession> session_;
  mutable std::vector<std::uint8_t> mixed_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable std::list<const SdlClip*>::iterator place_;
};

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw AudioError("cannot open sound file '" + file.string() + "'");
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

Mix_Chunk* SdlMixerSession::chunkOf(const SdlClip& clip) {
  if (clip.chunk_) {
    recent_.splice(recent_.begin(), recent_, clip.place_);
    return clip.chunk_;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, clip.spec_.format, clip.spec_.channels, clip.spec_.freq, format,
                        static_cast<Uint8>(channels), rate) < 0)
    return nullptr;
  // The conversion needs room for its steps; what it leaves is copied into a buffer of its size.
  std::vector<std::uint8_t> work(clip.samples_.size() * static_cast<std::size_t>(cvt.len_mult));
  std::copy(clip.samples_.begin(), clip.samples_.end(), work.begin());
  cvt.buf = work.data();
  cvt.len = static_cast<int>(clip.samples_.size());
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
    return nullptr;
  std::size_t length = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : clip.samples_.size();
  clip.mixed_.assign(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(length));
  clip.chunk_ = Mix_QuickLoad_RAW(clip.mixed_.data(), static_cast<Uint32>(length));
  if (!clip.chunk_) {
    clip.mixed_ = {};
    return nullptr;
  }
  recent_.push_front(&clip);
  clip.place_ = recent_.begin();
  bytes_ += length;
  evictBeyondBudget();
  return clip.chunk_;
}

void SdlMixerSession::evictBeyondBudget() {
  // The clip just converted is first and always stays; so does whatever is playing.
  for (auto it = std::prev(recent_.end());
       bytes_ > SdlAudioDevice::kConvertedBudget && it != recent_.begin();) {
    auto before = std::prev(it);
    if (!playing((*it)->chunk_))
      forget(**it);
    it = before;
  }
}

void SdlMixerSession::forget(const SdlClip& clip) {
  if (!clip.chunk_)
    return;
  // Mix_FreeChunk halts any channel still playing it; the samples are the clip's own.
  Mix_FreeChunk(clip.chunk_);
  clip.chunk_ = nullptr;
  bytes_ -= clip.mixed_.size();
  clip.mixed_ = {};
  recent_.erase(clip.place_);
}

SdlAudioDevice::SdlAudioDevice() : session_(SdlMixerSession::acquire()) {}

SdlAudioDevice::~SdlAudioDevice() {
  for (const auto& [name, channel] : channels_)
    session_->giveBack(channel);
}

std::shared_ptr<const AudioClip> SdlAudioDevice::loadClip(const std::filesystem::path& file) {
  // SDL_mixer would take other formats too; a clip here is a WAV, checked before SDL sees it.
  const std::vector<std::uint8_t> bytes = readFile(file);
  WavInfo info;
  try {
    info = readWavInfo(bytes);
  } catch (const AudioError& e) {
    throw AudioError("cannot load '" + file.string() + "': " + e.what());
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length))
    throw AudioError("cannot load '" + file.string() + "': " + SDL_GetError());
  std::vector<std::uint8_t> pcm(samples, samples + length);
  SDL_FreeWAV(samples);
  return std::make_shared<SdlClip>(file.filename().string(), info.seconds(), spec, std::move(pcm),
                                   session_);
}

std::size_t SdlAudioDevice::convertedBytes() const {
  return session_->convertedBytes();
}

void SdlAudioDevice::play(std::string_view source, std::shared_ptr<const AudioClip> clip,
                          bool loop) {
  const int channel = channelFor(source);
  Mix_HaltChannel(channel);
  if (!clip) {
    playing_.erase(channel);
    return;
  }
  const auto* sdlClip = dynamic_cast<const SdlClip*>(clip.get());
  if (!sdlClip)
    throw AudioError("clip '" + clip->name() + "' was not loaded by this device");
  Mix_Chunk* chunk = sdlClip->chunk();
  if (!chunk)
    throw AudioError(std::string("cannot play '") + clip->name() + "': " + SDL_GetError());
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
    throw AudioError(std::string("cannot play '") + clip->name() + "': " + Mix_GetError());
  playing_[channel] = std::move(clip);
}

void SdlAudioDevice::stop(std::string_view source) {
  auto it = channels_.find(source);
  if (it == channels_.end())
    return;
  Mix_HaltChannel(it->second);
  playing_.erase(it->second);
}

bool SdlAudioDevice::isPlaying(std::string_view source) const {
  auto it = channels_.find(source);
  return it != channels_.end() && Mix_Playing(it->second) != 0;
}

void SdlAudioDevice::setVolume(std::string_view source, float volume) {
  volumes_[std::string(source)] = std::clamp(volume, 0.0f, 1.0f);
  applyVolume(source, channelFor(source));
}

float SdlAudioDevice::volume(std::string_view source) const {
  auto it = volumes_.find(source);
  return it == volumes_.end() ? 1.0f : it->second;
}

void SdlAudioDevice::applyVolume(std::string_view source, int channel) {
  Mix_Volume(channel, muted_ ? 0 : static_cast<int>(std::lround(volume(source) * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::setMuted(bool muted) {
  muted_ = muted;
  for (const auto& [name, channel] : channels_)
    applyVolume(name, channel);
}

int SdlAudioDevice::channelFor(std::string_view source) {
  if (auto it = channels_.find(source); it != channels_.end())
    return it->second;
  const int channel = session_->takeChannel();
  channels_.emplace(std::string(source), channel);
  applyVolume(source, channel);
  return channel;
}

}  // namespace engine
