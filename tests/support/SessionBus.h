#pragma once
// A private session D-Bus for one test: its own dbus-daemon (Debian's dbus package) on a socket
// in a fresh folder, ended with the test. Nothing on it but what the test puts there, so a
// notification service of the test's own can take the well-known name.
#include <memory>
#include <string>

#include "engine/platform/TestFolder.h"
#include "tests/support/PeerProcess.h"

namespace testsupport {

class SessionBus {
 public:
  SessionBus();
  // The address clients connect to, as DBUS_SESSION_BUS_ADDRESS holds it.
  const std::string& address() const { return address_; }

 private:
  engine::TestFolder folder_;
  std::unique_ptr<PeerProcess> daemon_;
  std::string address_;
};

}  // namespace testsupport
