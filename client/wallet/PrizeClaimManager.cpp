/*
 * Takes a claim of the account's money from the prize card to the server's verdict. Opening the
 * panel asks for the prize list and shows one card for the whole balance. claimPrize then keeps
 * the claim's values in fields and shows the contact form, so it must run before ClaimNow, which
 * sends those fields with the typed contact details. onClaimAnswer decides from the reply which
 * panels show and whether the money label is emptied or refreshed.
 */
#include "client/wallet/PrizeClaimManager.h"

#include <chrono>

#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/records/DateTimeText.h"
#include "client/records/JsonRead.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "client/wallet/ClaimForm.h"
#include "client/wallet/MoneyHandler.h"
#include "client/wallet/MoneyText.h"
#include "client/wallet/PrizeProperty.h"
#include "client/wallet/WalletParser.h"
#include "engine/core/Wiring.h"

namespace lottamo {

PrizeClaimManager::PrizeClaimManager() {
  registerMethod("openPrizePanel", [this] { openPrizePanel(); });
  registerMethod("ClaimNow", [this] { ClaimNow(); });
  registerMethod("openContactUsPanel", [this] { openContactUsPanel(); });
  registerMethod("closePrizePanel", [this] { closePrizePanel(); });
  registerMethod("closeContactForm", [this] { closeContactForm(); });
}

void PrizeClaimManager::Awake() {
  socketHandler->setEventHandler("MoneyThreshold",
                                 [this](const JsonView& e) { moneyThreshold(e.toJson()); });
}

void PrizeClaimManager::moneyThreshold(const Json& e) {
  // The payload may come as its JSON text.
  const Json data = e.is_string() ? jsonread::parse(e.get<std::string>()) : e;
  // This is the amount notEnoughMoney quotes. The payload's "data" field is read the same way
  // whether it came as an object or as text.
  context(*this).vars.thresHoldvalue = jsonread::float32(data, "data");
}

void PrizeClaimManager::checkConnections(engine::WiringReport& report) const {
  // listMoneyCard uses the template without a test of its own, so an empty one is reported here,
  // when the wiring is checked.
  if (!prizePrefab)
    report.fault(*this, "prizePrefab has no card template");
}

void PrizeClaimManager::openPrizePanel() {
  // A guest only sees the login notice; no prize panel opens and no request is sent.
  if (context(*this).vars.loginType == "GUEST") {
    mustLoginPanel->SetActive(true);
    return;
  }
  prizeClaimPanel->SetActive(true);
  prizePanel->SetActive(true);
  UserDetails->SetActive(false);
  showAvailablePrize();
}

void PrizeClaimManager::showAvailablePrize() {
  // Old cards and the old notice are cleared before the request, so nothing from an earlier
  // opening shows while the loader runs.
  resetAllprize();
  inPrizeLoader->SetActive(true);
  noPrizeObject->SetActive(false);
  StartCoroutine(webServiceCS->executeWebserviceGetPrize(
      webServiceCS->services().WONGAME, [this](const std::string& reply) { onPrizeList(reply); }));
}

void PrizeClaimManager::onPrizeList(const std::string& reply) {
  // An answer that is no list is a failure, not "no prizes yet".
  auto prizes = reply == Constants::ERROR ? std::nullopt : ResultParser::parsePrizeList(reply);
  if (!prizes) {
    context(*this).log->info("prize list request failed");
    // The loader must be hidden here as well, since updatePrizeListUi, which does it otherwise, is
    // not started on this path.
    inPrizeLoader->SetActive(false);
    noPrizeText->text = kListFailed;
    noPrizeObject->SetActive(true);
    return;
  }
  StartCoroutine(updatePrizeListUi(std::move(*prizes)));
}

// The list is taken by value so that the coroutine owns it and does not depend on a local of
// onPrizeList.
engine::Task<> PrizeClaimManager::updatePrizeListUi(std::vector<PrizeList> prize) {
  if (prize.empty()) {
    noPrizeText->text = kNoPrize;
    noPrizeObject->SetActive(true);
  } else {
    // However many prizes are listed, one card is made. It takes its claim status from the first
    // prize and its amount from the money label; the 0 is not used.
    listMoneyCard(0, prize.front().moneyClaimStatus);
  }
  inPrizeLoader->SetActive(false);
  // The scroll position is set after a short wait, once the new card is in the content.
  co_await engine::WaitForSeconds{0.01};
  prizeScrollrect->setVerticalNormalizedPosition(1);
}

void PrizeClaimManager::listMoneyCard(float /*val*/, std::int32_t moneyClaimedStatus) {
  // The card shows what the wallet's label shows; a label without a number shows none.
  const auto amount = static_cast<float>(money::read(MoneyText->plain()).value_or(0));
  auto& card = prizePrefab.instantiate(world(), *prize_scrollContent);
  if (auto* props = card.getComponent<PrizeProperty>())
    props->SetMoneyDate(amount, moneyClaimedStatus);
}

void PrizeClaimManager::resetAllprize() {
  for (auto& card : prize_scrollContent->children())
    world().destroy(*card);
}

// Nothing is sent yet. The values are stored for ClaimNow, and notices left from an earlier try
// are hidden before the form shows.
void PrizeClaimManager::claimPrize(const std::string& time, const std::string& date_,
                                   std::int32_t scheduleid_, std::int32_t moneyClaim,
                                   std::int32_t addToac, float amountClaimed) {
  time_ = time;
  date = date_;
  scheduleid = scheduleid_;
  var_moneyClaim = moneyClaim;
  var_addToAccount = addToac;
  var_amountClaimed = amountClaimed;
  prizePanel->SetActive(false);
  validateEmail_Phone->SetActive(false);
  requestFailed->SetActive(false);
  UserDetails->SetActive(true);
}

void PrizeClaimManager::ClaimNow() {
  // A second tap while a claim is out is dropped, so one claim is not sent twice.
  if (claimInFlight_)
    return;
  // Contact details that fail the check end the try before the flag or the loader is set, so the
  // player can correct them and tap again.
  if (!validClaimContact(userEmail->text, userPhone->text, userCountry->text)) {
    validateEmail_Phone->SetActive(true);
    return;
  }
  validateEmail_Phone->SetActive(false);
  requestFailed->SetActive(false);
  WebForm form{{"contactmail", userEmail->text},
               {"contactphone", userPhone->text},
               {"country", userCountry->text},
               {"date", date},
               {"scheduleid", std::to_string(scheduleid)},
               {"gameTime", time_},
               {"moneyClaim", std::to_string(var_moneyClaim)},
               {"addToAccount", std::to_string(var_addToAccount)},
               {"moneyClaimed", money::general(var_amountClaimed)}};
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOn);
  // Raised before the request starts, so that an answer can only lower it afterwards.
  claimInFlight_ = true;
  StartCoroutine(webServiceCS->executeWebserviceClaimPrize(
      webServiceCS->services().CLAIM_PRIZE, std::move(form),
      [this](const std::string& reply) { onClaimAnswer(reply); }));
}

