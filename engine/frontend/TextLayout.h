#pragma once
// Lays rich text out in a rectangle: words wrap at the width, explicit newlines break, lines
// align by the widget's alignment, and lines that do not fit below the first are dropped (a
// label truncates rather than spilling over its neighbours). It measures through a function, so
// it knows nothing of fonts; positions are in whatever unit the measure uses.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct PlacedText {
  std::string text;
  TextStyle style;
  Color color;
  float x = 0, y = 0;  // top-left of the piece
  float width = 0;
};

using MeasureText = std::function<float(std::string_view text, TextStyle style)>;

struct TextBox {
  Rect rect;
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;
  float lineHeight = 0;
};

// Pieces to draw, in reading order. Runs without a colour of their own take `base`.
std::vector<PlacedText> layoutText(const std::vector<TextRun>& runs, Color base, bool baseBold,
                                   const TextBox& box, const MeasureText& measure);

}  // namespace engine
