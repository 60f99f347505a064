// The end of a game and the gift box.
#include "client/wallet/GiftBoxManager.h"

#include "client/game/ParticleEffectHandler.h"
#include "client/net/WebService.h"
#include "client/records/Constants.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"
#include "client/wallet/MoneyText.h"
#include "client/wallet/PrizeTexts.h"
#include "client/wallet/ScratchGiftInMenu.h"
#include "engine/core/Wiring.h"

namespace lottamo {

// The three blast methods must be registered under exactly the names that Invoke and CancelInvoke
// use below.
GiftBoxManager::GiftBoxManager() {
  registerMethod("GameWinner", [this] { GameWinner(); });
  registerMethod("LoserGiftOpen", [this] { LoserGiftOpen(); });
  registerMethod("GetScratchItem", [this] { GetScratchItem(); });
  registerMethod("GetAllCollectedCards", [this] { GetAllCollectedCards(); });
  registerMethod("closeGiftList", [this] { closeGiftList(); });
  registerMethod("SetScrollRectGiftList", [this] { SetScrollRectGiftList(); });
  registerMethod("OpenDailyGiftPanel", [this] { OpenDailyGiftPanel(); });
  registerMethod("tapBox", [this] { tapBox(); });
  registerMethod("blastEffect", [this] { blastEffect(); });
  registerMethod("blastEffectMoney", [this] { blastEffectMoney(); });
  registerMethod("BlastBoth", [this] { BlastBoth(); });
  registerMethod("OnCloseGiftPanel", [this] { OnCloseGiftPanel(); });
}

// GiftPrefab is not a Required link like the other scene references, so its absence is reported
// here by hand.
void GiftBoxManager::checkConnections(engine::WiringReport& report) const {
  if (!GiftPrefab)
    report.fault(*this, "GiftPrefab has no list entry template");
}

void GiftBoxManager::takeGameIdentity() {
  const auto& vars = context(*this).vars;
  // A missing or unreadable id becomes 0, and a missing date an empty string.
  scheduleid = textparse::toInt32(vars.ScheduleID_for_gift.value_or("")).value_or(0);
  gamedate = vars.GameDate_for_gift.value_or("");
}

void GiftBoxManager::GameWinner() {
  auto& vars = context(*this).vars;
  // A game's win is credited once, however often its collect control is pressed.
  if (collectedGame_ == vars.currentGameID)
    return;
  collectedGame_ = vars.currentGameID;
  // Must come before OpenGiftPanel, because openBox copies the identity stored here into the box.
  takeGameIdentity();
  isWinner = true;
  ParticleEffectHandlerCs->CallParticleGameWin(vars.winCoins, vars.winCash, true, true,
                                               winningsText.get());
  ScratchGiftInMenuCs->UpdateGiftCountUI();
  OpenGiftPanel();
}

// A player who bought no card gets no scratch panel, but isWinner is still cleared, so a previous
// win does not linger.
void GiftBoxManager::LoserGiftOpen() {
  isWinner = false;
  if (!context(*this).vars.isCardPurchased)
    return;
  takeGameIdentity();
  OpenScratchPanel();
  ScratchGiftInMenuCs->UpdateGiftCountUI();
}

void GiftBoxManager::OpenGiftPanel() {
  openBox(false);
}

void GiftBoxManager::OpenDailyGiftPanel() {
  openBox(true);
}

// Brings the panel to a fresh, untapped state for either kind of box. Only dailyBox_ tells them
// apart afterwards, and tapBox chooses the request by it.
void GiftBoxManager::openBox(bool daily) {
  dailyBox_ = daily;
  // The box keeps its own copy of the game, so a later change to scheduleid or gamedate does not
  // alter which gift a tap or a retry asks for.
  boxScheduleId_ = scheduleid;
  boxGameDate_ = gamedate;
  DailyGiftCoin = 0;
  DailyGiftMoney = 0;
  // With no status set, closing the box before it is opened credits nothing.
  GiftCallBackStatus.clear();
  // A blast still pending from the previous box would otherwise light its effects over this idle
  // one.
  CancelInvoke("blastEffect");
  CancelInvoke("blastEffectMoney");
  CancelInvoke("BlastBoth");
  GiftBoxPanel->SetActive(true);
  IdleAnimation->SetActive(true);
  ResultText->text.clear();
  for (auto* part : {InProgressAnimation.get(), SuccessAnimation.get(), RetryAnimation.get(),
                     BlastEffect.get(), GlowInside.get(), BlastMoneyEffect.get()})
    part->SetActive(false);
  CloseBtn->SetActive(true);
  stage_ = BoxStage::Idle;
}

void GiftBoxManager::tapBox() {
  if (dailyBox_)
    GetDailyGift();
  else
    GetGiftCall();
}

void GiftBoxManager::GetDailyGift() {
  // Taps count only before the first request or after a failed one; a box that is waiting, done or
  // closed ignores them.
  if (stage_ != BoxStage::Idle && stage_ != BoxStage::Retry)
    return;
  // Moves the stage to InProgress before the request starts, so a second tap is already refused
  // while the first is under way.
  GiftBoxAnimation("tap");
  StartCoroutine(requestBox(true, 0, ""));
}

void GiftBoxManager::GetGiftCall() {
  if (stage_ != BoxStage::Idle && stage_ != BoxStage::Retry)
    return;
  GiftBoxAnimation("tap");
  StartCoroutine(requestBox(false, boxScheduleId_, boxGameDate_));
}

// The strings are taken by value because the coroutine can outlive its caller's arguments. The
// reply lives in the coroutine's own frame, which keeps the reference held by keep valid across
// the wait.
engine::Task<> GiftBoxManager::requestBox(bool daily, std::int32_t schid, std::string date) {
  std::string reply;
  auto keep = [&reply](const std::string& r) { reply = r; };
  const auto& services = webServiceCS->services();
  if (daily) {
    co_await webServiceCS->WebserviceGetDailyGift(services.GET_DAILY_PRIZE, keep);
  } else {
    WebForm form{{"schid", std::to_string(schid)}, {"gamedate", date}};
    co_await webServiceCS->ExecuteWebserviceGift(services.GETGIFT, std::move(form), keep);
  }
  onBoxAnswer(daily, reply);
}

// An error reply and one that cannot be parsed are treated alike: the box goes to Retry, where a
// new tap sends the request again.
void GiftBoxManager::onBoxAnswer(bool daily, const std::string& reply) {
  const auto prize = reply == Constants::ERROR ? std::nullopt : ResultParser::parseGiftPrize(reply);
  if (!prize) {
    context(*this).log->info(std::string(daily ? "daily gift" : "gift box") + " request failed");
    GiftBoxAnimation("retry");
    ResultText->text = kBoxFailed;
    // The tap hid the close button, so both outcomes have to bring it back.
    CloseBtn->SetActive(true);
    return;
  }
  // Stored before the "done" stage, which works out the result text and the credit from these two
  // fields.
  coins = prize->coins;
  money = prize->money;
  GiftBoxAnimation("done");
  CloseBtn->SetActive(true);
  if (daily) {
    // Hidden only after a readable answer, so a failed request leaves the daily box in the lobby.
    DailyGiftBox->SetActive(false);
  } else {
    // The server has given this game's gift now; its card is gone from the list.
    ScratchGiftInMenuCs->UpdateAfterCollectOne();
  }
}

// Moves the box to its next stage: "tap" starts the wait, "done" shows the prize, and any other
// word means retry. Balances are not touched here; "done" only records what OnCloseGiftPanel will
// credit.
void GiftBoxManager::GiftBoxAnimation(const std::string& stage) {
  if (stage == "tap") {
    stage_ = BoxStage::InProgress;
    IdleAnimation->SetActive(false);
    RetryAnimation->SetActive(false);
    InProgressAnimation->SetActive(true);
    CloseBtn->SetActive(false);
    ResultText->text.clear();
    return;
  }
  if (stage != "done") {
    stage_ = BoxStage::Retry;
    InProgressAnimation->SetActive(false);
    RetryAnimation->SetActive(true);
    return;
  }
  stage_ = BoxStage::Done;
  InProgressAnimation->SetActive(false);
  SuccessAnimation->SetActive(true);
  const auto outcome = boxOutcome({coins, money});
  ResultText->text = outcome.text;
  DailyGiftCoin = outcome.coins;
  // The text shows the prize as boxOutcome words it, while the credit is rounded to cents. For 20
  // coins and "1.2500" the text reads "$1.2500", DailyGiftCoin is 20, DailyGiftMoney is 1.25 and
  // the status becomes "coin+money".
  DailyGiftMoney = money::roundedToCents(outcome.money);
  switch (outcome.kind) {
    case PrizeOutcome::Kind::Coins:
      Invoke("blastEffect", kBlastDelay);
      GiftCallBackStatus = "coin";
      break;
    case PrizeOutcome::Kind::CoinsAndMoney:
      Invoke("BlastBoth", kBlastDelay);
      GiftCallBackStatus = "coin+money";
      break;
    case PrizeOutcome::Kind::Money:
      Invoke("blastEffectMoney", kBlastDelay);
      GiftCallBackStatus = "money";
      break;
    // No blast is scheduled, and the "nogift" status matches none of the crediting branches on
    // closing.
    case PrizeOutcome::Kind::Nothing:
      GiftCallBackStatus = "nogift";
      break;
  }
}

void GiftBoxManager::blastEffect() {
  GlowInside->SetActive(true);
  BlastEffect->SetActive(true);
}

void GiftBoxManager::blastEffectMoney() {
  GlowInside->SetActive(true);
  BlastMoneyEffect->SetActive(true);
}

void GiftBoxManager::BlastBoth() {
  GlowInside->SetActive(true);
  BlastMoneyEffect->SetActive(true);
  BlastEffect->SetActive(true);
}

// Credits the prize that the "done" stage recorded, picking the flight by GiftCallBackStatus, then
// takes the panel down. An empty status, from a box never opened or already closed, falls through
// to the log line.
void GiftBoxManager::OnCloseGiftPanel() {
  auto& flights = *ParticleEffectHandlerCs;
  const auto& from = ResultText->gameObject();
  if (GiftCallBackStatus == "coin")
    flights.CallCoinsParticle(DailyGiftCoin, &from);
  else if (GiftCallBackStatus == "coin+money")
    flights.CallCoinandMoney(DailyGiftCoin, DailyGiftMoney, &from);
  else if (GiftCallBackStatus == "money")
    flights.CallMoneyParticles(DailyGiftMoney, &from);
  else
    context(*this).log->debug("GIFT STATUS : BAD LUCK");
  // Credited once: a box closed twice credits nothing the second time.
  GiftCallBackStatus.clear();
  flights.InvokeParticle();
  // The player can close within the 0.3 seconds before the blast, which would then switch its
  // effects on in a closed panel.
  CancelInvoke("blastEffect");
  CancelInvoke("blastEffectMoney");
  CancelInvoke("BlastBoth");
  GiftBoxPanel->SetActive(false);
  // Taps are refused from here until openBox sets the stage back to Idle.
  stage_ = BoxStage::Closed;
}

}  // namespace lottamo
