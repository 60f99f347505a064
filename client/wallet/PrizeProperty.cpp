/*
 * Fills the money card and turns its two buttons into calls on PrizeClaimManager. SetMoneyDate
 * runs first, because the amount it keeps is what claimMoney compares and sends.
 */
#include "client/wallet/PrizeProperty.h"

#include "client/session/ClientContext.h"
#include "client/wallet/MoneyText.h"
#include "client/wallet/PrizeClaimManager.h"

namespace lottamo {

PrizeProperty::PrizeProperty() {
  registerMethod("claimMoney", [this] { claimMoney(); });
  registerMethod("moneyClaimedAlert", [this] { moneyClaimedAlert(); });
}

void PrizeProperty::SetMoneyDate(float val, std::int32_t moneyClaimedStatus) {
  currentMoney = val;
  moneyCount->text = money::twoDecimals(val);
  // Any status other than 0 counts as under way, so exactly one of the two buttons is active.
  const bool underWay = moneyClaimedStatus != 0;
  MoneyClaimedBtn->SetActive(underWay);
  moneyClaimBtn->SetActive(!underWay);
  for (auto* part : {claimedTag.get(), claimBtn.get(), addToAccountBtn.get(), dateText.get()})
    part->SetActive(false);
  moneyCardProps->SetActive(true);
  PrizeClaimManagerCs->updateMoneyUI(val);
}

void PrizeProperty::claimMoney() {
  // Read at the tap, so a threshold that arrived after the card was filled still counts.
  const float threshold = context(*this).vars.thresHoldvalue;
  if (currentMoney < threshold) {
    PrizeClaimManagerCs->notEnoughMoney();
    return;
  }
  PrizeClaimManagerCs->claimPrize(time_, date, scheduleid, 1, 0, currentMoney);
}

void PrizeProperty::moneyClaimedAlert() {
  PrizeClaimManagerCs->claimUnderProgress();
}

}  // namespace lottamo
