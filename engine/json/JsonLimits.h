#pragma once
// Bounds on JSON that comes from outside (the live channel, REST replies, files on disk): its size
// in bytes and how deeply arrays and objects nest in it. Outside text is checked against them
// before any parser sees it, so nesting never reaches the recursive parts of a JSON library
// (printing, copying, comparing) deeper than the limit, whichever parser is used.
#include <cstddef>
#include <string_view>

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = std::size_t{8} << 20;
  // Arrays and objects inside each other; the deepest payload the service sends nests four.
  std::size_t maxDepth = 64;
};

// True when `text` is no larger than the limit and no array or object in it lies deeper than the
// limit. Brackets inside strings do not count. Says nothing about whether the text is valid JSON.
bool withinJsonLimits(std::string_view text, const JsonLimits& limits = {});

}  // namespace engine