void PrizeClaimManager::onClaimAnswer(const std::string& reply) {
  // Flag and loader are reset before the reply is looked at, so every outcome leaves the form
  // usable.
  claimInFlight_ = false;
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff);
  // Only the server's word counts: a failed exchange is no claim.
  lastClaimResult_ = reply == Constants::ERROR ? "error" : ResultParser::claimPrize(reply);
  context(*this).log->info("prize claim: " + lastClaimResult_);
  // The results are compared as exact texts, capital letter included. One that matches neither
  // "success" nor "Already claimed" shows the failure notice.
  if (lastClaimResult_ == "success") {
    UserDetails->SetActive(false);
    prizeClaimPanel->SetActive(false);
    GamePanelManagementCs->showGameLobby(0);
    clearInputs();
    // The server moved the whole balance into the claim.
    MoneyHandlerCs->setMoneyvalueinUI(0);
    claimedPanel->SetActive(true);
  } else if (lastClaimResult_ == "Already claimed") {
    alreadyClaimedToaster->SetActive(true);
    // An earlier claim may have changed the balance, so the label is taken from the server again.
    showServersMoney();
  } else {
    requestFailed->SetActive(true);
    // After a failed exchange it is unknown whether the server took the claim, so its balance is
    // asked for. Other refusals leave the label alone.
    if (lastClaimResult_ == "error")
      showServersMoney();
  }
}

void PrizeClaimManager::showServersMoney() {
  balanceRefresherCs->askBalances([this](const AccountDetails& account) {
    MoneyHandlerCs->setMoneyvalueinUI(account.getMoney());
  });
}

void PrizeClaimManager::clearInputs() {
  for (auto* field : {userEmail.get(), userPhone.get(), userCountry.get()})
    field->text.clear();
}

// A threshold of 10 reads "Minimum  $10 is needed to claim !", without trailing zeros.
void PrizeClaimManager::notEnoughMoney() {
  moneyToEarnText->text =
      "Minimum  $" + money::general(context(*this).vars.thresHoldvalue) + " is needed to claim !";
  notEnoughMoneyToaster->SetActive(true);
}

void PrizeClaimManager::claimUnderProgress() {
  alreadyClaimedToaster->SetActive(true);
}

void PrizeClaimManager::updateMoneyUI(float value) {
  MoneyHandlerCs->setMoneyvalueinUI(value);
}

// prizePanel keeps its own state here; openPrizePanel switches it on again and hides the form.
void PrizeClaimManager::closePrizePanel() {
  prizeClaimPanel->SetActive(false);
  UserDetails->SetActive(false);
  mustLoginPanel->SetActive(false);
}

// Back to the card, the inputs kept for another try.
void PrizeClaimManager::closeContactForm() {
  UserDetails->SetActive(false);
  validateEmail_Phone->SetActive(false);
  requestFailed->SetActive(false);
  prizePanel->SetActive(true);
}

// Feedback is allowed once 24 hours have passed since the saved time: 23:59 is too early, exactly
// 24:00 is enough. With no saved time, or one that can't be read, it is allowed at once.
bool contactUsWindowOpen(const std::string& savedWindowTime, const engine::DeviceClock& clock) {
  if (savedWindowTime.empty())
    return true;
  const auto saved = readStoredDateTime(savedWindowTime, clock);
  return !saved || localNow(clock) - *saved >= std::chrono::hours(24);
}

bool PrizeClaimManager::windowFunction() {
  auto& ctx = context(*this);
  return contactUsWindowOpen(Prefs::savedWindowTime(*ctx.store), *ctx.clock);
}

void PrizeClaimManager::openContactUsPanel() {
  if (!windowFunction()) {
    tryAfterSomeTimeToaster->SetActive(true);
    return;
  }
  // Old feedback is wiped on opening, so the form starts empty.
  for (auto* field : feedbackFields)
    field->text.clear();
  // The panel link may be empty, so it is tested before use.
  if (ContactUsPanel)
    ContactUsPanel->SetActive(true);
  else
    context(*this).log->debug("the feedback form is not available in this client");
}

}  // namespace lottamo
