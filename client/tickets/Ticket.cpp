/*
 * Fills and colours one card and handles taps on it. The two marks are the card's state: whether
 * it is selected or bought is read from which image is active. A tap moves the ticket price
 * between the coin label and the selection, keeping the purchase controller's balance and ticket
 * list in step.
 */
#include "client/tickets/Ticket.h"

#include <algorithm>

#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {

Ticket::Ticket() {
  registerMethod("onClickInTicket", [this] { onClickInTicket(); });
}

void Ticket::OnEnable() {
  const auto price = context(*this).vars.ticketPrice;
  ticketCostLabel->text = "-" + std::to_string(price);
  // Takes the balance from the label, so the check before a selection starts from the number the
  // player sees.
  TicketPurchaseControllerCs->balanceCoins = pageCoins();
}

void Ticket::setTicketData(const BingoTicket& ticket, std::int32_t pattern) {
  bingoTicket = ticket;
  for (int i = 0; i < kCells; ++i) {
    if (i == kFreeCentre)
      continue;
    // The index counts the centre, so number 13 of the list goes to cell 13. A short list blanks
    // the remaining cells, which clears what an earlier ticket left there.
    Cells[i]->text = i < static_cast<int>(ticket.cell_numbers.size()) ? ticket.cell_numbers[i] : "";
  }
  setPurchasedTicket(ticket.purchased);
  setPattern(pattern);
}

void Ticket::setPattern(std::int32_t pattern) {
  for (int i = 0; i < kCells; ++i) {
    if (i == kFreeCentre)
      continue;
    // Bit i stands for cell i: pattern 5 has bits 0 and 2 set and colours those two cells. The
    // unsigned cast keeps the shift well defined for a negative pattern.
    const bool inPattern = (static_cast<std::uint32_t>(pattern) >> i) & 1u;
    CellBackgrounds[i]->color = inPattern ? kPatternCell : kPlainCell;
    Cells[i]->color = inPattern ? kPatternNumber : kPlainNumber;
  }
}

void Ticket::setPurchasedTicket(bool value) {
  // Passing false also clears the selection an earlier ticket left on this card.
  selectImage->SetActive(value);
  purchasedImage->SetActive(value);
  setTappable(!value);
}

void Ticket::purchaseSealEnable() {
  purchasedImage->SetActive(true);
  setTappable(false);
}

bool Ticket::checkBalancetoBuyTickets(std::int32_t /*coin*/) const {
  // A balance equal to the price is enough and leaves 0.
  return TicketPurchaseControllerCs->balanceCoins >= context(*this).vars.ticketPrice;
}

void Ticket::onClickInTicket() {
  if (isPurchased())
    return;
  auto& vars = context(*this).vars;
  auto& selected = TicketPurchaseControllerCs->selectedTickets;
  if (isSelected()) {
    selectImage->SetActive(false);
    setPageCoins(pageCoins() + vars.ticketPrice);
    --vars.numberOfTicketsSelected;
    // Found by numbers and hash, since tickets not yet bought carry no id to tell them apart.
    auto it = std::find_if(selected.begin(), selected.end(), [this](const BingoTicket& t) {
      return t.cell_numbers_string == bingoTicket.cell_numbers_string && t.hash == bingoTicket.hash;
    });
    if (it != selected.end())
      selected.erase(it);
    return;
  }
  if (!checkBalancetoBuyTickets(pageCoins())) {
    TicketPurchaseControllerCs->noCoinAlert();
    return;
  }
  setPageCoins(pageCoins() - vars.ticketPrice);
  selectImage->SetActive(true);
  ++vars.numberOfTicketsSelected;
  selected.push_back(bingoTicket);
}

bool Ticket::isSelected() const {
  return selectImage->activeSelf();
}

bool Ticket::isPurchased() const {
  return purchasedImage->activeSelf();
}

std::int32_t Ticket::pageCoins() const {
  return textparse::toInt32(ticketPageCoinCount->plain()).value_or(0);
}

// Label and controller must change together: the sums start from the label, but the balance check
// reads the controller.
void Ticket::setPageCoins(std::int32_t coins) {
  ticketPageCoinCount->text = std::to_string(coins);
  TicketPurchaseControllerCs->balanceCoins = coins;
}

void Ticket::setTappable(bool tappable) {
  cardButton->interactable = tappable;
}

}  // namespace lottamo
