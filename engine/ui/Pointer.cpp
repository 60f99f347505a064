/*
 * Keeps the pointer among the world's services, so callers passing the same world share its state.
 */
#include "engine/ui/Pointer.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

Pointer& pointer(World& world) {
  if (auto* found = world.services().find<Pointer>())
    return *found;
  auto made = std::make_shared<Pointer>();
  world.services().set(made);
  return *made;
}

}  // namespace engine
