#pragma once
// The indicator that tells the player the network is gone; the panel manager shows it.
#include <string>

namespace lottamo {

class NoNetworkIndicator {
 public:
  virtual ~NoNetworkIndicator() = default;
  // "ON" shows it, "OFF" hides it.
  virtual void noNetworkIndicator(const std::string& status) = 0;
};

}  // namespace lottamo
