/*
 * Lays a deal out on the ticket cards and brings up the page around it. One call fills the cards,
 * counts the owned tickets, passes the deal on for saving, shows the page and buy button, then
 * refreshes the lobby counts and the sponsor. The owned count lives in the session's shared
 * variables, and both the saving and the button depend on it, so the cards must be handled first.
 */
#include "client/tickets/TicketPageUiManager.h"

#include <algorithm>

#include "client/media/GlobalImageHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/session/ClientContext.h"
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"
#include "client/tickets/Ticket.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {

namespace {

constexpr std::int32_t kMostTickets = 4;

}  // namespace

// Owned tickets are added to the shared count, which is not reset here, so it must already be at
// its starting value when a deal arrives.
void TicketPageUiManager::updateTickets(const std::vector<BingoTicket>& Tickets,
                                        const BingoGame& bingoGame, std::int32_t game_pattern) {
  auto& vars = context(*this).vars;
  // Bounded by both lists: three tickets on four cards fill three and hide the fourth.
  const std::size_t shown = std::min(Tickets.size(), bingo_game_tickets.size());
  for (std::size_t i = 0; i < bingo_game_tickets.size(); ++i) {
    auto* card = bingo_game_tickets[i];
    // A card left over from a game with more tickets must not show them.
    card->gameObject().SetActive(i < shown);
    if (i >= shown)
      continue;
    card->setTicketData(Tickets[i], game_pattern);
    if (Tickets[i].purchased)
      ++vars.numberOfTicketsPurchased;
  }

  // Passes on the whole deal, not just the tickets shown. The flag turns true at the fourth owned
  // ticket, the same limit that hides the buy button.
  TicketPurchaseControllerCs->saveTicketsLocally(bingoGame, Tickets,
                                                 vars.numberOfTicketsPurchased > 3);

  // While the game panel is up, the cards are still filled but the ticket page is not opened over
  // it.
  if (!gamePanel->activeInHierarchy()) {
    TicketPanel->SetActive(true);
    GamePanelManagementCs->ticketLoading(GamePanelManagement::kOff);
    TicketBuyButton->SetActive(vars.numberOfTicketsPurchased < kMostTickets);
  }

  NumberOfTicketsPurchasedUIManagerCs->updatePurchasedTicket();
  setSponsorImageInTicketPanel(bingoGame, bingoGame.game_type);
}

// Cards bought earlier also carry the select mark, so they are sealed again, which changes
// nothing.
void TicketPageUiManager::setPurchasedTickets() {
  for (auto* card : bingo_game_tickets)
    if (card->isSelected())
      card->purchaseSealEnable();
}

// A game type other than these two leaves both objects as they were.
void TicketPageUiManager::setSponsorImageInTicketPanel(const BingoGame& game,
                                                       std::int32_t gameType) {
  if (gameType == Constants::TYPE_GAME_REAL) {
    znqAdsObject->SetActive(false);
    sponsorImageObject->SetActive(true);
    GlobalImageHandlerCS->imageHandler(getSponsorUrl(game), sponsorImage);
  } else if (gameType == Constants::TYPE_GAME_NORMAL) {
    sponsorImageObject->SetActive(false);
    znqAdsObject->SetActive(true);
  }
}

std::string TicketPageUiManager::getSponsorUrl(const BingoGame& game) const {
  if (!game.real_prize_sponsor_url_s3.empty())
    return game.real_prize_sponsor_url_s3;
  // The parts are joined without a separator, so one of them has to bring the slash.
  return context(*this).settings.image_base_url + game.real_prize_sponsor_url;
}

void TicketPageUiManager::countDownTimer(const std::string& count) {
  label_1->text = count;
}

void TicketPageUiManager::setPlayerCountInTicketPurchasePanel(const std::string& value) {
  playerCount_->text = value;
}

}  // namespace lottamo
