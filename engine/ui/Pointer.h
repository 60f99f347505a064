#pragma once
// The primary pointer (the left mouse button, or the first finger) as the front end last saw it:
// whether it is held and where, in units of the primary canvas. A component that follows a
// finger over its object (a scratch card) reads it in its Update; taps and drags still go
// through the front end's hit test. Tests and the autoplayer move it as a finger would.
#include "engine/ui/Geometry.h"

namespace engine {

class World;

class Pointer {
 public:
  // `canvasSize`: the primary canvas in its own units, which `at` is measured on.
  void press(Vec2 at, Vec2 canvasSize) {
    held_ = true;
    moveTo(at, canvasSize);
  }
  void moveTo(Vec2 at, Vec2 canvasSize) {
    position_ = at;
    canvasSize_ = canvasSize;
  }
  void release() { held_ = false; }

  bool held() const { return held_; }
  Vec2 position() const { return position_; }
  Vec2 canvasSize() const { return canvasSize_; }

 private:
  bool held_ = false;
  Vec2 position_;
  Vec2 canvasSize_;
};

// The world's pointer, made at first use.
Pointer& pointer(World& world);

}  // namespace engine
