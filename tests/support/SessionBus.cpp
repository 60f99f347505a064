#include "tests/support/SessionBus.h"

namespace testsupport {

SessionBus::SessionBus() {
  // --print-address writes the address as the first line, which is what the peer waits for.
  daemon_ = std::make_unique<PeerProcess>(std::vector<std::string>{
      "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
      "--address=unix:dir=" + folder_.path().string()});
  address_ = daemon_->firstLine();
}

}  // namespace testsupport
