/*
 * Writes the money label in general format and reads its number back, or 0.
 */
#include "client/wallet/MoneyHandler.h"

#include "client/wallet/MoneyText.h"

namespace lottamo {

void MoneyHandler::setMoneyvalueinUI(float val) {
  moneyText->text = money::general(val);
}

double MoneyHandler::shownMoney() const {
  return money::read(moneyText->plain()).value_or(0);
}

}  // namespace lottamo
