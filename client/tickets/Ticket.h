#pragma once
// One ticket card of the ticket page: the 25 numbers of a dealt ticket (the free centre left
// blank), coloured by the game's winning pattern, with a selected mark and a bought seal. A tap
// on a card that is not bought selects or deselects it against the previewed coin balance; no
// coins move until the purchase succeeds.
#include <array>
#include <cstdint>

#include "client/records/BingoTicket.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class TicketPurchaseController;

class Ticket : public engine::Component {
 public:
  static constexpr int kCells = 25;
  static constexpr int kFreeCentre = 12;
  static constexpr engine::Color kPatternCell{40, 170, 70, 255};
  static constexpr engine::Color kPlainCell{0, 0, 0, 0};
  static constexpr engine::Color kPatternNumber{255, 255, 255, 255};
  static constexpr engine::Color kPlainNumber{0, 0, 0, 255};

  Ticket();

  void OnEnable() override;

  void setTicketData(const BingoTicket& ticket, std::int32_t pattern);
  void setPattern(std::int32_t pattern);
  void setPurchasedTicket(bool value);
  void purchaseSealEnable();
  void onClickInTicket();
  // Whether the previewed balance pays one more ticket; the argument is not used.
  bool checkBalancetoBuyTickets(std::int32_t coin) const;

  // Queries for tests and the autoplayer.
  bool isSelected() const;
  bool isPurchased() const;

  // Scene references. Index 12 of the cells is the free centre and stays empty.
  std::array<engine::Text*, kCells> Cells{};
  std::array<engine::Image*, kCells> CellBackgrounds{};
  BingoTicket bingoTicket;
  // The card's own button, which a bought card no longer answers.
  engine::Required<engine::Button> cardButton{this, "cardButton"};
  engine::Required<engine::GameObject> selectImage{this, "selectImage"};
  engine::Required<engine::GameObject> purchasedImage{this, "purchasedImage"};
  engine::Required<engine::Text> ticketCostLabel{this, "ticketCostLabel"};
  engine::Required<engine::Text> ticketPageCoinCount{this, "ticketPageCoinCount"};
  engine::Required<TicketPurchaseController> TicketPurchaseControllerCs{
      this, "TicketPurchaseControllerCs"};

 private:
  // The previewed balance is the number on the page's coin label; anything else reads as 0.
  std::int32_t pageCoins() const;
  void setPageCoins(std::int32_t coins);
  void setTappable(bool tappable);
};

}  // namespace lottamo
