/*
 * Looks the device up in the world's services and registers the silent fallback there, so later
 * calls find it again.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"

namespace engine {

AudioDevice& audioDeviceOf(World& world) {
  if (auto* device = world.services().find<AudioDevice>())
    return *device;
  auto device = std::make_shared<NullAudioDevice>();
  world.services().set<AudioDevice>(device);
  return *device;
}

}  // namespace engine
