#pragma once
// A person's name as the client shows it: the part before the first space.
#include <string>
#include <string_view>

namespace lottamo {

inline std::string firstWord(std::string_view name) {
  return std::string(name.substr(0, name.find(' ')));
}

}  // namespace lottamo
