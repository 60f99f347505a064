#pragma once
// The active scene tree as JSON, for tests and for anyone debugging a client without a window:
// each active object with its path, the visible text of its Text, the sprite of its Image, and
// whether it is a button (and can be pressed). Inactive objects and their subtrees are left out.
#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine {

// {"scene": name, "objects": [{"path", "text"?, "sprite"?, "button"?, "interactable"?,
//   "input"?, "toggle"?, "state"?}...]} in hierarchy order.
nlohmann::ordered_json dumpScene(const World& world);

}  // namespace engine
