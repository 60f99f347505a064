// Scratch cards and the gift list.
#include "client/game/ParticleEffectHandler.h"
#include "client/net/WebService.h"
#include "client/records/Constants.h"
#include "client/session/ClientContext.h"
#include "client/wallet/GiftBoxManager.h"
#include "client/wallet/GiftProps.h"
#include "client/wallet/PrizeTexts.h"
#include "client/wallet/ScratchGiftInMenu.h"

namespace lottamo {

// The game's identity is taken first, because OpenScratchPanel resets the card's state but not
// which game the card is for.
void GiftBoxManager::ScratchCardOpenFromGameStatus() {
  takeGameIdentity();
  OpenScratchPanel();
}

void GiftBoxManager::OpenCurrentGift(const Gift& gift) {
  // GetScratchItem builds its request from these two fields, so they must name the chosen card
  // before it can be touched.
  scheduleid = gift.GetScheduleid();
  gamedate = gift.GetGameDate();
  isWinner = false;
  GiftPanel->SetActive(false);
  OpenScratchPanel();
}

// Brings the panel back to an untouched card: both request flags down, texts and the last prize
// cleared, the locked face showing.
void GiftBoxManager::OpenScratchPanel() {
  callOnce = false;
  cardAnswered_ = false;
  Apistatus->text.clear();
  ScratchItemValue->text.clear();
  coinsScratch = 0;
  moneyScratch.clear();
  LockedScratchObject->SetActive(true);
  UnlockedScratchObject->SetActive(false);
  ScratchPanel->SetActive(true);
}

// Two flags keep a card to one request: callOnce holds while an answer is awaited, cardAnswered_
// after a prize has come. A touch in between only writes the waiting text again.
void GiftBoxManager::GetScratchItem() {
  // A card the server has answered for is not asked again until another opens.
  if (cardAnswered_)
    return;
  Apistatus->text = kPleaseWait;
  if (callOnce)
    return;
  callOnce = true;
  WebForm form{{"schid", std::to_string(scheduleid)}, {"gamedate", gamedate}};
  StartCoroutine(webServiceCS->ExecuteWebserviceGift(
      webServiceCS->services().GETGIFT, std::move(form),
      [this](const std::string& reply) { onCardAnswer(reply); }));
}

void GiftBoxManager::onCardAnswer(const std::string& reply) {
  // Lowered for good and bad answers alike, otherwise a failed card could not be asked for again.
  callOnce = false;
  // An empty reply counts as a failure just like the error reply, and so does one the parser finds
  // no prize in.
  const auto prize = reply == Constants::ERROR || reply.empty()
                         ? std::nullopt
                         : ResultParser::parseGiftPrize(reply);
  if (!prize) {
    // Touching the card again asks again.
    context(*this).log->info("scratch card request failed");
    Apistatus->text = kCardFailed;
    return;
  }
  cardAnswered_ = true;
  LockedScratchObject->SetActive(false);
  UnlockedScratchObject->SetActive(true);
  coinsScratch = prize->coins;
  moneyScratch = prize->money;
  const auto outcome = scratchOutcome(*prize);
  ScratchItemValue->text = outcome.text;
  // The prize is queued here, not added. While the panel is open it waits for a later
  // InvokeParticle.
  queueCredit(outcome.coins, outcome.money, ScratchItemValue->gameObject());
  ScratchGiftInMenuCs->UpdateAfterCollectOne();
  // A card closed before its answer came credits at once.
  if (!ScratchPanel->activeInHierarchy())
    ParticleEffectHandlerCs->InvokeParticle();
}

void GiftBoxManager::queueCredit(std::int32_t coins_, double money_,
                                 const engine::GameObject& from) {
  auto& flights = *ParticleEffectHandlerCs;
  if (coins_ > 0 && money_ > 0)
    flights.CallCoinandMoney(coins_, money_, &from);
  else if (coins_ > 0)
    flights.CallCoinsParticle(coins_, &from);
  else if (money_ > 0)
    flights.CallMoneyParticles(money_, &from);
}

void GiftBoxManager::GetAllCollectedCards() {
  GiftPanel->SetActive(true);
  loadingText->text = "Loading...";
  loadingText->gameObject().SetActive(true);
  // The old entries go before the new list is asked for, so cards don't pile up each time it
  // opens. A child named "null" is kept.
  for (auto& entry : GiftContainer->children())
    if (entry->name() != "null")
      world().destroy(*entry);
  RetrieveGifts();
}

void GiftBoxManager::RetrieveGifts() {
  StartCoroutine(webServiceCS->ExecuteWebserviceGetAllGift(
      webServiceCS->services().GETALLGIFTS,
      [this](const std::string& reply) { onGiftList(reply); }));
}

void GiftBoxManager::onGiftList(const std::string& reply) {
  // An answer that is no list says nothing of the cards: neither "none" nor a count of 0.
  auto gifts = reply == Constants::ERROR ? std::nullopt : ResultParser::ParseAllGifts(reply);
  if (!gifts) {
    context(*this).log->info("gift list request failed");
    loadingText->text = kListFailed;
    return;
  }
  GiftItem = std::move(*gifts);
  ListGifts();
}

void GiftBoxManager::ListGifts() {
  if (GiftItem.empty()) {
    loadingText->text = kNoCards;
    loadingText->gameObject().SetActive(true);
  } else {
    loadingText->text = "Loading...";
    loadingText->gameObject().SetActive(false);
  }
  for (const auto& gift : GiftItem) {
    auto& entry = GiftPrefab.instantiate(world(), *GiftContainer);
    if (auto* props = entry.getComponent<GiftProps>())
      props->SetData(gift);
  }
  // The length of the server's list replaces the menu's count, so an empty list sets it to 0.
  ScratchGiftInMenuCs->UpdateFromServerCall(static_cast<std::int32_t>(GiftItem.size()));
  // The method is called by name 0.2 seconds later, so renaming it means changing this text too.
  Invoke("SetScrollRectGiftList", 0.2);
}

void GiftBoxManager::SetScrollRectGiftList() {
  GiftScrollView->setVerticalNormalizedPosition(1);
}

void GiftBoxManager::closeGiftList() {
  GiftPanel->SetActive(false);
}

}  // namespace lottamo
