/*
 * Keeps the queue among the world's services, so callers passing the same world share it.
 */
#include "engine/ui/KeyPresses.h"

#include "engine/core/World.h"

namespace engine {

KeyPresses& keyPresses(World& world) {
  if (auto* found = world.services().find<KeyPresses>())
    return *found;
  auto made = std::make_shared<KeyPresses>();
  world.services().set(made);
  return *made;
}

}  // namespace engine
