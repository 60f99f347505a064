// The autoplayer's wallet: it opens the gift box it is offered, scratches the card it is given,
// takes the daily gift, and reports each prize, the balances on the labels and any prize claim.
#include "client/autoplay/Autoplayer.h"
#include "client/game/ParticleEffectHandler.h"
#include "client/session/ClientContext.h"
#include "client/wallet/GiftBoxManager.h"
#include "client/wallet/PrizeClaimManager.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace lottamo {

namespace {

const char* kBoxPanel = "MainCanvas/GameLobby/GiftBoxPanel";
const char* kScratchPanel = "MainCanvas/GameLobby/ScratchPanel";
const char* kFoil = "MainCanvas/GameLobby/ScratchPanel/Card/Foil";
const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
const char* kMoney = "MainCanvas/GameLobby/AccountBar/Money";
// A box or card that keeps failing is left after this many tries.
constexpr int kMostTries = 3;
// The longest a leaving player waits for credits to land.
constexpr double kMostCreditWait = 8;

}  // namespace

bool Autoplayer::walletShown() const {
  return shown(kBoxPanel) || shown(kScratchPanel);
}

GiftBoxManager* Autoplayer::giftManager() {
  if (auto* kept = gifts_.get())
    return kept;
  auto* object = world().findAny("Gift");
  gifts_.keep(object ? object->getComponent<GiftBoxManager>() : nullptr);
  return gifts_.get();
}

void Autoplayer::watchWallet() {
  auto* gifts = giftManager();
  if (!gifts)
    return;
  if (!shown(kBoxPanel)) {
    boxReported_ = false;
    boxTries_ = 0;
  } else if (!boxReported_ && gifts->boxStage() == GiftBoxManager::BoxStage::Done) {
    boxReported_ = true;
    events_.emit(
        gifts->dailyBox() ? "daily_gift" : "gift",
        {{"result", gifts->ResultText->plain()}, {"coins", gifts->coins}, {"money", gifts->money}});
  }
  if (!shown(kScratchPanel)) {
    cardReported_ = false;
    cardTries_ = 0;
  } else if (!cardReported_ && gifts->cardAnswered()) {
    cardReported_ = true;
    events_.emit("scratch", {{"result", gifts->ScratchItemValue->plain()},
                             {"coins", gifts->coinsScratch},
                             {"money", gifts->moneyScratch}});
  }
  if (!prizes_.get()) {
    auto* canvas = world().findAny("MainCanvas");
    prizes_.keep(canvas ? canvas->getComponent<PrizeClaimManager>() : nullptr);
  }
  if (auto* prizes = prizes_.get(); prizes && prizes->lastClaimResult() != claimSeen_) {
    claimSeen_ = prizes->lastClaimResult();
    events_.emit("prize_claim", {{"result", claimSeen_}});
  }
  watchBalances();
}

// The coins and money the labels show, once per change.
void Autoplayer::watchBalances() {
  auto label = [this](Found<engine::Text>& found, const char* path) -> const engine::Text* {
    if (!found.get()) {
      auto* object = world().findAny(path);
      found.keep(object ? object->getComponent<engine::Text>() : nullptr);
    }
    return found.get();
  };
  const auto* coins = label(coinsLabel_, kCoins);
  const auto* money = label(moneyLabel_, kMoney);
  if (!coins || !money || !signedIn_)
    return;
  if (coins->plain() == coinsSeen_ && money->plain() == moneySeen_)
    return;
  coinsSeen_ = coins->plain();
  moneySeen_ = money->plain();
  events_.emit("money", {{"coins", coinsSeen_}, {"money", moneySeen_}});
}

bool Autoplayer::creditsUnshown() {
  if (!flights_.get()) {
    auto* canvas = world().findAny("MainCanvas");
    flights_.keep(canvas ? canvas->getComponent<ParticleEffectHandler>() : nullptr);
  }
  const auto* flights = flights_.get();
  const bool unshown =
      flights && (flights->flying() || flights->pendingKind() != ParticleEffectHandler::kNone);
  const double now = world().unscaledTime();
  if (!unshown) {
    unshownSince_ = -1;
    return false;
  }
  if (unshownSince_ < 0)
    unshownSince_ = now;
  return now - unshownSince_ < kMostCreditWait;
}

void Autoplayer::openGifts() {
  if (shown(kBoxPanel))
    openBox();
  else if (shown(kScratchPanel))
    scratchCard();
}

void Autoplayer::openBox() {
  auto* gifts = giftManager();
  const double now = world().unscaledTime();
  nextActionAt_ = now + humanDelay(0.8, 1.5);
  using Stage = GiftBoxManager::BoxStage;
  switch (gifts->boxStage()) {
    case Stage::Idle:
    case Stage::Retry:
      if (++boxTries_ <= kMostTries) {
        tap(std::string(kBoxPanel) + "/Box");
        break;
      }
      [[fallthrough]];
    case Stage::Done:
      tap(std::string(kBoxPanel) + "/Close");
      break;
    case Stage::InProgress:
    case Stage::Closed:
      nextActionAt_ = now + 0.2;
      break;
  }
}

// A finger held on the foil until it comes off and the prize is known, then the card closed.
void Autoplayer::scratchCard() {
  auto* gifts = giftManager();
  auto& finger = engine::pointer(world());
  const double now = world().unscaledTime();
  auto* foil = world().findAny(kFoil);
  const bool foilOff = !foil || !foil->activeInHierarchy();
  if (foilOff && gifts->cardAnswered()) {
    finger.release();
    scratching_ = false;
    tap(std::string(kScratchPanel) + "/Close");
    nextActionAt_ = now + humanDelay(1.5, 2.0);
    return;
  }
  if (!foilOff && !scratching_) {
    if (++cardTries_ > kMostTries) {
      tap(std::string(kScratchPanel) + "/Close");
      nextActionAt_ = now + 2;
      return;
    }
    const auto space = engine::primaryCanvasSpace(world(), context(*this).device->screenSize());
    finger.press(engine::worldRect(*foil, space.size).center(), space.size);
    scratching_ = true;
  } else if (foilOff && !gifts->cardAnswered() && !gifts->callOnce) {
    // The foil is off but the prize did not come: lift the finger and touch the card again.
    finger.release();
    scratching_ = false;
    if (++cardTries_ > kMostTries)
      tap(std::string(kScratchPanel) + "/Close");
    else
      tap(std::string(kScratchPanel) + "/Card/Locked");
  } else if (scratching_ && !gifts->cardAnswered() && !gifts->callOnce) {
    // The card's request failed: lift the finger and scratch again.
    finger.release();
    scratching_ = false;
  }
  nextActionAt_ = now + 0.1;
}

void Autoplayer::takeDailyGift() {
  tap("MainCanvas/GameLobby/DailyGift");
  nextActionAt_ = world().unscaledTime() + humanDelay(0.8, 1.5);
}

}  // namespace lottamo
