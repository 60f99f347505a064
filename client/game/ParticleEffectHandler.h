#pragma once
// The coin and money flights and what they change when they land: coins fly to the coin labels,
// which grow by them, and money to the money label (players who are not guests only). A win's
// flights also set the session's win amounts to 0 as they land. The window draws each flight
// from where its credit was earned to its label; without a window a flight is a wait of the
// same length. The service credits the account itself: these are display updates only.
//
// Credits of gifts and cards wait in a queue until played (InvokeParticle), so a credit earned
// before an earlier one was shown is not lost: each is shown and added once, in order.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Flight.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ParticleEffectHandler : public engine::Component {
 public:
  enum CallType { kNone = -1, kCoins = 0, kMoney = 1, kCoinsThenMoney = 2 };
  static constexpr double kCoinFlightSeconds = 0.7;
  static constexpr double kMoneyFlightSeconds = 0.6;

  // The coin labels a coin flight lands on (the lobby's and the ticket page's).
  std::vector<engine::Text*> coinTexts;
  engine::Required<engine::Text> MoneyUIText{this, "MoneyUIText"};
  // The drawn flights, where a credit starts when it names no start, and sparks on the labels
  // as a flight lands; a scene may lack them.
  engine::Optional<engine::Flight> coinFlight{this, "coinFlight"};
  engine::Optional<engine::Flight> moneyFlight{this, "moneyFlight"};
  engine::Optional<engine::GameObject> flightStart{this, "flightStart"};
  engine::Optional<engine::Particles> coinLanding{this, "coinLanding"};
  engine::Optional<engine::Particles> moneyLanding{this, "moneyLanding"};
  // Shown when a win's money lands after its coins, telling of the scratch card it earned.
  engine::Optional<engine::GameObject> scratchPrompt{this, "scratchPrompt"};

  // A win's flights, played at once: coins with the money chained when both are above 0, else
  // whichever is. `from` is where they start.
  void CallParticleGameWin(int coin, double money, bool canTriggerMoney, bool gameWin,
                           const engine::GameObject* from = nullptr);
  // Credits waiting to be played.
  void CallCoinsParticle(int value, const engine::GameObject* from = nullptr);
  void CallMoneyParticles(double value, const engine::GameObject* from = nullptr);
  void CallCoinandMoney(int coin, double money, const engine::GameObject* from = nullptr);
  // Plays every waiting credit, in order.
  void InvokeParticle();

  // The kind of the oldest credit waiting, kNone when none waits.
  CallType pendingKind() const;
  bool flying() const { return playing_; }

 private:
  struct Credit {
    CallType kind = kNone;
    int coins = 0;
    double money = 0;
    const engine::GameObject* from = nullptr;
    bool win = false;
  };
  void queue(Credit credit);
  engine::Task<> play();
  engine::Task<> coinFlightOf(const Credit& credit);
  engine::Task<> moneyFlightOf(const Credit& credit);
  engine::Task<> fly(engine::Flight* flight, const engine::GameObject* from,
                     const engine::GameObject& to, double seconds);
  void landCoins(const Credit& credit);
  void landMoney(const Credit& credit);
  bool guest() const;

  std::deque<Credit> waiting_;  // earned, not yet played
  std::deque<Credit> toPlay_;   // played one after another
  bool playing_ = false;
};

}  // namespace lottamo
