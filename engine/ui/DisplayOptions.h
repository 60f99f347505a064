#pragma once
// How the window draws for a player who needs it: in high contrast every text sits on a plate of
// its opposite (black under light words, white under dark ones), whatever lies behind it; sprite
// stand-ins draw one picture in place of another everywhere (a colour-blind-safe set of balls). A
// client sets them from the player's settings; the renderer reads them each frame.
#include <string>
#include <unordered_map>

namespace engine {

class World;

struct DisplayOptions {
  bool highContrast = false;
  std::unordered_map<std::string, std::string> spriteStandIns;

  // The sprite drawn for `name`.
  const std::string& spriteFor(const std::string& name) const {
    auto it = spriteStandIns.find(name);
    return it == spriteStandIns.end() ? name : it->second;
  }
};

// The world's options, made at first use.
DisplayOptions& displayOptions(World& world);
// The world's options, or the defaults when none were made.
const DisplayOptions& displayOptionsOf(const World& world);

}  // namespace engine
