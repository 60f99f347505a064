#pragma once
// One player card queued for display among a game's online players; built from values.
#include <cstdint>
#include <string>
#include <utility>

namespace lottamo {

struct OnlinePlayers {
  OnlinePlayers() = default;
  OnlinePlayers(std::string Name, std::string imageurl, std::int32_t gender)
      : Name(std::move(Name)), imageurl(std::move(imageurl)), gender(gender) {}

  std::string Name;
  std::string imageurl;
  std::int32_t gender = 0;
};

}  // namespace lottamo
