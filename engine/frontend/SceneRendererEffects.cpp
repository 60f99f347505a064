// The effects the renderer draws from game state rather than from widgets: the pieces of a
// flight between its two ends and the sparks of a burst or stream, over their object's subtree.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/ui/Flight.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

PixelRect centredPixels(Vec2 centre, float side) {
  const int n = std::max(1, static_cast<int>(std::lround(side)));
  return {static_cast<int>(std::lround(centre.x - n / 2.0f)),
          static_cast<int>(std::lround(centre.y - n / 2.0f)), n, n};
}

std::uint8_t faded(std::uint8_t a, float alpha) {
  return static_cast<std::uint8_t>(std::clamp(a * alpha, 0.0f, 255.0f));
}

}  // namespace

void SceneRenderer::drawEffects(const GameObject& o, float scale, Vec2 translate, Vec2 canvasSize,
                                float alpha) {
  auto toPixels = [&](Vec2 p) {
    return Vec2{p.x * scale + translate.x, p.y * scale + translate.y};
  };
  // Quick scaling: a piece or spark changes size every frame and is gone in a moment.
  auto sprite = [&](const std::string& name, const PixelRect& dst, Color tint) {
    if (auto texture =
            textures_.sprite(name, {dst.width, dst.height}, TextureCache::Scaling::Quick)) {
      copy(texture, {0, 0, dst.width, dst.height}, dst, tint);
    } else if (auto disc = textures_.disc(dst.width)) {
      copy(disc, {0, 0, dst.width, dst.height}, dst, tint);
    }
  };
  if (auto* flight = o.getComponent<Flight>(); flight && flight->enabled() && flight->flying()) {
    const Rect from = worldRect(*flight->from(), canvasSize);
    const Rect to = worldRect(*flight->to(), canvasSize);
    const float side = std::max(flight->pieceSize.x, flight->pieceSize.y);
    for (const auto& piece : flight->piecesBetween(from, to))
      sprite(flight->sprite, centredPixels(toPixels(piece.centre), side * piece.scale * scale),
             {255, 255, 255, faded(255, alpha * piece.alpha)});
  }
  if (auto* sparks = o.getComponent<Particles>(); sparks && sparks->enabled()) {
    const Vec2 centre = worldRect(o, canvasSize).center();
    for (const auto& spark : sparks->sparks()) {
      const Vec2 at{centre.x + spark.offset.x, centre.y + spark.offset.y};
      sprite(
          sparks->sprite, centredPixels(toPixels(at), spark.size * scale),
          {spark.color.r, spark.color.g, spark.color.b, faded(spark.color.a, alpha * spark.alpha)});
    }
  }
}

}  // namespace engine
