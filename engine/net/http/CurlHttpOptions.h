#pragma once
// Settings of CurlHttpClient. The defaults are the production ones; tests shorten the timeouts.
#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

struct CurlHttpOptions {
  // PEM file of the CAs to trust; empty trusts the system store. When set, only these CAs count.
  std::string caFile;
  // Plain http is refused unless this is set (for a local server); https is always allowed. The
  // same rule holds for redirect targets.
  bool allowPlainHttp = false;
  std::chrono::milliseconds connectTimeout{15000};  // TCP connect and TLS handshake
  // A transfer that moves fewer than lowSpeedBytesPerSecond for lowSpeedTime fails: a dead
  // connection ends early.
  long lowSpeedBytesPerSecond = 1;
  std::chrono::seconds lowSpeedTime{60};
  // Every request ends within this, connecting included, however slowly its reply trickles in.
  // A request may set its own.
  std::chrono::milliseconds deadline{30000};
  long maxRedirects = 5;
  // A larger response body fails the request, so a hostile server cannot exhaust memory. A
  // request may set its own.
  std::size_t maxBodyBytes = std::size_t{64} << 20;
};

}  // namespace engine
