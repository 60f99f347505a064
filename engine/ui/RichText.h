#pragma once
// The rich-text subset texts may carry: <b>, <i> and <color=#rrggbb[aa]>, nested. Anything else
// that looks like a tag is shown as written, as is a closing tag without its opening one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // none: the widget's own colour
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> parseRichText(std::string_view text);
// The characters a reader sees.
std::string plainText(std::string_view text);

}  // namespace engine
