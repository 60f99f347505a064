#pragma once
// The game page's comforts beyond the game's rules, each a setting of the player's
// (ComfortPrefs): called numbers daubed by themselves in games that allow daub assist, how many
// numbers each card still needs with the card nearest to BINGO first, and the line that
// completed a card lit up. With every setting off it does nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GamePageTicketUiManager;
class GameTicketProps;
class RecentBingoCallTable;

class PlayAssist : public engine::Component {
 public:
  // A lit cell of the line that completed a card: green, unlike the yellow of a called number
  // still to daub.
  static constexpr engine::Color kLineCell{170, 232, 160, 255};

  // The page's cards, and for each its "to go" label and its cells' pictures by position.
  struct Card {
    GameTicketProps* props = nullptr;
    engine::Text* toGo = nullptr;
    std::array<engine::Image*, 25> cells{};
  };
  std::vector<Card> cards;
  engine::Required<GamePageTicketUiManager> page{this, "page"};
  engine::Required<RecentBingoCallTable> board{this, "board"};

  void checkConnections(engine::WiringReport& report) const override;

  // Reads the settings again (the settings panel changed them).
  void refresh();
  void OnEnable() override;
  void Update() override;

  // The fewest numbers still missing from any winning mask (the thirteen classic lines for
  // pattern 0), and the first mask the daubs cover, or 0.
  static int numbersToGo(std::int32_t daubs, std::int32_t pattern);
  static std::int32_t completedMask(std::int32_t daubs, std::int32_t pattern);

 private:
  void autoDaub(Card& card);
  void showToGo(Card& card);
  void showWinningLine(Card& card, std::size_t index);
  void putNearestFirst();

  bool autoDaub_ = false;
  bool hints_ = false;
  bool winningLine_ = false;
  std::vector<std::int32_t> litMasks_;
  // The cards' places on the page, as the scene laid them out.
  std::vector<std::pair<engine::Vec2, engine::Vec2>> slots_;
};

}  // namespace lottamo
