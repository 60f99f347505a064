#pragma once
// What a page asks of the lobby when the balances may have moved without an answer that says by
// how much (a purchase settled, or a money claim answered, after its reply was lost): the
// account asked for again, shown in the account bar and handed to `done`. The lobby implements
// it.
#include <functional>

#include "client/records/AccountDetails.h"

namespace lottamo {

class BalanceRefresher {
 public:
  virtual ~BalanceRefresher() = default;
  virtual void askBalances(std::function<void(const AccountDetails& account)> done) = 0;
};

}  // namespace lottamo
