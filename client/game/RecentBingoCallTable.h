#pragma once
// The game page's board of the 75 numbers, with the called ones lit, and the set of texts called
// so far in the game on the page, which decides which taps may daub. Both text forms of a call
// ("05" and "B 05") end up in the set.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace lottamo {

class RecentBingoCallTable : public engine::Component {
 public:
  static constexpr unsigned char kUncalledAlpha = 51;  // 0.2 of full

  // One text per number, indexed by the number itself (element 0 unused).
  std::vector<engine::Text*> cells;
  std::unordered_set<std::string> thisGameCalls;

  // "05" gives 5, "B 05" gives 5; anything else -1.
  static int GetIndexNumber(const std::string& data);
  void markRecentCalls(const std::string& rcall);
  void resetRecentMarks();
  bool isCalled(const std::string& number) const { return thisGameCalls.count(number) != 0; }
};

}  // namespace lottamo
