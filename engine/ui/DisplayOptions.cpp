/*
 * Looks the options up among the world's services; only the mutable getter adds them when absent.
 */
#include "engine/ui/DisplayOptions.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

DisplayOptions& displayOptions(World& world) {
  if (auto* found = world.services().find<DisplayOptions>())
    return *found;
  auto made = std::make_shared<DisplayOptions>();
  world.services().set(made);
  return *made;
}

const DisplayOptions& displayOptionsOf(const World& world) {
  // Static, so the returned reference stays valid after the call.
  static const DisplayOptions plain;
  auto* found = world.services().find<DisplayOptions>();
  return found ? *found : plain;
}

}  // namespace engine
