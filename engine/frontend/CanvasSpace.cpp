/*
 * Finds the canvas that input is measured against, converts between its units and screen pixels,
 * and sends taps through the hit test. Touches and scripted taps share one visibility filter, so
 * both skip what an animation has hidden.
 */
#include "engine/frontend/CanvasSpace.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/frontend/AnimatorLook.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tap.h"

namespace engine {

CanvasSpace canvasSpace(const Canvas* canvas, ScreenSize screen) {
  Vec2 pixels = toVec2(screen);
  // toCanvas divides by the scale, so the fallback of 1 keeps it finite.
  if (!canvas || pixels.x <= 0 || pixels.y <= 0)
    return {1.0f, pixels};
  return {canvas->scale(pixels), canvas->logicalSize(pixels)};
}

const Canvas* primaryCanvas(const World& world) {
  const Canvas* found = nullptr;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    // An inactive object ends the walk for its whole subtree, so a canvas below it is not
    // considered.
    if (found || !o.activeSelf())
      return;
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) {
      found = c;
      return;
    }
    for (auto& child : o.children())
      walk(*child);
  };
  world.forEachRoot([&](GameObject& root) { walk(root); });
  return found;
}

CanvasSpace primaryCanvasSpace(const World& world, ScreenSize screen) {
  return canvasSpace(primaryCanvas(world), screen);
}

bool drawnByItsAnimator(const GameObject& object) {
  // Only the hidden flag is read, so an empty rectangle will do.
  return !animatorLook(object.getComponent<Animator>(), {}).hidden;
}

GameObject* touchedAt(World& world, Vec2 point, Vec2 canvasSize) {
  return hitTest(world, point, canvasSize, drawnByItsAnimator);
}

bool tapObjectCentre(World& world, std::string_view nameOrPath, ScreenSize screen) {
  auto* object = world.find(nameOrPath);
  if (!object)
    return false;
  CanvasSpace space = primaryCanvasSpace(world, screen);
  return tapAt(world, worldRect(*object, space.size).center(), space.size, drawnByItsAnimator);
}

}  // namespace engine
