/*
 * Computes each delay from attempts_, which next() raises until the doubled delay reaches the cap
 * and reset() sets back to zero.
 */
#include "engine/net/live/LiveBackoff.h"

#include <algorithm>
#include <cmath>

namespace engine {

LiveBackoff::LiveBackoff(std::chrono::milliseconds initial, std::chrono::milliseconds max,
                         double jitter, std::function<double()> random)
    : initial_(std::max(initial, std::chrono::milliseconds(1))),
      max_(std::max(max, initial_)),
      jitter_(std::clamp(jitter, 0.0, 1.0)),
      random_(std::move(random)),
      engine_(std::random_device{}()) {
  if (!random_) {
    random_ = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); };
  }
}

std::chrono::milliseconds LiveBackoff::next() {
  // Doubling stops once the cap is reached, so the count never overflows the shift.
  const double base = std::min(static_cast<double>(initial_.count()) * std::exp2(attempts_),
                               static_cast<double>(max_.count()));
  if (base < static_cast<double>(max_.count()))
    ++attempts_;
  // Maps random 0 to -jitter_, 0.5 to no change and values near 1 to almost +jitter_; with jitter
  // 0.5, random 0 turns 500 ms into 250.
  const double spread = (2.0 * random_() - 1.0) * jitter_;
  // The lower bound of 1 keeps full jitter from giving a zero delay, and clamping after the spread
  // keeps the cap absolute.
  const double delay = std::clamp(base * (1.0 + spread), 1.0, static_cast<double>(max_.count()));
  return std::chrono::milliseconds(static_cast<std::int64_t>(delay));
}

}  // namespace engine
