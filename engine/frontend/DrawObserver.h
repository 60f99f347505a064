#pragma once
// What the scene renderer tells an observer while it draws a frame: every object it draws, with
// its rectangle in pixels, and every text, with the pieces it laid out. For checks that look at
// a frame as a person would (ScreenAudit); drawing never depends on an observer.
#include <vector>

#include "engine/frontend/TextLayout.h"
#include "engine/ui/Geometry.h"

namespace engine {

class GameObject;
class Text;

struct DrawnObject {
  const GameObject& object;
  Rect rect;    // pixels, after animator looks
  Rect clip;    // what a scroll view above leaves visible, in pixels
  float alpha;  // the opacity its subtree is drawn with
  float scale;  // pixels per canvas unit
};

struct DrawnText {
  const GameObject& object;
  const Text& text;
  Rect rect;
  Rect clip;
  float alpha;
  float scale;
  int pixels;  // font size in pixels
  float lineHeight;
  const std::vector<PlacedText>& pieces;  // as laid out, lines that do not fit left out
};

class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void objectDrawn(const DrawnObject& drawn) = 0;
  virtual void textDrawn(const DrawnText& drawn) = 0;
};

}  // namespace engine
