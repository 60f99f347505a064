#pragma once
// Where a World's canvas units meet the screen's pixels. Taps, drags and the wheel are mapped
// through the primary canvas (the first active one in hierarchy order, normally "MainCanvas"),
// as the engine's hit test works on one canvas size; the renderer scales each canvas itself.
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/ScreenSize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"

namespace engine {

struct CanvasSpace {
  float scale = 1.0f;  // pixels per canvas unit
  Vec2 size;           // the canvas in its own units

  Vec2 toCanvas(Vec2 pixel) const { return {pixel.x / scale, pixel.y / scale}; }
};

inline Vec2 toVec2(ScreenSize screen) {
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// The space of `canvas` on `screen`; without a canvas, one unit is one pixel.
CanvasSpace canvasSpace(const Canvas* canvas, ScreenSize screen);
// The first active, enabled canvas in hierarchy order, or none.
const Canvas* primaryCanvas(const World& world);
CanvasSpace primaryCanvasSpace(const World& world, ScreenSize screen);

// Whether the window draws `object`, as far as its own animator says: one that an animation has
// taken away ("Leave" once it ends) is not drawn, and so takes no taps either.
bool drawnByItsAnimator(const GameObject& object);
// The object a finger at `point` (canvas units) touches: the topmost drawn one that takes taps.
GameObject* touchedAt(World& world, Vec2 point, Vec2 canvasSize);

// A tap at the centre of the active object `nameOrPath` as a finger would make it: whatever lies
// on top there takes it. Returns whether a button or toggle reacted.
bool tapObjectCentre(World& world, std::string_view nameOrPath, ScreenSize screen);

}  // namespace engine
