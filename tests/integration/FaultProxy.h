#pragma once
// The loopback proxy of tests/peers/proxy between a client and the local server: connections
// pass through until the test cuts them (a reset, a FIN, or a black hole that keeps them open and
// drops every byte) or decides what becomes of new ones.
#include <string>

#include "tests/support/PeerProcess.h"

namespace testsupport {

class FaultProxy {
 public:
  // Forwards 127.0.0.1:port() to 127.0.0.1:targetPort.
  explicit FaultProxy(int targetPort);

  int port() const { return port_; }
  // "rst", "fin" or "blackhole" for every connection open now; how many there were.
  int cut(const std::string& mode);
  // "pass", "refuse" or "blackhole" for connections made from now on.
  void setNew(const std::string& mode);
  // Connections open now.
  int open() const;

 private:
  std::string post(const std::string& path, const std::string& body) const;

  PeerProcess process_;
  int port_ = 0;
  std::string controlUrl_;
};

}  // namespace testsupport
