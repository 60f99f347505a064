#pragma once
// A lobby tile of a classic game: start time and date, a live countdown that rounds up, the player
// count, the tickets bought, and the prize and sponsor pictures in turn. A tap opens the ticket
// page of an upcoming game, refused in the last ten seconds of a game nobody plays, or the game
// page of a running game that has players.
#include <cstdint>
#include <string>

#include "client/lobby/GameTileItem.h"
#include "engine/core/Link.h"

namespace lottamo {

class NormalPrizeItem : public GameTileItem {
 public:
  NormalPrizeItem();

  void SetNormalPrizeGameData(const BingoGame& bingoGame);
  void resetGameData();
  void GetTickets(const BingoGame& bingoGame);
  void get_difference_time_normalGame();
  // Writes the countdown for a start at `time_1` seen at device time `time_2`.
  void normalGameCounter(PreciseLocalTime time_1, PreciseLocalTime time_2);
  void receivingPlayerCount(const std::string& data);
  void setNumberOfTickets(std::int32_t num);
  void receivingBingoCalls(const RandomCall& call);
  std::string getNormalPrizeUrl(const BingoGame& game) const;
  std::string getNormalSponsorUrl(const BingoGame& game) const;
  std::string prepareGameId(const BingoGame& bingoGame) const;

  engine::Required<engine::Text> PrizeGameTimeText{this, "PrizeGameTimeText"};
  engine::Required<engine::Text> PrizeGameDateText{this, "PrizeGameDateText"};
  engine::Required<engine::Text> playerCount{this, "playerCount"};
  engine::Required<engine::Text> numberOfTickets{this, "numberOfTickets"};
  engine::Required<engine::Image> bingoCallImage{this, "bingoCallImage"};
  engine::Required<engine::Text> bingoBall_letter_text{this, "bingoBall_letter_text"};

  bool dontStartGame = false;

 protected:
  const char* countdownMethod() const override { return "get_difference_time_normalGame"; }
  void onTap(const BingoGame& game) override { GetTickets(game); }
  engine::Image& callBall() const override { return *bingoCallImage; }
};

}  // namespace lottamo
