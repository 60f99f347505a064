/*
 * Replays a recorded list of draw commands onto an SDL renderer, limited to one region. Commands
 * run in list order, so later ones cover earlier ones, and each is clipped to the overlap of its
 * own clip and the region. Repainting several regions takes one call per region over the same
 * list.
 */
#include "engine/frontend/SceneRenderer.h"

namespace engine {

namespace {

SDL_Rect toSdl(const PixelRect& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

void paintRegion(SDL_Renderer* renderer, const DrawList& frame, const PixelRect& region) {
  for (const auto& command : frame) {
    PixelRect clip = command.clip.intersect(region);
    if (clip.intersect(command.dst).empty())
      continue;
    SDL_Rect sdlClip = toSdl(clip);
    SDL_RenderSetClipRect(renderer, &sdlClip);
    SDL_Rect dst = toSdl(command.dst);
    const Color& c = command.color;
    switch (command.kind) {
      case DrawCommand::Kind::Clear:
      case DrawCommand::Kind::Fill:
        // Clear replaces the old pixels, alpha included, while Fill blends over them.
        SDL_SetRenderDrawBlendMode(renderer, command.kind == DrawCommand::Kind::Clear
                                                 ? SDL_BLENDMODE_NONE
                                                 : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &dst);
        break;
      case DrawCommand::Kind::Copy: {
        auto* texture = static_cast<SDL_Texture*>(command.handle);
        SDL_Rect src = toSdl(command.src);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopy(renderer, texture, &src, &dst);
        break;
      }
    }
  }
  // The clip is renderer state and would otherwise cut off whatever is drawn next.
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
