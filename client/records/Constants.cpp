/*
 * Copies the build-dependent values out of the settings and joins scheme, live host and
 * kSocketPath into the secure WebSocket address.
 */
#include "client/records/Constants.h"

namespace lottamo {

Constants::Constants(const BuildSettings& settings)
    : app_key(settings.app_key),
      socket_url("wss://" + settings.live_host + std::string(kSocketPath)),
      BANNER_ANDROID(settings.BANNER_ANDROID),
      BANNER_IOS(settings.BANNER_IOS),
      INTERSTITIAL_ANDROID(settings.INTERSTITIAL_ANDROID),
      INTERSTITIAL_IOS(settings.INTERSTITIAL_IOS) {}

}  // namespace lottamo
