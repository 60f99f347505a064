/*
 * Turns a point or a name into a click on a button or toggle. A point goes down the object tree to
 * the topmost object that takes taps, then up through the parents to the nearest button or toggle.
 * A name leads straight to its object and skips the hit test, so an overlay does not stop it.
 */
#include "engine/ui/Tap.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

bool press(GameObject& object) {
  if (auto* b = object.getComponent<Button>())
    return b->click();
  if (auto* t = object.getComponent<Toggle>())
    return t->click();
  return false;
}

bool takesTaps(const GameObject& o) {
  if (o.getComponent<Button>() || o.getComponent<Toggle>())
    return true;
  // A plain picture takes the tap and so shields what lies under it, even when no button or toggle
  // above it in the tree reacts.
  auto* image = o.getComponent<Image>();
  return image && image->isActiveAndEnabled() && image->raycastTarget;
}

// Walks in draw order; the last hit is the topmost. Scroll views clip their content.
void walk(GameObject& o, const Rect& clip, Vec2 point, Vec2 canvas, const ShownTest& shown,
          GameObject*& hit) {
  if (!o.activeInHierarchy() || o.destroyed() || (shown && !shown(o)))
    return;
  Rect r = worldRect(o, canvas);
  if (o.getComponent<RectTransform>() && takesTaps(o) && r.contains(point) && clip.contains(point))
    hit = &o;
  Rect childClip = clip;
  if (o.getComponent<ScrollRect>()) {
    float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
    float x1 = std::min(clip.x + clip.width, r.x + r.width);
    float y1 = std::min(clip.y + clip.height, r.y + r.height);
    // Clamped because the two may not overlap: a clip of 0 to 100 and a view of 150 to 250 give x0
    // = 150, x1 = 100 and a width of 0, not -50.
    childClip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  for (auto& child : o.children())
    walk(*child, childClip, point, canvas, shown, hit);
}

}  // namespace

bool tapByName(World& world, std::string_view nameOrPath) {
  auto* object = world.find(nameOrPath);
  return object && press(*object);
}

GameObject* hitTest(World& world, Vec2 point, Vec2 canvasSize, const ShownTest& shown) {
  GameObject* hit = nullptr;
  Rect all{0, 0, canvasSize.x, canvasSize.y};
  world.forEachRoot([&](GameObject& root) {
    for (auto& child : root.children())
      walk(*child, all, point, canvasSize, shown, hit);
  });
  return hit;
}

bool tapAt(World& world, Vec2 point, Vec2 canvasSize, const ShownTest& shown) {
  for (auto* o = hitTest(world, point, canvasSize, shown); o; o = o->parent())
    if (o->getComponent<Button>() || o->getComponent<Toggle>())
      return press(*o);
  return false;
}

}  // namespace engine
