/*
 * Computes a flight of small pictures between two objects and pays its coins into the labels at
 * the end. launch() fixes both end points and the start time, and Update() derives each position
 * from the elapsed time alone, so a slow frame rate changes no timing. The flight ends in land(),
 * reached from Update(), from a second launch() or from OnDisable().
 */
#include "client/ads/RewardCoinFlight.h"

#include <algorithm>
#include <cmath>

#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

engine::Vec2 RewardCoinFlight::canvasSize() const {
  const auto screen = context(*this).device->screenSize();
  return canvas->logicalSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

void RewardCoinFlight::launch(const engine::GameObject& from, int coins) {
  // Landing first pays out the earlier flight's coins before coins_ is overwritten.
  if (flying_)
    land();
  const auto size = canvasSize();
  from_ = engine::worldRect(from, size).center();
  to_ = engine::worldRect(*target, size).center();
  coins_ = coins;
  startedAt_ = world().time();
  flying_ = true;
  Update();
}

void RewardCoinFlight::place(engine::RectTransform& piece, engine::Vec2 at) const {
  const auto size = canvasSize();
  // The position becomes an anchor fraction: x 640 on a canvas 1280 wide gives 0.5.
  piece.anchorMin = piece.anchorMax = {at.x / size.x, at.y / size.y};
  piece.anchoredPosition = {0, 0};
}

void RewardCoinFlight::Update() {
  if (!flying_)
    return;
  const double elapsed = world().time() - startedAt_;
  // The time one piece is in the air. Five pieces get 0.9 - 0.3 = 0.6 seconds; the last leaves at
  // 0.24 and arrives at 0.84, inside the whole flight.
  const double each = kSeconds - kStagger * std::max<std::size_t>(pieces.size(), 1);
  bool allLanded = true;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const double t = std::clamp((elapsed - kStagger * i) / each, 0.0, 1.0);
    auto& object = pieces[i]->gameObject();
    object.SetActive(t > 0 && t < 1);
    allLanded = allLanded && t >= 1;
    // Eased along a line that bows upwards in the middle.
    const float s = static_cast<float>(1 - (1 - t) * (1 - t));
    const float lift = static_cast<float>(std::sin(t * 3.14159265) * 60);
    place(*pieces[i], {from_.x + (to_.x - from_.x) * s, from_.y + (to_.y - from_.y) * s - lift});
  }
  if (allLanded && elapsed >= kSeconds)
    land();
}

void RewardCoinFlight::land() {
  flying_ = false;
  for (auto* piece : pieces)
    piece->gameObject().SetActive(false);
  for (auto* label : coinTexts) {
    // A label that does not parse counts as 0, so 120 coins turn "500" into "620" and unreadable
    // text into "120".
    const auto shown = textparse::toInt64(label->plain()).value_or(0);
    label->text = std::to_string(shown + coins_);
  }
  coins_ = 0;
}

void RewardCoinFlight::OnDisable() {
  if (flying_)
    land();
}

}  // namespace lottamo
