/*
 * Keeps the foil as two buffers of one size: silver_ holds the colours and left_ what remains at
 * each pixel. restore() fills both, scratchAt() lowers left_ and adds the loss to wornTotal_, and
 * publish() joins the buffers into a new Picture for the object's Image. worn() reads the running
 * total, so it need not visit the pixels.
 */
#include "engine/ui/ScratchFoil.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

std::uint8_t clampByte(float v) {
  // Clamps before the cast, because converting a float outside the byte's range is undefined.
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// A fine grain that makes the foil look rubbed rather than flat.
float grain(int x, int y) {
  // Hashes the pixel's position, so repainting at the same size gives the same grain.
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h >> 24) & 0xff) / 255.0f - 0.5f;
}

}  // namespace

void ScratchFoil::Awake() {
  restore();
}

// The foil's colours at its size, painted again when the size changed.
void ScratchFoil::paintSilver() {
  // Raises sizes to at least 1 and writes them back, so the other methods index with the same
  // numbers.
  const int w = std::max(1, pixelWidth), h = std::max(1, pixelHeight);
  pixelWidth = w;
  pixelHeight = h;
  if (silver_.size() == static_cast<std::size_t>(w) * h * 4)
    return;
  silver_.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float fall = static_cast<float>(y) / h;
      // Light sheens run across the foil at an angle.
      const float sheen = std::pow(std::max(0.0f, std::sin((x + y * 0.6f) * 0.045f)), 10.0f);
      // The base falls from 205 towards 160 down the foil, the sheen adds up to 40 and the grain
      // up to 5. The peak of 250 plus 12 for blue passes 255, hence clampByte().
      const float v = 205 - 45 * fall + 40 * sheen + 10 * grain(x, y);
      auto* p = &silver_[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = clampByte(v);
      p[1] = clampByte(v + 3);
      p[2] = clampByte(v + 12);
      p[3] = 255;
    }
  }
}

Image& ScratchFoil::image() {
  if (auto* found = gameObject().getComponent<Image>())
    return *found;
  return gameObject().addComponent<Image>();
}

void ScratchFoil::restore() {
  // Comes first, since it settles the size that left_ is made to.
  paintSilver();
  left_.assign(static_cast<std::size_t>(pixelWidth) * pixelHeight, 255);
  wornTotal_ = 0;
  publish();
}

void ScratchFoil::scratchAt(Vec2 at) {
  // The size fields are public; once they no longer fit the buffer, the foil starts again whole.
  if (left_.size() != static_cast<std::size_t>(pixelWidth) * pixelHeight)
    restore();
  if (at.x < 0 || at.y < 0 || at.x > 1 || at.y > 1)
    return;
  // By default 0.14 * 200 = 28 pixels, used on both axes so the hole is round in pixels.
  const float r = holeRadius * pixelHeight;
  const float cx = at.x * pixelWidth, cy = at.y * pixelHeight;
  const int x0 = std::max(0, static_cast<int>(cx - r - 1)),
            x1 = std::min(pixelWidth - 1, static_cast<int>(cx + r + 1));
  const int y0 = std::max(0, static_cast<int>(cy - r - 1)),
            y1 = std::min(pixelHeight - 1, static_cast<int>(cy + r + 1));
  bool changed = false;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // A soft rim of two pixels, so the holes' edges look worn, not cut.
      const float keep = std::clamp((d - (r - 2)) / 2, 0.0f, 1.0f);
      auto& left = left_[static_cast<std::size_t>(y) * pixelWidth + x];
      // With radius 28, a pixel 26 away keeps nothing, one 27 away keeps 127 and one 28 away keeps
      // all. Taking the lower value means overlapping holes never bring foil back.
      const auto now = std::min(left, clampByte(keep * 255));
      if (now != left) {
        wornTotal_ += left - now;
        left = now;
        changed = true;
      }
    }
  }
  // Rubbing a bare spot makes no new picture.
  if (changed)
    publish();
}

float ScratchFoil::worn() const {
  if (left_.empty())
    return 0;
  // Half-worn rim pixels count in part, by the share they lost.
  return static_cast<float>(wornTotal_) / (255.0f * static_cast<float>(left_.size()));
}

void ScratchFoil::publish() {
  auto picture = std::make_shared<Picture>();
  picture->width = pixelWidth;
  picture->height = pixelHeight;
  picture->rgba = silver_;
  // Replaces the opaque alpha of the copy only; silver_ stays whole for the next picture.
  for (std::size_t i = 0; i < left_.size(); ++i)
    picture->rgba[i * 4 + 3] = left_[i];
  image().picture = std::move(picture);
}

}  // namespace engine
