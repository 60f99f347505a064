#pragma once
// A lobby tile of a real-prize game. It looks like the classic tile but counts whole units as
// they are ("1" "Day", "2" "Hours"), shows its date and time only while the lobby window is
// shown, and a tap never refuses an upcoming game; guests are asked to sign in first.
#include <cstdint>
#include <string>

#include "client/lobby/GameTileItem.h"
#include "engine/core/Link.h"

namespace lottamo {

class RealPrizeItem : public GameTileItem {
 public:
  RealPrizeItem();

  void SetRealPrizeGameData(const BingoGame& bingoGame);
  void resetGameData();
  void GetTicketsForRealPrize(const BingoGame& bingoGame);
  void get_difference_time_realGame();
  // Writes the countdown for a start at `time_1` seen at device time `time_2`.
  void realGameCounter(PreciseLocalTime time_1, PreciseLocalTime time_2);
  void receivingPlayerCountRealGame(const std::string& data);
  void setNumberOfPurchasedTicketsREalgame(std::int32_t num);
  void receivingBingoCallsRealGame(const RandomCall& call);
  std::string getRealPrizeUrl(const BingoGame& game) const;
  std::string getSponsorUrl(const BingoGame& game) const;

  engine::Required<engine::Text> RealPrizeGameTimeText{this, "RealPrizeGameTimeText"};
  engine::Required<engine::Text> RealPrizeGameDateText{this, "RealPrizeGameDateText"};
  engine::Required<engine::Text> RealPrizeGameTimeLeft{this, "RealPrizeGameTimeLeft"};
  engine::Required<engine::GameObject> gameLobbyWindow{this, "gameLobbyWindow"};
  engine::Required<engine::Text> playerCountText{this, "playerCountText"};
  engine::Required<engine::Text> numberOfPurchasedTickets{this, "numberOfPurchasedTickets"};
  engine::Required<engine::Image> bingoCallImageRealGame{this, "bingoCallImageRealGame"};
  engine::Required<engine::Text> bingoBall_letter_text_real{this, "bingoBall_letter_text_real"};

 protected:
  const char* countdownMethod() const override { return "get_difference_time_realGame"; }
  void onTap(const BingoGame& game) override { GetTicketsForRealPrize(game); }
  engine::Image& callBall() const override { return *bingoCallImageRealGame; }
};

}  // namespace lottamo
