/*
 * Turns each scroll view's normalised position into an offset of its content rect, and finds which
 * view lies under a point. The per-frame pass and a drag both end in placeContent, so they put the
 * content in the same place. Both tree walks skip an inactive or destroyed object together with
 * everything below it.
 */
#include "engine/frontend/ScrollLayout.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width);
  float y1 = std::min(a.y + a.height, b.y + b.height);
  // Rects that do not overlap give a zero size, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectTransform* contentTransform(const ScrollRect& view) {
  if (!view.content || view.content->destroyed())
    return nullptr;
  return view.content->getComponent<RectTransform>();
}

void placeContent(ScrollRect& view, Vec2 canvasSize) {
  auto* content = contentTransform(view);
  if (!content)
    return;
  Rect port = worldRect(view.gameObject(), canvasSize);
  Rect now = worldRect(*view.content, canvasSize);
  // Horizontal 0 shows the left end, vertical 1 the top end.
  if (view.horizontal) {
    float spare = std::max(0.0f, now.width - port.width);
    float x = port.x - view.horizontalNormalizedPosition() * spare;
    content->anchoredPosition.x += x - now.x;
  }
  if (view.vertical) {
    float spare = std::max(0.0f, now.height - port.height);
    // With a 100-high port at y 50 and 400-high content, spare is 300: position 1 puts the top at
    // 50, position 0 at -250.
    float y = port.y - (1.0f - view.verticalNormalizedPosition()) * spare;
    // Adds only the difference from the present place, so the anchors need not be known.
    content->anchoredPosition.y += y - now.y;
  }
}

template <typename Fn>
void forEachActiveScrollView(World& world, Fn fn) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf() || o.destroyed())
      return;
    if (auto* view = o.getComponent<ScrollRect>(); view && view->enabled())
      fn(*view);
    for (auto& child : o.children())
      walk(*child);
  };
  world.forEachRoot([&](GameObject& root) { walk(root); });
}

}  // namespace

void applyScrollPositions(World& world, Vec2 canvasSize) {
  forEachActiveScrollView(world, [&](ScrollRect& view) { placeContent(view, canvasSize); });
}

ScrollRect* scrollViewAt(World& world, Vec2 point, Vec2 canvasSize) {
  ScrollRect* hit = nullptr;
  std::function<void(GameObject&, const Rect&)> walk = [&](GameObject& o, const Rect& clip) {
    if (!o.activeSelf() || o.destroyed())
      return;
    Rect childClip = clip;
    if (auto* view = o.getComponent<ScrollRect>(); view && view->enabled()) {
      childClip = intersect(clip, worldRect(o, canvasSize));
      // Children are walked after their parent, so an inner view replaces the outer one, and a
      // later sibling an earlier one.
      if (childClip.contains(point))
        hit = view;
    }
    for (auto& child : o.children())
      walk(*child, childClip);
  };
  Rect all{0, 0, canvasSize.x, canvasSize.y};
  world.forEachRoot([&](GameObject& root) { walk(root, all); });
  return hit;
}

void dragScrollView(ScrollRect& view, Vec2 delta, Vec2 canvasSize) {
  if (!contentTransform(view))
    return;
  Rect port = worldRect(view.gameObject(), canvasSize);
  Rect content = worldRect(*view.content, canvasSize);
  view.scrollBy(delta, {port.width, port.height}, {content.width, content.height});
  // Placed at once, so a hit test later in the same frame sees the moved content.
  placeContent(view, canvasSize);
}

}  // namespace engine
