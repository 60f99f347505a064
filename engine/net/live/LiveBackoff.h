#pragma once
// Reconnection delays: exponential from an initial delay to a cap, each spread by a random
// jitter so that many clients dropped at once do not return in step. It never gives up.
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class LiveBackoff {
 public:
  // random() returns a value in [0, 1); the default draws from a seeded engine.
  LiveBackoff(std::chrono::milliseconds initial, std::chrono::milliseconds max, double jitter,
              std::function<double()> random = {});

  std::chrono::milliseconds next();
  void reset() { attempts_ = 0; }

 private:
  std::chrono::milliseconds initial_;
  std::chrono::milliseconds max_;
  double jitter_;
  std::function<double()> random_;
  std::mt19937_64 engine_;
  std::uint32_t attempts_ = 0;
};

}  // namespace engine
