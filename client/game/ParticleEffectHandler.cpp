#include "client/game/ParticleEffectHandler.h"

#include <cmath>

#include "client/game/GameResultPanels.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

ParticleEffectHandler::ParticleEffectHandler() {
  registerMethod("collectWin", [this] { collectWin(); });
}

bool ParticleEffectHandler::guest() const {
  return Prefs::typeUser(*context(*this).store) == "GUEST";
}

void ParticleEffectHandler::collectWin() {
  auto& vars = context(*this).vars;
  // A game's win is collected once, however often the collect control is pressed.
  if (collectedGame_ == vars.currentGameID)
    return;
  collectedGame_ = vars.currentGameID;
  context(*this).log->debug("gift box not available: no scratch card for this win");
  CallParticleGameWin(vars.winCoins, vars.winCash, true, true);
}

void ParticleEffectHandler::CallParticleGameWin(int coin, double money, bool canTriggerMoney,
                                                bool /*gameWin*/) {
  if (coin > 0)
    StartCoroutine(coinFlight(coin, money, canTriggerMoney && money > 0));
  else if (money > 0)
    StartCoroutine(moneyFlight(money));
}

engine::Task<> ParticleEffectHandler::coinFlight(int coin, double money, bool chainMoney) {
  ++flights_;
  co_await engine::WaitForSeconds{kFlightSeconds};
  landCoins(coin);
  --flights_;
  if (chainMoney && !guest())
    co_await moneyFlight(money);
}

engine::Task<> ParticleEffectHandler::moneyFlight(double money) {
  if (guest() || money <= 0)
    co_return;
  ++flights_;
  co_await engine::WaitForSeconds{kFlightSeconds};
  landMoney(money);
  --flights_;
}

void ParticleEffectHandler::landCoins(int coin) {
  for (auto* label : coinTexts) {
    const auto shown = textparse::toInt64(label->plain()).value_or(0);
    label->text = std::to_string(shown + coin);
  }
  context(*this).vars.winCoins = 0;
}

void ParticleEffectHandler::landMoney(double money) {
  const auto shown = textparse::toDouble(MoneyUIText->plain()).value_or(0);
  MoneyUIText->text = GameResultPanels::moneyText(shown + std::rint(money * 100) / 100);
  context(*this).vars.winCash = 0;
}

}  // namespace lottamo
