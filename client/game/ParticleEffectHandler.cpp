/*
 * Plays credits one at a time and adds each amount to its label once the flight is over. Credits
 * of gifts and cards sit in waiting_ until InvokeParticle moves them to toPlay_, while a win goes
 * straight into toPlay_. One play() coroutine drains toPlay_, and playing_ keeps a second from
 * starting, so a credit that arrives during a flight is picked up by the loop already running. For
 * guests the coins are shown and the money is dropped.
 */
#include "client/game/ParticleEffectHandler.h"

#include <cmath>

#include "client/game/GameResultPanels.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

bool ParticleEffectHandler::guest() const {
  return Prefs::typeUser(*context(*this).store) == "GUEST";
}

void ParticleEffectHandler::CallParticleGameWin(int coin, double money, bool canTriggerMoney,
                                                bool /*gameWin*/, const engine::GameObject* from) {
  // The kind stays kNone, and nothing plays, when neither amount is above 0. Coins 50 with money
  // 2.5 give kCoinsThenMoney if canTriggerMoney is set and kCoins if not; coins 0 with money 2.5
  // give kMoney whatever the flag says.
  Credit credit{kNone, coin, money, from, true};
  if (coin > 0)
    credit.kind = canTriggerMoney && money > 0 ? kCoinsThenMoney : kCoins;
  else if (money > 0)
    credit.kind = kMoney;
  if (credit.kind == kNone)
    return;
  toPlay_.push_back(credit);
  if (!playing_)
    StartCoroutine(play());
}

void ParticleEffectHandler::CallCoinsParticle(int value, const engine::GameObject* from) {
  queue({kCoins, value, 0, from, false});
}

void ParticleEffectHandler::CallMoneyParticles(double value, const engine::GameObject* from) {
  queue({kMoney, 0, value, from, false});
}

void ParticleEffectHandler::CallCoinandMoney(int coin, double money,
                                             const engine::GameObject* from) {
  queue({kCoinsThenMoney, coin, money, from, false});
}

void ParticleEffectHandler::queue(Credit credit) {
  waiting_.push_back(credit);
}

ParticleEffectHandler::CallType ParticleEffectHandler::pendingKind() const {
  return waiting_.empty() ? kNone : waiting_.front().kind;
}

void ParticleEffectHandler::InvokeParticle() {
  while (!waiting_.empty()) {
    toPlay_.push_back(waiting_.front());
    waiting_.pop_front();
  }
  if (!toPlay_.empty() && !playing_)
    StartCoroutine(play());
}

engine::Task<> ParticleEffectHandler::play() {
  playing_ = true;
  while (!toPlay_.empty()) {
    // A copy, because pop_front destroys the element while the flights below hold a reference to
    // the credit across their waits.
    const Credit credit = toPlay_.front();
    toPlay_.pop_front();
    switch (credit.kind) {
      case kCoinsThenMoney:
        if (credit.coins <= 0)
          break;
        co_await coinFlightOf(credit);
        if (!guest())
          co_await moneyFlightOf(credit);
        if (credit.win && !guest() && scratchPrompt)
          scratchPrompt->SetActive(true);
        break;
      case kCoins:
        if (credit.coins > 0)
          co_await coinFlightOf(credit);
        break;
      case kMoney:
        if (!guest() && credit.money > 0)
          co_await moneyFlightOf(credit);
        break;
      case kNone:
        break;
    }
  }
  // Nothing is awaited between the loop's last look at toPlay_ and this line, so no credit is left
  // behind without a coroutine to play it.
  playing_ = false;
}

engine::Task<> ParticleEffectHandler::fly(engine::Flight* flight, const engine::GameObject* from,
                                          const engine::GameObject& to, double seconds) {
  if (!from)
    from = flightStart.get();
  if (flight && from) {
    flight->seconds = seconds;
    flight->launch(*from, to);
  }
  co_await engine::WaitForSeconds{seconds};
  if (flight)
    flight->cancel();
}

engine::Task<> ParticleEffectHandler::coinFlightOf(const Credit& credit) {
  // Without a coin label there is nowhere to fly to, but landCoins still runs, since it also
  // clears a win's coins in the session.
  if (!coinTexts.empty())
    co_await fly(coinFlight.get(), credit.from, coinTexts.front()->gameObject(),
                 kCoinFlightSeconds);
  landCoins(credit);
}

engine::Task<> ParticleEffectHandler::moneyFlightOf(const Credit& credit) {
  co_await fly(moneyFlight.get(), credit.from, MoneyUIText->gameObject(), kMoneyFlightSeconds);
  landMoney(credit);
}

void ParticleEffectHandler::landCoins(const Credit& credit) {
  for (auto* label : coinTexts) {
    // Each label grows from the number it shows: "120" and a credit of 30 give "150". Text that
    // does not parse counts as 0.
    const auto shown = textparse::toInt64(label->plain()).value_or(0);
    label->text = std::to_string(shown + credit.coins);
  }
  if (coinLanding)
    coinLanding->burst();
  if (credit.win)
    context(*this).vars.winCoins = 0;
}

void ParticleEffectHandler::landMoney(const Credit& credit) {
  const auto shown = textparse::toDouble(MoneyUIText->plain()).value_or(0);
  // The credit is rounded to hundredths before it is added, so 2.499 adds 2.50.
  MoneyUIText->text = GameResultPanels::moneyText(shown + std::rint(credit.money * 100) / 100);
  if (moneyLanding)
    moneyLanding->burst();
  if (credit.win)
    context(*this).vars.winCash = 0;
}

}  // namespace lottamo
