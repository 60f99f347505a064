#pragma once
// How the window draws for a player who needs it: in high contrast every text sits on a plate of
// its opposite (black under light words, white under dark ones), whatever lies behind it. A
// client sets it from the player's settings; the renderer reads it each frame.
namespace engine {

class World;

struct DisplayOptions {
  bool highContrast = false;
};

// The world's options, made at first use.
DisplayOptions& displayOptions(World& world);
// The world's options, or the defaults when none were made.
DisplayOptions displayOptionsOf(const World& world);

}  // namespace engine
