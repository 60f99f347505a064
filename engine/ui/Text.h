#pragma once
// A text label. The text may use the rich-text subset; `plain()` is what a reader sees.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}

  std::string text;
  int fontSize = 24;
  bool bold = false;
  Color color{255, 255, 255, 255};
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;
  bool richText = true;

  std::string plain() const { return richText ? plainText(text) : text; }
};

}  // namespace engine
