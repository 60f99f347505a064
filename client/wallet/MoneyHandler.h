#pragma once
// The wallet's money label in the account bar: shows the account's money as the account and
// sign-in flows load it, and as a claim leaves it. 0 is shown like any other amount, so a
// claimed balance does not linger on the label.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class MoneyHandler : public engine::Component {
 public:
  engine::Required<engine::Text> moneyText{this, "moneyText"};

  void setMoneyvalueinUI(float val);
  // The amount the label shows; 0 when it shows no number.
  double shownMoney() const;
};

}  // namespace lottamo
