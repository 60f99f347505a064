/*
 * Fills a lobby tile from a game, keeps its countdown going and decides where a tap leads.
 * SetRealPrizeGameData binds the game and restarts the countdown, whose ticks run
 * get_difference_time_realGame until the start has passed or no game is bound. A live player count
 * goes into both the text and the bound game, because the countdown reads the text and a tap on a
 * running game reads the record.
 */
#include "client/lobby/RealPrizeItem.h"

#include "client/lobby/ScheduleKeys.h"
#include "client/lobby/TileCountdown.h"
#include "client/records/Constants.h"
#include "client/session/ClientContext.h"

namespace lottamo {

RealPrizeItem::RealPrizeItem() {
  // The name must stay the same as the one countdownMethod() returns.
  registerMethod("get_difference_time_realGame", [this] { get_difference_time_realGame(); });
}

void RealPrizeItem::SetRealPrizeGameData(const BingoGame& bingoGame) {
  bind(bingoGame);
  RealPrizeGameTimeLeft->text = bingoGame.time_string_local;
  if (gameLobbyWindow->activeInHierarchy()) {
    RealPrizeGameTimeText->text = bingoGame.time_string_local;
    RealPrizeGameDateText->text = bingoGame.date_string_local;
  }
  playerCountText->text = std::to_string(bingoGame.no_of_players);
  restartCountdown();
  showRunningLook(bingoGame.getStatus());
  if (bingoGame.getStatus())
    setBackground(onGoingGameSprite);
  loadPictures(getRealPrizeUrl(bingoGame), getSponsorUrl(bingoGame));
}

void RealPrizeItem::resetGameData() {
  showRunningLook(false);
  setNumberOfPurchasedTicketsREalgame(0);
  unbind();
  RealPrizeGameTimeText->text.clear();
  RealPrizeGameDateText->text.clear();
  RealPrizeGameTimeLeft->text.clear();
  playerCountText->text = std::to_string(0);
}

void RealPrizeItem::get_difference_time_realGame() {
  // resetGameData unbinds the game, so a tick that still comes afterwards ends the countdown here.
  if (!currentBingoGame) {
    stopCountdown();
    return;
  }
  const auto start = startByDeviceClock(*currentBingoGame, timeDifference());
  const auto deviceNow = now();
  realGameCounter(start, deviceNow);
  // The comparison is strict: a tick exactly at the start leaves the countdown going, and the next
  // one stops it.
  if (start < deviceNow)
    stopCountdown();
}

void RealPrizeItem::realGameCounter(PreciseLocalTime time_1, PreciseLocalTime time_2) {
  const auto shown = realCountdown((time_1 - time_2).count());
  // Without a value to show, the labels keep what they last held.
  if (!shown)
    return;
  _label_1->text = shown->number;
  _label_2->text = shown->unit;
  if (shown->inLastTenSeconds() && countOf(*playerCountText) <= 0)
    isPlayerAvailable = false;
}

void RealPrizeItem::GetTicketsForRealPrize(const BingoGame& bingoGame) {
  // Guests are turned to signing in before the game is recorded as chosen.
  if (context(*this).vars.loginType == "GUEST") {
    TicketPurchaseControllerCs->signInForRealGames(false);
    return;
  }
  setChosenGame(bingoGame, Constants::CAMPAIGN_ID_REAL);
  if (bingoGame.getStatus()) {
    // A running game without players is still set as the chosen game, but no page opens.
    if (bingoGame.no_of_players > 0) {
      bingoCallImageRealGame->gameObject().SetActive(true);
      openRunningGame(bingoGame);
    }
    return;
  }
  bingoCallImageRealGame->gameObject().SetActive(false);
  openTicketPage(bingoGame, *playerCountText);
}

void RealPrizeItem::receivingPlayerCountRealGame(const std::string& data) {
  playerCountText->text = data;
  if (currentBingoGame)
    currentBingoGame->no_of_players = countOf(*playerCountText);
}

void RealPrizeItem::setNumberOfPurchasedTicketsREalgame(std::int32_t num) {
  numberOfPurchasedTickets->text = std::to_string(num);
}

std::string RealPrizeItem::getRealPrizeUrl(const BingoGame& game) const {
  return imageUrl(game.real_prize_url_s3, game.real_prize_url);
}

std::string RealPrizeItem::getSponsorUrl(const BingoGame& game) const {
  return imageUrl(game.real_prize_sponsor_url_s3, game.real_prize_sponsor_url);
}

}  // namespace lottamo
