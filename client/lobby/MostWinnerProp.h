#pragma once
// One entry of a toppers board: first name, bingos, rank (on the weekly and all-time boards) and
// picture. Tapping it opens the topper viewer with its reactions.
#include "client/records/MostBingoWinner.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;
class WinnerViewers;

class MostWinnerProp : public engine::Component {
 public:
  engine::Required<engine::Text> winnerName{this, "winnerName"};
  engine::Required<engine::Text> numberOfBingos{this, "numberOfBingos"};
  engine::Required<engine::Text> winnerRank{this, "winnerRank"};
  engine::Required<engine::Image> userProfileImage{this, "userProfileImage"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  engine::Required<WinnerViewers> viewers{this, "viewers"};
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;
  MostBingoWinner thisWinnerData;

  MostWinnerProp();
  // Today's and yesterday's boards: no rank.
  void setData_dailyWinner(const MostBingoWinner& winner);
  // The weekly and all-time boards.
  void setData_2(const MostBingoWinner& winner);
  void share();

 private:
  void setCommon(const MostBingoWinner& winner);
};

}  // namespace lottamo
