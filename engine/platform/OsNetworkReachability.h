#pragma once
// Reachability from the operating system's interface list: a local network when an interface
// that is up and not loopback holds an IPv4 or IPv6 address. Not a probe of any server.
#include "engine/platform/NetworkReachability.h"

struct ifaddrs;

namespace engine {

class OsNetworkReachability final : public NetworkReachability {
 public:
  Reachability current() const override;
  // The rule itself, over a list as getifaddrs returns it.
  static Reachability classify(const ifaddrs* interfaces);
};

}  // namespace engine
