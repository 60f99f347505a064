#pragma once
// Plain value types for layout and colour. Screen coordinates grow right and down from the
// top-left corner of the canvas.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
  // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
  static std::optional<Color> fromHex(std::string_view text);
};

}  // namespace engine
