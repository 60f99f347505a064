/*
 * Works out sparks from recorded times instead of stepping them. burst() stores a moment, and
 * startEmitting() and stopEmitting() open and close an interval. sparks() turns these into numbers
 * and ages, and spark() turns each pair into a place, size, alpha and colour.
 */
#include "engine/ui/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {

// A well-mixed 32-bit number from a spark's id (a murmur finaliser).
std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x85ebca6bu;
  x ^= x >> 13;
  x *= 0xc2b2ae35u;
  x ^= x >> 16;
  return x;
}

float unit(std::uint32_t id, std::uint32_t salt) {
  // The salts 0 to 3 give each id four separate draws. Keeping 24 bits and dividing by 2^24 gives
  // a value from 0 up to but not including 1.
  return static_cast<float>(mix(id * 4u + salt) & 0xffffffu) / static_cast<float>(0x1000000);
}

// Starts stream numbers in the upper half of the range, while burst numbers count up from 0.
constexpr std::uint32_t kStreamIds = 0x80000000u;

}  // namespace

double Particles::now() const {
  return world().time();
}

void Particles::burst() {
  forgetOld();
  bursts_.push_back(now());
  ++nextBurst_;
}

void Particles::startEmitting() {
  // A second start while emitting changes nothing, so only the last stream can be open.
  if (!emitting())
    streams_.push_back({now(), -1});
}

void Particles::stopEmitting() {
  if (emitting())
    streams_.back().to = now();
}

void Particles::clear() {
  // Later bursts go on with fresh numbers, and firstBurst_ stays the number of the front entry.
  firstBurst_ = nextBurst_;
  bursts_.clear();
  streams_.clear();
}

void Particles::forgetOld() {
  const double t = now();
  while (!bursts_.empty() && t - bursts_.front() > lifetime) {
    bursts_.erase(bursts_.begin());
    // Moves on with each dropped burst, so those left keep their numbers and their sparks do not
    // change in flight.
    ++firstBurst_;
  }
  std::erase_if(streams_, [&](const Stream& s) { return s.to >= 0 && t - s.to > lifetime; });
}

Particles::Spark Particles::spark(std::uint32_t id, double age, float speedScale) const {
  Spark s;
  // Lives run from 60% to 100% of lifetime: 0.66 to 1.1 seconds by default.
  const float life = static_cast<float>(lifetime) * (0.6f + 0.4f * unit(id, 0));
  const float t = static_cast<float>(age);
  // The untouched Spark has alpha 0, which sparks() takes as burnt out.
  if (t >= life)
    return s;
  const float angle = 2.0f * static_cast<float>(M_PI) * unit(id, 1);
  const float v = speed * speedScale * (0.35f + 0.65f * unit(id, 2));
  s.offset = {std::cos(angle) * v * t, std::sin(angle) * v * t + 0.5f * gravity * t * t};
  const float k = t / life;
  s.size = size * (0.6f + 0.6f * unit(id, 3)) * (1.0f - 0.5f * k);
  s.alpha = 1.0f - k * k;
  if (!colors.empty())
    s.color = colors[mix(id) % colors.size()];
  return s;
}

std::vector<Particles::Spark> Particles::sparks() const {
  std::vector<Spark> out;
  if (!gameObjectOrNull())
    return out;
  const double t = now();
  for (std::size_t b = 0; b < bursts_.size(); ++b) {
    const double age = t - bursts_[b];
    if (age < 0 || age >= lifetime)
      continue;
    // Each burst has 1024 numbers to itself; a burstCount above that would share sparks with the
    // next burst.
    const std::uint32_t base = (firstBurst_ + static_cast<std::uint32_t>(b)) * 1024u;
    for (int i = 0; i < burstCount; ++i) {
      auto s = spark(base + static_cast<std::uint32_t>(i), age, 1.0f);
      if (s.alpha > 0)
        out.push_back(s);
    }
  }
  if (rate <= 0)
    return out;
  for (const auto& stream : streams_) {
    // A stopped stream bears no more sparks, but those already born live on.
    const double end = stream.to < 0 ? t : stream.to;
    // Only the sparks born within one lifetime of now can still be in the air.
    const auto first =
        static_cast<long long>(std::ceil(std::max(0.0, t - lifetime - stream.from) * rate));
    // At rate 40 and lifetime 1.1, a stream begun at 0 and seen at 3.11 starts from k = ceil(2.01
    // * 40) = 81, born at 2.025.
    for (long long k = first;; ++k) {
      const double born = stream.from + k / rate;
      if (born > end)
        break;
      // Depends on k and the stream's start alone, so a spark keeps its path from frame to frame.
      const auto id = kStreamIds + static_cast<std::uint32_t>(k) * 7919u +
                      static_cast<std::uint32_t>(std::lround(stream.from * 1000));
      auto s = spark(id, t - born, 0.35f);
      if (s.alpha > 0)
        out.push_back(s);
    }
  }
  return out;
}

}  // namespace engine
