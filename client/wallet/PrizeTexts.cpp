/*
 * Turns a GiftPrize into the sentence shown and the amounts credited; scratchOutcome and
 * boxOutcome share one routine and differ only in the words for an empty prize.
 */
#include "client/wallet/PrizeTexts.h"

#include "client/wallet/MoneyText.h"

namespace lottamo {

namespace {

PrizeOutcome outcome(const GiftPrize& prize, const char* nothing) {
  PrizeOutcome out;
  const bool coins = prize.coins > 0;
  const bool money = money::holdsMoney(prize.money);
  const std::string c = std::to_string(prize.coins);
  if (coins)
    out.coins = prize.coins;
  if (money)
    out.money = money::read(prize.money).value_or(0);
  if (coins && money) {
    out.kind = PrizeOutcome::Kind::CoinsAndMoney;
    // The text takes the server's own string while out.money holds the parsed number: 50 coins and
    // "0.50" give "You earned 50 Coins & $0.50 money." and 0.5.
    out.text = "You earned " + c + " Coins & $" + prize.money + " money.";
  } else if (coins) {
    out.kind = PrizeOutcome::Kind::Coins;
    out.text = "You earned " + c + " Coins.";
  } else if (money) {
    out.kind = PrizeOutcome::Kind::Money;
    out.text = "You earned  $" + prize.money + " money.";
  } else {
    out.text = nothing;
  }
  return out;
}

}  // namespace

PrizeOutcome scratchOutcome(const GiftPrize& prize) {
  return outcome(prize, "Better luck next time !");
}

PrizeOutcome boxOutcome(const GiftPrize& prize) {
  return outcome(prize, "You already got your gift !");
}

}  // namespace lottamo
