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
#include "engine/core/Link.h"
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
  engine::Required<engine::GameObject> TicketPanel{this, "TicketPanel"};
  engine::Required<engine::GameObject> TicketBuyButton{this, "TicketBuyButton"};
  engine::Required<engine::GameObject> gamePanel{this, "gamePanel"};
  engine::Required<engine::Text> label_1{this, "label_1"};
  engine::Required<engine::Text> playerCount_{this, "playerCount_"};
  engine::Required<engine::GameObject> sponsorImageObject{this, "sponsorImageObject"};
  engine::Required<engine::Image> sponsorImage{this, "sponsorImage"};
  engine::Required<engine::GameObject> znqAdsObject{this, "znqAdsObject"};

  // Collaborators, wired by the scene.
  engine::Required<TicketPurchaseController> TicketPurchaseControllerCs{this, "TicketPurchaseControllerCs"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<GlobalImageHandler> GlobalImageHandlerCS{this, "GlobalImageHandlerCS"};
  engine::Required<NumberOfTicketsPurchasedUIManager> NumberOfTicketsPurchasedUIManagerCs{this, "NumberOfTicketsPurchasedUIManagerCs"};
};

}  // namespace lottamo
