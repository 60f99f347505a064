#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavInfo.h"

namespace engine {

// The open mixer and its channel pool, shared by every device and clip of the process.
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
  std::vector<int> free_;
};

namespace {

class SdlClip final : public AudioClip {
 public:
  SdlClip(std::string name, double seconds, Mix_Chunk* chunk,
          std::shared_ptr<SdlMixerSession> session)
      : AudioClip(std::move(name), seconds), chunk_(chunk), session_(std::move(session)) {}
  // Mix_FreeChunk halts any channel still playing it; the session outlives this call.
  ~SdlClip() override { Mix_FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
  std::shared_ptr<SdlMixerSession> session_;
};

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw AudioError("cannot open sound file '" + file.string() + "'");
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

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
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk)
    throw AudioError("cannot load '" + file.string() + "': " + Mix_GetError());
  return std::make_shared<SdlClip>(file.filename().string(), info.seconds(), chunk, session_);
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
  if (Mix_PlayChannel(channel, sdlClip->chunk(), loop ? -1 : 0) < 0)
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
