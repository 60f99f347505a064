#pragma once
// Gifts and scratch cards, on the scene object "Gift". The gift box opens a prize the server
// decides (the daily gift, or a finished game's gift) and credits it to the shown balances when
// the box closes; a scratch card does the same for a game's gift as the player scratches it; the
// gift list shows the cards the server still holds. Winning credits the game's winnings with
// their flights, earns a card and offers the game's gift box; losing with a ticket opens the
// game's scratch card.
//
// A request that fails says so and leaves a way out: the box comes back to be tapped again with
// its close button, the card can be touched again, the list says it could not load. A box opens
// once however often it is tapped, a card asks once, and a card answered once does not ask again.
#include <cstdint>
#include <string>
#include <vector>

#include "client/records/Gift.h"
#include "client/wallet/WalletParser.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ParticleEffectHandler;
class ScratchGiftInMenu;
class WebService;

class GiftBoxManager : public engine::Component {
 public:
  static constexpr const char* kPleaseWait = "Please Wait.";
  static constexpr const char* kCardFailed =
      "No answer from the server. Touch the card to try again.";
  static constexpr const char* kBoxFailed = "Your gift could not be opened. Tap it to try again.";
  static constexpr const char* kListFailed = "Your scratch cards could not be loaded.";
  static constexpr const char* kNoCards = "No Scratch cards !";
  static constexpr double kBlastDelay = 0.3;

  enum class BoxStage { Closed, Idle, InProgress, Done, Retry };

  // The last box prize and what the box credits when it closes.
  std::int32_t coins = 0;
  std::string money;
  std::string GiftCallBackStatus;
  std::int32_t DailyGiftCoin = 0;
  double DailyGiftMoney = 0;
  // The open card: its game, and what it paid.
  std::int32_t scheduleid = 0;
  std::string gamedate;
  bool isWinner = false;
  std::int32_t coinsScratch = 0;
  std::string moneyScratch;
  bool callOnce = false;

  // The gift list.
  std::vector<Gift> GiftItem;
  engine::Required<engine::GameObject> GiftPanel{this, "GiftPanel"};
  engine::Required<engine::GameObject> GiftContainer{this, "GiftContainer"};
  engine::Prefab GiftPrefab;
  engine::Required<engine::ScrollRect> GiftScrollView{this, "GiftScrollView"};
  engine::Required<engine::Text> loadingText{this, "loadingText"};

  // The scratch panel.
  engine::Required<engine::GameObject> ScratchPanel{this, "ScratchPanel"};
  engine::Required<engine::GameObject> LockedScratchObject{this, "LockedScratchObject"};
  engine::Required<engine::GameObject> UnlockedScratchObject{this, "UnlockedScratchObject"};
  engine::Required<engine::Text> Apistatus{this, "Apistatus"};
  engine::Required<engine::Text> ScratchItemValue{this, "ScratchItemValue"};

  // The box panel.
  engine::Required<engine::GameObject> GiftBoxPanel{this, "GiftBoxPanel"};
  engine::Required<engine::GameObject> IdleAnimation{this, "IdleAnimation"};
  engine::Required<engine::GameObject> InProgressAnimation{this, "InProgressAnimation"};
  engine::Required<engine::GameObject> SuccessAnimation{this, "SuccessAnimation"};
  engine::Required<engine::GameObject> RetryAnimation{this, "RetryAnimation"};
  engine::Required<engine::GameObject> BlastEffect{this, "BlastEffect"};
  engine::Required<engine::GameObject> BlastMoneyEffect{this, "BlastMoneyEffect"};
  engine::Required<engine::GameObject> GlowInside{this, "GlowInside"};
  engine::Required<engine::Text> ResultText{this, "ResultText"};
  engine::Required<engine::GameObject> CloseBtn{this, "CloseBtn"};
  engine::Required<engine::GameObject> DailyGiftBox{this, "DailyGiftBox"};

  // Where a win's flights start: the winnings on the win panel.
  engine::Required<engine::GameObject> winningsText{this, "winningsText"};
  engine::Required<ParticleEffectHandler> ParticleEffectHandlerCs{this, "ParticleEffectHandlerCs"};
  engine::Required<ScratchGiftInMenu> ScratchGiftInMenuCs{this, "ScratchGiftInMenuCs"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};

  GiftBoxManager();

  // The end of a game.
  void GameWinner();
  void LoserGiftOpen();
  // Scratch cards.
  void ScratchCardOpenFromGameStatus();
  void OpenCurrentGift(const Gift& gift);
  void OpenScratchPanel();
  void GetScratchItem();
  // The gift list.
  void GetAllCollectedCards();
  void RetrieveGifts();
  void ListGifts();
  void SetScrollRectGiftList();
  void closeGiftList();
  // The gift box.
  void OpenGiftPanel();
  void OpenDailyGiftPanel();
  void tapBox();
  void GetDailyGift();
  void GetGiftCall();
  void GiftBoxAnimation(const std::string& stage);
  void blastEffect();
  void blastEffectMoney();
  void BlastBoth();
  void OnCloseGiftPanel();

  BoxStage boxStage() const { return stage_; }
  bool dailyBox() const { return dailyBox_; }
  // Whether the open card's prize is known; for the autoplayer and tests.
  bool cardAnswered() const { return cardAnswered_; }

  void checkConnections(engine::WiringReport& report) const override;

 private:
  void takeGameIdentity();
  void openBox(bool daily);
  engine::Task<> requestBox(bool daily, std::int32_t schid, std::string date);
  void onBoxAnswer(bool daily, const std::string& reply);
  void onCardAnswer(const std::string& reply);
  void onGiftList(const std::string& reply);
  void queueCredit(std::int32_t coins, double money, const engine::GameObject& from);

  BoxStage stage_ = BoxStage::Closed;
  bool dailyBox_ = false;
  // The game whose box is offered, taken when it opened.
  std::int32_t boxScheduleId_ = 0;
  std::string boxGameDate_;
  bool cardAnswered_ = false;
  std::string collectedGame_;  // the game whose win was credited last
};

}  // namespace lottamo
