#pragma once
// One card of the prize panel. The money card shows the wallet's money with a claim button, or
// the claimed button while a claim is under way, and hides the parts of a game's prize card.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class PrizeClaimManager;

class PrizeProperty : public engine::Component {
 public:
  float currentMoney = 0;
  engine::Required<engine::Text> moneyCount{this, "moneyCount"};
  engine::Required<engine::GameObject> moneyClaimBtn{this, "moneyClaimBtn"};
  engine::Required<engine::GameObject> MoneyClaimedBtn{this, "MoneyClaimedBtn"};
  engine::Required<engine::GameObject> moneyCardProps{this, "moneyCardProps"};
  // A game's prize card's parts, which the money card hides.
  engine::Required<engine::GameObject> claimedTag{this, "claimedTag"};
  engine::Required<engine::GameObject> claimBtn{this, "claimBtn"};
  engine::Required<engine::GameObject> addToAccountBtn{this, "addToAccountBtn"};
  engine::Required<engine::GameObject> dateText{this, "dateText"};
  engine::Required<PrizeClaimManager> PrizeClaimManagerCs{this, "PrizeClaimManagerCs"};
  // The card's game, left empty on the money card.
  std::string date;
  std::string time_;
  std::int32_t scheduleid = 0;

  PrizeProperty();

  void SetMoneyDate(float val, std::int32_t moneyClaimedStatus);
  void claimMoney();
  void moneyClaimedAlert();
};

}  // namespace lottamo
