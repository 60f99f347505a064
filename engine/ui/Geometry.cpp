/*
 * Turns "#" colour text into channel bytes, rejecting a wrong length or a non-hex digit.
 */
#include "engine/ui/Geometry.h"

namespace engine {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::fromHex(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
    return std::nullopt;
  std::uint8_t parts[4] = {0, 0, 0, 255};
  // Seven characters give three pairs and leave alpha at 255; nine give four. The length check
  // above keeps both indices inside the text.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0)
      return std::nullopt;
    parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
