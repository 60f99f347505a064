/*
 * Stores a flight as a start time and two watched ends, and works out each piece's place afresh
 * from elapsed game time, so nothing is advanced per frame. launch() sets that state and cancel()
 * clears it; from(), to() and piecesBetween() give nothing unless flying() holds.
 */
#include "engine/ui/Flight.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Flight::End Flight::endOf(const GameObject& object) {
  auto* rect = object.getComponent<RectTransform>();
  if (!rect)
    throw std::logic_error("a flight end needs a place on the canvas: " + object.path());
  // The token belongs to the RectTransform, so losing the place counts as losing the end.
  return {&object, rect->lifetime()};
}

void Flight::launch(const GameObject& from, const GameObject& to) {
  from_ = endOf(from);
  to_ = endOf(to);
  startedAt_ = world().time();
  launched_ = true;
}

void Flight::cancel() {
  launched_ = false;
  from_ = {};
  to_ = {};
}

bool Flight::flying() const {
  return launched_ && gameObjectOrNull() && elapsed() < seconds && from_.get() && to_.get();
}

double Flight::elapsed() const {
  return launched_ ? world().time() - startedAt_ : 0;
}

const GameObject* Flight::from() const {
  return flying() ? from_.get() : nullptr;
}

const GameObject* Flight::to() const {
  return flying() ? to_.get() : nullptr;
}

std::vector<Flight::Piece> Flight::piecesBetween(const Rect& from, const Rect& to) const {
  std::vector<Piece> out;
  if (!flying())
    return out;
  const int n = std::max(1, pieces);
  // Each piece travels for 65% of the time and the rest is split into gaps: 10 pieces in 0.9 s fly
  // 0.585 s each, 0.035 s apart, so the last leaves at 0.315 and lands at 0.9.
  const double travel = seconds * 0.65;
  const double stagger = n > 1 ? (seconds - travel) / (n - 1) : 0;
  const Vec2 a = from.center(), b = to.center();
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float distance = std::hypot(dx, dy);
  // Across the line from start to end, so the arcs fan out on both sides of it.
  const Vec2 across = distance > 0 ? Vec2{-dy / distance, dx / distance} : Vec2{0, -1};
  for (int i = 0; i < n; ++i) {
    const double t = (elapsed() - i * stagger) / travel;
    if (t < 0 || t >= 1)
      continue;
    const float u = static_cast<float>(t);
    // Speeds up to the midpoint, then slows: 0.25 gives 0.125 and 0.75 gives 0.875.
    const float e = u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    // Each piece starts from its own spot of the start and bends its own way.
    const float spotX = ((i * 37) % 11 - 5) / 10.0f, spotY = ((i * 53) % 7 - 3) / 6.0f;
    const Vec2 start{a.x + spotX * std::min(from.width, 200.0f) * 0.5f,
                     a.y + spotY * std::min(from.height, 120.0f) * 0.5f};
    // Even and odd pieces bend to opposite sides, by 0.15 to 0.4 of the distance.
    const float bend = (i % 2 ? 1.0f : -1.0f) * (0.15f + 0.25f * ((i * 29) % 5) / 4.0f) * distance;
    const Vec2 control{(start.x + b.x) / 2 + across.x * bend,
                       (start.y + b.y) / 2 + across.y * bend};
    // Quadratic curve weights, which sum to 1; at e = 1 only the end's centre counts.
    const float w0 = (1 - e) * (1 - e), w1 = 2 * (1 - e) * e, w2 = e * e;
    Piece piece;
    piece.centre = {w0 * start.x + w1 * control.x + w2 * b.x,
                    w0 * start.y + w1 * control.y + w2 * b.y};
    piece.scale = 0.75f + 0.45f * std::sin(static_cast<float>(M_PI) * u);
    piece.alpha = std::min(1.0f, 0.3f + u * 5);
    out.push_back(piece);
  }
  return out;
}

}  // namespace engine
