#pragma once
// The small rotating display of the latest three real-prize winners: while shown, it turns one
// place every 3 seconds (the first turn 1 second after it shows), each turn showing the winners
// in the order of its step and then its change effect.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;
class RecentWinners;

class ThreeRealWinnerAnimation : public engine::Component {
 public:
  static constexpr double kFirstTurnSeconds = 1;
  static constexpr double kTurnSeconds = 3;

  std::vector<engine::Image*> proImages;
  std::vector<engine::Text*> winnerNames;
  engine::Required<engine::GameObject> changeEffect{this, "changeEffect"};
  engine::Required<RecentWinners> recentWinners{this, "recentWinners"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  int x = 0;

  // The winner shown at each place in step `step`: 0, 1, 2 / 2, 0, 1 / 1, 2, 0.
  static std::array<int, 3> order(int step);

  ThreeRealWinnerAnimation();
  void OnEnable() override;
  void OnDisable() override;
  void togglePlayers();
};

}  // namespace lottamo
