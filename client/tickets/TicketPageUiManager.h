#pragma once
// The lobby's side of the ticket page, on "MainCanvas" beside the lobby controller: it lays the
// dealt tickets out on the four cards, keeps the owned ones on the device, shows the page and its
// buy button, writes the countdown and the player count, seals the cards just bought and shows the
// sponsor of a real-prize game (the maker's own banner for a classic one).
#include <cstdint>
#include <string>
#include <vector>

#include "client/records/BingoGame.h"
#include "client/records/BingoTicket.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GamePanelManagement;
class GlobalImageHandler;
class NumberOfTicketsPurchasedUIManager;
class Ticket;
class TicketPurchaseController;

class TicketPageUiManager : public engine::Component {
 public:
  // Tickets beyond the four cards are not shown.
  void updateTickets(const std::vector<BingoTicket>& Tickets, const BingoGame& bingoGame,
                     std::int32_t game_pattern);
  void setPurchasedTickets();
  void setSponsorImageInTicketPanel(const BingoGame& game, std::int32_t gameType);
  std::string getSponsorUrl(const BingoGame& game) const;
  void countDownTimer(const std::string& count);
  void setPlayerCountInTicketPurchasePanel(const std::string& value);

  std::vector<Ticket*> bingo_game_tickets;
  engine::GameObject* TicketPanel = nullptr;
  engine::GameObject* TicketBuyButton = nullptr;
  engine::GameObject* gamePanel = nullptr;
  engine::Text* label_1 = nullptr;
  engine::Text* playerCount_ = nullptr;
  engine::GameObject* sponsorImageObject = nullptr;
  engine::Image* sponsorImage = nullptr;
  engine::GameObject* znqAdsObject = nullptr;

  // Collaborators, wired by the scene.
  TicketPurchaseController* TicketPurchaseControllerCs = nullptr;
  GamePanelManagement* GamePanelManagementCs = nullptr;
  GlobalImageHandler* GlobalImageHandlerCS = nullptr;
  NumberOfTicketsPurchasedUIManager* NumberOfTicketsPurchasedUIManagerCs = nullptr;
};

}  // namespace lottamo
