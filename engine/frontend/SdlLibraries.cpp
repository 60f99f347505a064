/*
 * Starts the requested SDL subsystems and then SDL_ttf, and closes them in reverse order.
 */
#include "engine/frontend/SdlLibraries.h"

#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

SdlLibraries::SdlLibraries(std::uint32_t sdlSubsystems) : subsystems_(sdlSubsystems) {
  if (subsystems_ != 0 && SDL_InitSubSystem(subsystems_) != 0)
    throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  if (TTF_Init() != 0) {
    // The destructor does not run when the constructor throws, so the subsystems started above are
    // given back here.
    if (subsystems_ != 0)
      SDL_QuitSubSystem(subsystems_);
    throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  }
}

SdlLibraries::~SdlLibraries() {
  TTF_Quit();
  if (subsystems_ != 0)
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace engine
