#pragma once
// What the game page asks of the online players when it opens a game: queue that game's
// participants for its panel. The lobby's live events implement it; the page only holds it.
#include <string>

namespace lottamo {

class OnlinePlayersFeed {
 public:
  virtual ~OnlinePlayersFeed() = default;
  virtual void playerImagesUI(const std::string& gameKey) = 0;
};

}  // namespace lottamo
