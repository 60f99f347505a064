/*
 * Brings a ScrollRect's horizontal position to rest on whole pages. Update() first lets a touch
 * stop any glide, then advances a running one, and otherwise starts a glide if the view is off its
 * page. glideTo() records the start, target and time that Update() works from, and page_ names the
 * target from that moment on.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kSettled = 1e-4f;

float easeOutCubic(float t) {
  float u = 1.0f - t;
  // Fast at first, then slowing: half the time covers 0.875 of the way.
  return 1.0f - u * u * u;
}

}  // namespace

int ScrollSnap::pageCount() const {
  GameObject* content = scroll->content;
  if (!content || content->destroyed())
    return 0;
  int n = 0;
  for (auto& child : content->children())
    if (child->activeSelf() && !child->destroyed())
      ++n;
  return n;
}

float ScrollSnap::positionOf(int page) const {
  int n = pageCount();
  // Spreads pages evenly from 0 to 1, so four lie at 0, 1/3, 2/3 and 1. Fewer than two would
  // divide by zero or less.
  return n < 2 ? 0.0f : static_cast<float>(page) / static_cast<float>(n - 1);
}

void ScrollSnap::goToScreen(int page) {
  glideTo(page);
}

void ScrollSnap::jumpToScreen(int page) {
  page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
  gliding_ = false;
  scroll->setHorizontalNormalizedPosition(positionOf(page_));
}

void ScrollSnap::glideTo(int page) {
  page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
  from_ = scroll->horizontalNormalizedPosition();
  to_ = positionOf(page_);
  startedAt_ = world().unscaledTime();
  gliding_ = true;
}

int ScrollSnap::pageToSettleOn() const {
  // Needs at least one page, or the clamp below gets an upper bound under 0; Update() returns
  // before this with fewer than two.
  int last = pageCount() - 1;
  float at = scroll->horizontalNormalizedPosition() * static_cast<float>(last);
  float pushed = at - static_cast<float>(page_);
  int nearest = static_cast<int>(std::lround(at));
  // With four pages, page_ 1 and position 0.36, the view is at 1.08: the nearest page is still 1,
  // but 0.08 passes the threshold of 0.05, so it turns to 2.
  if (nearest == page_ && std::abs(pushed) > turnThreshold)
    nearest = page_ + (pushed > 0 ? 1 : -1);
  return std::clamp(nearest, 0, last);
}

void ScrollSnap::Update() {
  if (pageCount() < 2)
    return;
  // A finger on the screen holds the pager where it is.
  if (world().touchCount() > 0) {
    // Dropping the glide makes the page be chosen anew on release, from where the view was left.
    gliding_ = false;
    return;
  }
  if (gliding_) {
    float t = static_cast<float>((world().unscaledTime() - startedAt_) / glideSeconds);
    // The second test is needed because 0 / 0 gives NaN, which fails the first.
    if (t >= 1.0f || glideSeconds <= 0) {
      scroll->setHorizontalNormalizedPosition(to_);
      gliding_ = false;
    } else {
      scroll->setHorizontalNormalizedPosition(from_ + (to_ - from_) * easeOutCubic(t));
    }
    return;
  }
  if (std::abs(scroll->horizontalNormalizedPosition() - positionOf(page_)) > kSettled)
    glideTo(pageToSettleOn());
}

}  // namespace engine
