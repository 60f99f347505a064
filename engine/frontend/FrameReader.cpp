/*
 * Copies the renderer's output into a tightly packed RGB picture, three bytes per pixel.
 */
#include "engine/frontend/FrameReader.h"

namespace engine {

RgbPicture readFrame(SDL_Renderer* renderer) {
  RgbPicture picture;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return picture;
  picture.rgb.resize(static_cast<std::size_t>(w) * h * 3);
  SDL_RenderSetClipRect(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(), w * 3) !=
      0) {
    // Width and height are still zero here, so a failed read returns a wholly empty picture.
    picture.rgb.clear();
    return picture;
  }
  picture.width = w;
  picture.height = h;
  return picture;
}

}  // namespace engine
