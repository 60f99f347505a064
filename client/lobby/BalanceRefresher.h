#pragma once
// What a page asks of the lobby when coins may have moved without an answer that says by how
// much (a purchase settled after its reply was lost): the account's balances asked for again,
// shown in the account bar and handed to `done`. The lobby implements it.
#include <cstdint>
#include <functional>

namespace lottamo {

class BalanceRefresher {
 public:
  virtual ~BalanceRefresher() = default;
  virtual void askBalances(std::function<void(std::int32_t coins)> done) = 0;
};

}  // namespace lottamo
