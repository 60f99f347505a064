#include "client/lobby/RealPrizeItem.h"

#include "client/lobby/ScheduleKeys.h"
#include "client/lobby/TileCountdown.h"
#include "client/records/Constants.h"
#include "client/session/ClientContext.h"

namespace lottamo {

RealPrizeItem::RealPrizeItem() {
  registerMethod("get_difference_time_realGame", [this] { get_difference_time_realGame(); });
}

void RealPrizeItem::SetRealPrizeGameData(const BingoGame& bingoGame) {
  bind(bingoGame);
  setText(RealPrizeGameTimeLeft, bingoGame.time_string_local);
  // Without a lobby window in the scene the texts are always written.
  if (gameLobbyWindow == nullptr || gameLobbyWindow->activeInHierarchy()) {
    setText(RealPrizeGameTimeText, bingoGame.time_string_local);
    setText(RealPrizeGameDateText, bingoGame.date_string_local);
  }
  setText(playerCountText, std::to_string(bingoGame.no_of_players));
  restartCountdown();
  showRunningLook(bingoGame.getStatus(), bingoCallImageRealGame);
  if (bingoGame.getStatus())
    setBackground(onGoingGameSprite);
  loadPictures(bingoGame, getRealPrizeUrl(bingoGame), getSponsorUrl(bingoGame));
}

void RealPrizeItem::resetGameData() {
  showRunningLook(false, bingoCallImageRealGame);
  setNumberOfPurchasedTicketsREalgame(0);
  unbind();
  setText(RealPrizeGameTimeText, "");
  setText(RealPrizeGameDateText, "");
  setText(RealPrizeGameTimeLeft, "");
  setText(playerCountText, "0");
}

void RealPrizeItem::get_difference_time_realGame() {
  if (!currentBingoGame) {
    stopCountdown();
    return;
  }
  const auto start = startByDeviceClock(*currentBingoGame, timeDifference());
  const auto deviceNow = now();
  realGameCounter(start, deviceNow);
  if (start < deviceNow)
    stopCountdown();
}

void RealPrizeItem::realGameCounter(PreciseLocalTime time_1, PreciseLocalTime time_2) {
  const auto shown = realCountdown((time_1 - time_2).count());
  if (!shown)
    return;
  setText(_label_1, shown->number);
  setText(_label_2, shown->unit);
  if (shown->inLastTenSeconds() && countOf(playerCountText) <= 0)
    isPlayerAvailable = false;
}

void RealPrizeItem::GetTicketsForRealPrize(const BingoGame& bingoGame) {
  auto& ctx = context(*this);
  if (ctx.vars.loginType == "GUEST") {
    if (TicketPurchaseControllerCs)
      TicketPurchaseControllerCs->signInForRealGames(false);
    else
      ctx.log->info("ticket page not available yet: would ask the guest to sign in for game " +
                    tileKey(bingoGame));
    return;
  }
  setChosenGame(bingoGame, Constants::CAMPAIGN_ID_REAL);
  if (bingoGame.getStatus()) {
    if (bingoGame.no_of_players > 0) {
      setShown(bingoCallImageRealGame ? &bingoCallImageRealGame->gameObject() : nullptr, true);
      openRunningGame(bingoGame);
    }
    return;
  }
  setShown(bingoCallImageRealGame ? &bingoCallImageRealGame->gameObject() : nullptr, false);
  openTicketPage(bingoGame, playerCountText);
}

void RealPrizeItem::receivingPlayerCountRealGame(const std::string& data) {
  setText(playerCountText, data);
  if (currentBingoGame)
    currentBingoGame->no_of_players = countOf(playerCountText);
}

void RealPrizeItem::setNumberOfPurchasedTicketsREalgame(std::int32_t num) {
  setText(numberOfPurchasedTickets, std::to_string(num));
}

std::string RealPrizeItem::getRealPrizeUrl(const BingoGame& game) const {
  return imageUrl(game.real_prize_url_s3, game.real_prize_url);
}

std::string RealPrizeItem::getSponsorUrl(const BingoGame& game) const {
  return imageUrl(game.real_prize_sponsor_url_s3, game.real_prize_sponsor_url);
}

}  // namespace lottamo
