/*
 * Fills the money card and passes its taps on to PrizeClimeManager: SetMoneyDate stores the amount
 * that claimMoney later tests and sends, so it has to run before a claim.
 */
#include "client/wallet/PrizePropartey.h"

#include "client/session/ClientContext.h"
#include "client/wallet/MoneyText.h"
#include "client/wallet/PrizeClimeManager.h"

namespace lottamo {

PrizePropartey::PrizePropartey() {
  registerMethod("claimMoney", [this] { claimMoney(); });
  registerMethod("moneyClaimedAlert", [this] { moneyClaimedAlert(); });
}

void PrizePropartey::SetMoneyDate(float val, std::int32_t moneyClaimedStatus) {
  currentMoney = val;
  moneyCount->text = money::twoDecimals(val);
  const bool underWay = moneyClaimedStatus != 0;
  MoneyClaimedBtn->SetActive(underWay);
  moneyClaimeBtn->SetActive(!underWay);
  for (auto* part : {claimedTag.get(), claimBtn.get(), addToAccountBtn.get(), dateText.get()})
    part->SetActive(false);
  moneyCardProps->SetActive(true);
  PrizeClimeManagerCs->updateMoneyUI(val);
}

void PrizePropartey::claimMoney() {
  const float threshold = context(*this).vars.thresHoldvalue;
  // The comparison is strict, so an amount equal to the threshold may be claimed: 10 against 10
  // goes on, 9.99 is turned away.
  if (currentMoney < threshold) {
    PrizeClimeManagerCs->notEnoughMoney();
    return;
  }
  PrizeClimeManagerCs->claimePrize(time_, date, sceduleid, 1, 0, currentMoney);
}

void PrizePropartey::moneyClaimedAlert() {
  PrizeClimeManagerCs->claimUnderProgress();
}

}  // namespace lottamo
