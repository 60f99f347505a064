/*
 * Runs a classic tile of the lobby: it shows a game, counts down to its start and decides what a
 * tap opens. Binding a game fills the texts and restarts the countdown, whose ticks update the
 * labels and, near the start, set the two flags that a tap checks. Player counts arriving in
 * between change both the shown text and the bound game.
 */
#include "client/lobby/NormalPrizeItem.h"

#include "client/lobby/ScheduleKeys.h"
#include "client/lobby/TileCountdown.h"
#include "client/records/Constants.h"
#include "client/session/ClientContext.h"

namespace lottamo {

NormalPrizeItem::NormalPrizeItem() {
  registerMethod("get_difference_time_normalGame", [this] { get_difference_time_normalGame(); });
}

std::string NormalPrizeItem::prepareGameId(const BingoGame& bingoGame) const {
  return tileKey(bingoGame);
}

void NormalPrizeItem::SetNormalPrizeGameData(const BingoGame& bingoGame) {
  bind(bingoGame);
  thisGameID = prepareGameId(bingoGame);
  PrizeGameTimeText->text = bingoGame.time_string_local;
  PrizeGameDateText->text = bingoGame.date_string_local;
  playerCount->text = std::to_string(bingoGame.no_of_players);
  // Cleared before the countdown restarts, because a tick in the last ten seconds sets it again.
  // The player count is written earlier for the same reason: the tick reads it from the text.
  dontStartGame = false;
  restartCountdown();
  showRunningLook(bingoGame.getStatus());
  loadPictures(getNormalPrizeUrl(bingoGame), getNormalSponsorUrl(bingoGame));
}

void NormalPrizeItem::resetGameData() {
  showRunningLook(false);
  setNumberOfTickets(0);
  dontStartGame = false;
  unbind();
  PrizeGameTimeText->text.clear();
  PrizeGameDateText->text.clear();
  playerCount->text = std::to_string(0);
}

void NormalPrizeItem::get_difference_time_normalGame() {
  // A tick can still come after the tile was emptied; it then only ends the countdown.
  if (!currentBingoGame) {
    stopCountdown();
    return;
  }
  const auto start = startByDeviceClock(*currentBingoGame, timeDifference());
  const auto deviceNow = now();
  normalGameCounter(start, deviceNow);
  // Checked after the labels are updated, so the tick that finds the start passed still goes
  // through the counter before the countdown ends.
  if (start < deviceNow)
    stopCountdown();
}

void NormalPrizeItem::normalGameCounter(PreciseLocalTime time_1, PreciseLocalTime time_2) {
  // Without a result the labels keep their last text and the flags stay as they are.
  const auto shown = normalCountdown((time_1 - time_2).count());
  if (!shown)
    return;
  _label_1->text = shown->number;
  _label_2->text = shown->unit;
  // With 8 seconds left and a count of 0, both flags change and a tap is refused. With 3 players
  // only dontStartGame is set, and the ticket page still opens.
  if (shown->inLastTenSeconds()) {
    dontStartGame = true;
    if (countOf(*playerCount) <= 0)
      isPlayerAvailable = false;
  }
}

// The game is recorded as chosen before any check, so it is set even when nothing opens. A running
// game never reaches the ticket page: it opens with players and is ignored without.
void NormalPrizeItem::GetTickets(const BingoGame& bingoGame) {
  setChosenGame(bingoGame, Constants::CAMPAIGN_ID_NORMAL);
  if (bingoGame.getStatus()) {
    if (bingoGame.no_of_players > 0)
      openRunningGame(bingoGame);
    return;
  }
  // Nobody can be matched against in a game about to start with no players.
  if (dontStartGame && !isPlayerAvailable) {
    context(*this).log->debug("tile " + thisGameID + ": starting without players; not opened");
    return;
  }
  openTicketPage(bingoGame, *playerCount);
}

// The text is shown as received, and the number for the bound game is read back from it, so the
// two agree.
void NormalPrizeItem::receivingPlayerCount(const std::string& data) {
  playerCount->text = data;
  if (currentBingoGame)
    currentBingoGame->no_of_players = countOf(*playerCount);
}

void NormalPrizeItem::setNumberOfTickets(std::int32_t num) {
  numberOfTickets->text = std::to_string(num);
}

std::string NormalPrizeItem::getNormalPrizeUrl(const BingoGame& game) const {
  return imageUrl(game.real_prize_url_s3, game.real_prize_url);
}

std::string NormalPrizeItem::getNormalSponsorUrl(const BingoGame& game) const {
  return imageUrl(game.real_prize_sponsor_url_s3, game.real_prize_sponsor_url);
}

}  // namespace lottamo
