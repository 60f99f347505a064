#pragma once
// The coin and money flights of a classic win and what they change when they land: the coin
// labels grow by the coins won and the money label by the money won (players who are not guests
// only), and the session's win amounts drop to 0. A flight is a short wait here; the service
// credits the account itself, so these are display updates only.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ParticleEffectHandler : public engine::Component {
 public:
  static constexpr double kFlightSeconds = 0.6;

  // The coin labels a coin flight lands on (the lobby's and the ticket page's).
  std::vector<engine::Text*> coinTexts;
  engine::Required<engine::Text> MoneyUIText{this, "MoneyUIText"};

  ParticleEffectHandler();

  // Coins with money chained when both are above 0, else whichever is.
  void CallParticleGameWin(int coin, double money, bool canTriggerMoney, bool gameWin);
  // The win panel's collect control: flies the game's winnings.
  void collectWin();
  bool flying() const { return flights_ > 0; }

 private:
  engine::Task<> coinFlight(int coin, double money, bool chainMoney);
  engine::Task<> moneyFlight(double money);
  void landCoins(int coin);
  void landMoney(double money);
  bool guest() const;
  int flights_ = 0;
  std::string collectedGame_;  // the game id whose win was collected last
};

}  // namespace lottamo
