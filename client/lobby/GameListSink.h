#pragma once
// What the game schedule asks of the lobby screen: show a row's display list, hand one game's
// player count to its tile, and end the loading placeholders once classic games are known. The
// lobby controller implements it; the bought-ticket counts sit between the two and pass every call
// on.
#include <string>
#include <string_view>
#include <vector>

#include "client/records/BingoGame.h"

namespace lottamo {

class GameListSink {
 public:
  virtual ~GameListSink() = default;
  // `subcomponent` is "normalgames" for the classic row or "realprize" for the real-prize row.
  virtual void updateGameListUi(const std::vector<BingoGame>& gamelist,
                                std::string_view subcomponent) = 0;
  // Tiles are found by tile key (schedule id followed by game date); a game without one is
  // skipped.
  virtual void setPlayerCountDictionary(const std::string& scheduleId, const std::string& gameDate,
                                        const std::string& playerCount) = 0;
  virtual void closeAnimationPlaceholder() = 0;
};

}  // namespace lottamo
