#pragma once
// Reads what an SDL_Renderer has drawn so far in the current frame, before it is presented.
#include <SDL.h>

#include "engine/frontend/ScreenCapture.h"

namespace engine {

// The whole output as RGB, or an empty picture when the renderer refuses.
RgbPicture readFrame(SDL_Renderer* renderer);

}  // namespace engine
