#include "engine/json/JsonLimits.h"

namespace engine {

bool withinJsonLimits(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return false;
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > limits.maxDepth)
          return false;
        break;
      case ']':
      case '}':
        // Unbalanced closers make the text invalid; the parser refuses it.
        if (depth > 0)
          --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace engine
