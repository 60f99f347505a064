#pragma once
// What a scratch card and a gift box say about their prize, and what they credit. The money
// counts by its number (a server may send "0", "0.00" or "0.0000" for none) and coins below 0
// count as none; the money is written exactly as the server sent it.
#include <cstdint>
#include <string>

#include "client/wallet/WalletParser.h"

namespace lottamo {

struct PrizeOutcome {
  enum class Kind { Nothing, Coins, Money, CoinsAndMoney };
  Kind kind = Kind::Nothing;
  std::int32_t coins = 0;  // 0 unless coins were won
  double money = 0;        // 0 unless money was won
  std::string text;
};

// A scratched card: "Better luck next time !" when it paid nothing.
PrizeOutcome scratchOutcome(const GiftPrize& prize);
// An opened gift box: "You already got your gift !" when it paid nothing.
PrizeOutcome boxOutcome(const GiftPrize& prize);

}  // namespace lottamo
