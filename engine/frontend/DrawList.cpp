#include "engine/frontend/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// More rectangles than this are merged: each one repaints every command it touches.
constexpr std::size_t kMostRegions = 12;
// Changes covering more of the screen than this repaint all of it.
constexpr double kWholeScreenShare = 0.6;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

std::uint64_t mixRect(std::uint64_t h, const PixelRect& r) {
  h = mix(h, static_cast<std::uint32_t>(r.x) | static_cast<std::uint64_t>(r.y) << 32);
  return mix(h, static_cast<std::uint32_t>(r.width) | static_cast<std::uint64_t>(r.height) << 32);
}

std::uint64_t hashOf(const DrawCommand& c) {
  std::uint64_t h = static_cast<std::uint64_t>(c.kind);
  h = mix(h, c.color.r | c.color.g << 8 | c.color.b << 16 |
                 static_cast<std::uint32_t>(c.color.a) << 24);
  h = mixRect(h, c.clip);
  h = mixRect(h, c.dst);
  h = mixRect(h, c.src);
  return mix(h, c.texture);
}

// Rectangles that together cover everything added, merged down to a few.
class Regions {
 public:
  void add(const PixelRect& r) {
    if (r.empty())
      return;
    // A rectangle that overlaps another joins it, so no pixel is repainted twice in a row.
    PixelRect grown = r;
    for (bool merged = true; merged;) {
      merged = false;
      for (auto it = rects_.begin(); it != rects_.end(); ++it) {
        if (it->overlaps(grown)) {
          grown = grown.unite(*it);
          rects_.erase(it);
          merged = true;
          break;
        }
      }
    }
    rects_.push_back(grown);
    while (rects_.size() > kMostRegions)
      mergeCheapestPair();
  }
  std::vector<PixelRect> take() { return std::move(rects_); }
  long long area() const { return totalArea(rects_); }

 private:
  void mergeCheapestPair() {
    std::size_t bestA = 0, bestB = 1;
    long long bestCost = -1;
    for (std::size_t a = 0; a < rects_.size(); ++a)
      for (std::size_t b = a + 1; b < rects_.size(); ++b) {
        long long cost = rects_[a].unite(rects_[b]).area() - rects_[a].area() - rects_[b].area();
        if (bestCost < 0 || cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    PixelRect merged = rects_[bestA].unite(rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    add(merged);
  }

  std::vector<PixelRect> rects_;
};

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  if (x1 <= x0 || y1 <= y0)
    return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::unite(const PixelRect& o) const {
  if (o.empty())
    return *this;
  if (empty())
    return o;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

long long totalArea(const std::vector<PixelRect>& rects) {
  long long a = 0;
  for (auto& r : rects)
    a += r.area();
  return a;
}

PixelRect roundedPixels(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.width));
  int y1 = static_cast<int>(std::lround(r.y + r.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DrawCommand::samePixels(const DrawCommand& o) const {
  return kind == o.kind && color == o.color && clip == o.clip && dst == o.dst && src == o.src &&
         texture == o.texture;
}

std::vector<PixelRect> changedRegions(const DrawList& before, const DrawList& after,
                                      const PixelRect& screen) {
  // Pair the commands both lists have, keeping their order: each command of `after` takes the
  // earliest unpaired equal command of `before` past the last pair. Pixels that only paired
  // commands touch come out the same, so only the unpaired commands' rectangles change.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
  byHash.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    byHash[hashOf(before[i])].push_back(i);

  std::vector<bool> paired(before.size(), false);
  Regions regions;
  std::size_t next = 0;  // pairs only move forward in `before`
  for (const auto& command : after) {
    bool found = false;
    if (auto it = byHash.find(hashOf(command)); it != byHash.end()) {
      auto& candidates = it->second;
      auto at = std::lower_bound(candidates.begin(), candidates.end(), next);
      for (; at != candidates.end(); ++at) {
        if (before[*at].samePixels(command)) {
          paired[*at] = true;
          next = *at + 1;
          found = true;
          break;
        }
      }
    }
    if (!found)
      regions.add(command.bounds().intersect(screen));
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!paired[i])
      regions.add(before[i].bounds().intersect(screen));

  if (regions.area() > kWholeScreenShare * static_cast<double>(screen.area()))
    return {screen};
  return regions.take();
}

}  // namespace engine
