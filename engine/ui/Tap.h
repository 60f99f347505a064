#pragma once
// Taps as a person makes them: on a named button, or at a point of the canvas, where the topmost
// picture or button under the finger takes it and its nearest button or toggle reacts.
#include <functional>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/Geometry.h"

namespace engine {

// The active button or toggle whose object name or path is `nameOrPath`; returns whether one
// reacted.
bool tapByName(World& world, std::string_view nameOrPath);
// Whether an active object is drawn at all; what is not drawn takes no taps. No test: all are.
using ShownTest = std::function<bool(const GameObject&)>;

// A tap at `point` of a canvas of `canvasSize`; returns whether a button or toggle reacted.
bool tapAt(World& world, Vec2 point, Vec2 canvasSize, const ShownTest& shown = {});
// The object that would take a tap at `point`, or none.
GameObject* hitTest(World& world, Vec2 point, Vec2 canvasSize, const ShownTest& shown = {});

}  // namespace engine
