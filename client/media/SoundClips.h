#pragma once
// Fills a SoundManager with the client's generated sound files (assets/sounds/README.md names
// them): call_01.wav .. call_75.wav, jingle_0.wav and up, chat_notification.wav, and
// bg_music.wav as the background music when the source has none yet. A missing or unreadable
// file is logged and leaves that sound silent.
#include <filesystem>

#include "client/media/SoundManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Log.h"

namespace lottamo {

// Returns how many clips were loaded.
int loadSoundClips(SoundManager& sounds, engine::AudioDevice& device,
                   const std::filesystem::path& folder, engine::Log& log);

}  // namespace lottamo
