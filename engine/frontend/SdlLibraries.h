#pragma once
// Holds SDL's subsystems and SDL_ttf open for as long as a front end needs them. Both count
// their users, so a window, an offscreen renderer and the sound device may each hold their own.
#include <cstdint>

namespace engine {

class SdlLibraries {
 public:
  // `sdlSubsystems` as for SDL_InitSubSystem; 0 for none (software rendering needs none).
  explicit SdlLibraries(std::uint32_t sdlSubsystems);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

 private:
  std::uint32_t subsystems_;
};

}  // namespace engine
