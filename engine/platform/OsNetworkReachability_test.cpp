/*
 * Checks the interface rule on hand-built lists instead of the machine's own network, so the
 * results are the same on any host. Each case describes its interfaces as flags and a family,
 * InterfaceList turns them into linked nodes, and classify walks them.
 */
#include "engine/platform/OsNetworkReachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <vector>

namespace engine {
namespace {

struct Interface {
  unsigned flags;
  int family;  // AF_UNSPEC: no address
};

// The text in what is printed on failure, to tell which row of the table broke.
struct ReachCase {
  const char* what;
  std::vector<Interface> interfaces;
  Reachability expected;
};

// Builds a getifaddrs-shaped list over storage that lives as long as the builder.
class InterfaceList {
 public:
  explicit InterfaceList(const std::vector<Interface>& interfaces)
      : nodes_(interfaces.size()), addresses_(interfaces.size()) {
    // Both vectors get their full size before this loop and never grow, so the pointers stored in
    // the nodes stay valid. With two interfaces, node 0 points to node 1 and node 1 ends the list
    // with null.
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
      nodes_[i].ifa_flags = interfaces[i].flags;
      addresses_[i].ss_family = static_cast<sa_family_t>(interfaces[i].family);
      nodes_[i].ifa_addr =
          interfaces[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses_[i]);
      nodes_[i].ifa_next = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
    }
  }
  const ifaddrs* head() const { return nodes_.empty() ? nullptr : &nodes_[0]; }

 private:
  std::vector<ifaddrs> nodes_;
  std::vector<sockaddr_storage> addresses_;
};

// The last two cases put an interface that does not count before one that does, so classify must
// skip an entry and go on, not stop at the first.
TEST(OsNetworkReachabilityTest, OnlyAnUpNonLoopbackAddressCountsAsANetwork) {
  const unsigned up = IFF_UP;
  const unsigned loopback = IFF_UP | IFF_LOOPBACK;
  const ReachCase cases[] = {
      {"no interfaces", {}, Reachability::none},
      {"loopback only", {{loopback, AF_INET}, {loopback, AF_INET6}}, Reachability::none},
      {"cable down", {{loopback, AF_INET}, {0, AF_INET}}, Reachability::none},
      {"up without address", {{up, AF_UNSPEC}}, Reachability::none},
      {"up with link layer only", {{up, AF_PACKET}}, Reachability::none},
      {"up with IPv4", {{loopback, AF_INET}, {up, AF_INET}}, Reachability::localNetwork},
      {"up with IPv6 only", {{up, AF_PACKET}, {up, AF_INET6}}, Reachability::localNetwork},
  };
  for (const auto& c : cases) {
    const InterfaceList list(c.interfaces);
    EXPECT_EQ(OsNetworkReachability::classify(list.head()), c.expected) << c.what;
  }
}

// Sets the value on the concrete object and reads it through the interface, as a component under
// test would.
TEST(OsNetworkReachabilityTest, TheTestOverrideReportsWhatItIsSet) {
  FixedNetworkReachability reach(Reachability::none);
  const NetworkReachability& asInterface = reach;
  EXPECT_EQ(asInterface.current(), Reachability::none);
  reach.set(Reachability::localNetwork);
  EXPECT_EQ(asInterface.current(), Reachability::localNetwork);
}

}  // namespace
}  // namespace engine
