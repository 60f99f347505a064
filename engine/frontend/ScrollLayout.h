#pragma once
// Scroll views keep their position as normalised numbers; this places each view's content so
// that drawing and hit tests see the same thing, and turns drags and wheel turns into scrolling.
// It is layout, run once per frame after the world's tick, not a widget of its own.
#include "engine/core/World.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Moves every active scroll view's content to its normalised position. Content that fits the
// view rests at its top-left.
void applyScrollPositions(World& world, Vec2 canvasSize);
// The topmost active scroll view under `point` (its visible part only), or none.
ScrollRect* scrollViewAt(World& world, Vec2 point, Vec2 canvasSize);
// Scrolls `view` as a drag of `delta` canvas units over its content would, and places the content.
void dragScrollView(ScrollRect& view, Vec2 delta, Vec2 canvasSize);

}  // namespace engine
