#pragma once
// On the game page: when the page is hidden (the player leaves it), the leaderboards and recent
// winners held meanwhile are applied half a second later.
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class LeaderboardLiveEvents;

class InvokeWinnerListUIupdate : public engine::Component {
 public:
  static constexpr double kFlushSeconds = 0.5;

  engine::Required<LeaderboardLiveEvents> leaderboardLiveEvents{this, "leaderboardLiveEvents"};

  InvokeWinnerListUIupdate();
  void OnDisable() override;
  void InvokeWinnerUIupdateMethod();
};

}  // namespace lottamo
