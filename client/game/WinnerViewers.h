#pragma once
// Two winner viewers: a topper of the leaderboards (reaction window 2, the sub-window being the
// board shown) and a recent real-prize winner (window 0). Each sets the reaction context, opens
// its panel and fills the reactions sent to that winner so far.
//
// A topper without a picture is the reaction target under its name, so it neither takes the
// previous topper's target nor shares one with every other topper without a picture.
#include <array>
#include <string>

#include "client/records/MostBingoWinner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

namespace lottamo {

class EmojiReactions;
class GlobalImageHandler;

class WinnerViewers : public engine::Component {
 public:
  // The sub-window each page of the toppers pager is: yesterday's, today's, weekly, all-time.
  static constexpr std::array<int, 4> kPageSubWindows{2, 2, 0, 1};
  static constexpr std::array<const char*, 4> kPageTitles{"YESTERDAY'S TOPPERS", "TODAY'S TOPPERS",
                                                          "WEEKLY TOPPERS", "ALL TIME TOPPERS"};

  // The topper viewer.
  engine::Required<engine::GameObject> sharePanel{this, "sharePanel"};
  engine::Required<engine::Text> mwinnerName{this, "mwinnerName"};
  engine::Required<engine::Text> mwinnerNumBingo{this, "mwinnerNumBingo"};
  engine::Required<engine::Text> winnerRank{this, "winnerRank"};
  engine::Required<engine::Text> typeOfWinnerText{this, "typeOfWinnerText"};
  engine::Required<engine::Image> mwinnerProfileImage{this, "mwinnerProfileImage"};
  engine::Required<engine::ScrollSnap> toppersPager{this, "toppersPager"};
  // The real-prize winner viewer.
  engine::Required<engine::GameObject> RealPrizeWinnerPreviewPanel{this,
                                                                   "RealPrizeWinnerPreviewPanel"};
  engine::Required<engine::Image> playerImage{this, "playerImage"};
  engine::Required<engine::Text> playerNameReal{this, "playerNameReal"};
  engine::Required<engine::Text> playerGameDate{this, "playerGameDate"};
  engine::Required<engine::Text> PlayerGameTime{this, "PlayerGameTime"};

  std::array<engine::Sprite, 2> avatars;  // gender 0 (and any but 1), gender 1
  engine::Sprite defaultEmptyProfile;
  engine::Required<EmojiReactions> emojiReactions{this, "emojiReactions"};
  engine::Required<GlobalImageHandler> images{this, "images"};

  WinnerViewers();
  void MostWinnerSharePanel(const MostBingoWinner& winner);
  void realWinnerSharePanel(const std::string& name, const std::string& proUrl,
                            const std::string& dateTime, const std::string& gamedate, int gender,
                            const std::string& id);
  void closeTopper();
  void closeRealWinner();
};

}  // namespace lottamo
