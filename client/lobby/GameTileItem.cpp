/*
 * Holds what a lobby tile does with its game between binding and tap. bind keeps its own copy of
 * the game, and unbind clears it along with the texts and pictures. The countdown runs as a
 * repeating call by registered name, with the step itself, the tap action and the call ball
 * supplied by the derived kind. The helpers at the end record the chosen game in the shared client
 * vars and open the ticket or game page.
 */
#include "client/lobby/GameTileItem.h"

#include "client/lobby/ScheduleKeys.h"
#include "client/media/GlobalImageHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace lottamo {

GameTileItem::GameTileItem() {
  registerMethod("togglePrizeAndSponsorImage", [this] { togglePrizeAndSponsorImage(); });
  registerMethod("enableBall", [this] { enableBall(); });
  registerMethod("tapTile", [this] {
    // A tile without a bound game ignores taps.
    if (currentBingoGame)
      onTap(*currentBingoGame);
  });
}

void GameTileItem::Start() {
  isPlayerAvailable = true;
  InvokeRepeating("togglePrizeAndSponsorImage", kToggleSeconds, kToggleSeconds);
}

// The flag says which picture this call shows. It starts true, so the call at 5 seconds keeps the
// prize and the sponsor first appears at 10.
void GameTileItem::togglePrizeAndSponsorImage() {
  sponsorImageForToggle->SetActive(!isPrizeImageShow);
  prizeImageForToggle->SetActive(isPrizeImageShow);
  isPrizeImageShow = !isPrizeImageShow;
}

void GameTileItem::bind(const BingoGame& game) {
  currentBingoGame = game;
  thisGameID = tileKey(game);
}

void GameTileItem::unbind() {
  stopCountdown();
  isPlayerAvailable = true;
  currentBingoGame.reset();
  thisGameID.clear();
  setBackground(normalGameSprite);
  // A tile without a game shows nothing of the game it had.
  _label_1->text.clear();
  _label_2->text.clear();
  for (engine::Image* image : {PrizeImage.get(), SponsorImage.get()}) {
    image->sprite.clear();
    image->picture.reset();
  }
}

void GameTileItem::showRunningLook(bool running) {
  callBall().gameObject().SetActive(running);
  GameCounter_->SetActive(!running);
  onGoingGameAnimation->SetActive(running);
}

void GameTileItem::restartCountdown() {
  // Without this, binding a tile again would leave two repeating calls running.
  stopCountdown();
  // The repeating call goes first, so that a step that finds the start passed can cancel it.
  InvokeRepeating(countdownMethod(), 1, 1);
  // Draws the time at once instead of leaving the old text for a second.
  callMethod(countdownMethod());
}

void GameTileItem::stopCountdown() {
  CancelInvoke(countdownMethod());
}

std::string GameTileItem::imageUrl(const std::string& s3Url, const std::string& relativeUrl) const {
  if (!s3Url.empty())
    return s3Url;
  // The parts are joined without a separator, so one of them has to bring the slash.
  return context(*this).settings.image_base_url + relativeUrl;
}

void GameTileItem::loadPictures(const std::string& prizeUrl, const std::string& sponsorUrl) {
  GlobalImageHandlerCS->imageHandler(prizeUrl, PrizeImage);
  GlobalImageHandlerCS->imageHandler(sponsorUrl, SponsorImage);
}

void GameTileItem::setBackground(const std::string& sprite) {
  background->sprite = sprite;
}

double GameTileItem::timeDifference() const {
  return context(*this).vars.timeDifference;
}

PreciseLocalTime GameTileItem::now() const {
  return preciseLocalNow(*context(*this).clock);
}

void GameTileItem::setChosenGame(const BingoGame& game, std::int32_t campaignId) {
  auto& vars = context(*this).vars;
  thisGameID = tileKey(game);
  vars.currentGameID = thisGameID;
  vars.currentGameScheduleId = game.schedule_id;
  vars.currentGameDate = game.date_string;
  vars.campaignId = campaignId;
}

void GameTileItem::openTicketPage(const BingoGame& game, const engine::Text& countText) {
  GamePanelManagementCs->ticketLoading(GamePanelManagement::kOn);
  TicketPurchaseControllerCs->initializeTicketsPage(game, countOf(countText));
}

void GameTileItem::openRunningGame(const BingoGame& game) {
  GamePanelManagementCs->startOnGoingGame();
  GameTicketManagerCs->initializeTicketsForGamePage(game);
}

std::int32_t GameTileItem::countOf(const engine::Text& text) {
  return textparse::toInt32(text.plain()).value_or(0);
}

}  // namespace lottamo
