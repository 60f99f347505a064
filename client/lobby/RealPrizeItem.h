#pragma once
// A lobby tile of a real-prize game. It looks like the classic tile but counts whole units as
// they are ("1" "Day", "2" "Hours"), shows its date and time only while the lobby window is
// shown, and a tap never refuses an upcoming game; guests are asked to sign in first.
#include <cstdint>
#include <string>

#include "client/lobby/GameTileItem.h"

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

  engine::Text* RealPrizeGameTimeText = nullptr;
  engine::Text* RealPrizeGameDateText = nullptr;
  engine::Text* RealPrizeGameTimeLeft = nullptr;
  engine::GameObject* gameLobbyWindow = nullptr;
  engine::Text* playerCountText = nullptr;
  engine::Text* numberOfPurchasedTickets = nullptr;
  engine::Image* bingoCallImageRealGame = nullptr;
  engine::Text* bingoBall_letter_text_real = nullptr;

 protected:
  const char* countdownMethod() const override { return "get_difference_time_realGame"; }
  void onTap(const BingoGame& game) override { GetTicketsForRealPrize(game); }
  engine::Image* callBall() const override { return bingoCallImageRealGame; }
};

}  // namespace lottamo
