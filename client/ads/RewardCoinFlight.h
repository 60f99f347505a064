#pragma once
// Coins flying from where a reward was won to the lobby's coin label, one after another along a
// gentle arc; when they have landed, every coin label grows by the coins the reward paid. The
// pieces are plain pictures under the flight's object, moved each frame, so the window draws
// them at the scene's frame rate and a headless client keeps the same timing. Hidden or
// destroyed midway, the flight lands at once and leaves nothing on the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lottamo {

class RewardCoinFlight : public engine::Component {
 public:
  static constexpr double kSeconds = 0.9;
  // Each piece leaves this much later than the one before it.
  static constexpr double kStagger = 0.06;

  engine::Required<engine::Canvas> canvas{this, "canvas"};
  engine::Required<engine::GameObject> target{this, "target"};
  // The labels that show the coins (the lobby's and the ticket page's).
  std::vector<engine::Text*> coinTexts;
  // The flying pictures, children of this object, hidden while nothing flies.
  std::vector<engine::RectTransform*> pieces;

  void launch(const engine::GameObject& from, int coins);
  bool flying() const { return flying_; }

  void Update() override;
  void OnDisable() override;

 private:
  engine::Vec2 canvasSize() const;
  void place(engine::RectTransform& piece, engine::Vec2 at) const;
  void land();

  bool flying_ = false;
  int coins_ = 0;
  double startedAt_ = 0;
  engine::Vec2 from_, to_;
};

}  // namespace lottamo
