/*
 * Fetches the operating system's interface list, reduces it to one answer with a rule that also
 * runs on hand-made lists, and frees the list before returning.
 */
#include "engine/platform/OsNetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

Reachability OsNetworkReachability::current() const {
  ifaddrs* interfaces = nullptr;
  // On failure there is no list to free, and the answer is no network.
  if (::getifaddrs(&interfaces) != 0)
    return Reachability::none;
  const auto result = classify(interfaces);
  ::freeifaddrs(interfaces);
  return result;
}

Reachability OsNetworkReachability::classify(const ifaddrs* interfaces) {
  for (auto* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0)
      continue;
    // An interface can be listed without an address, so this must come before the family is read.
    if (entry->ifa_addr == nullptr)
      continue;
    const auto family = entry->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6)
      return Reachability::localNetwork;
  }
  return Reachability::none;
}

}  // namespace engine
