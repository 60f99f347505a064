#pragma once
// The game page's board of the 75 numbers, with the called ones lit (the number full white, its
// cell in its column's colour), and the set of texts called so far in the game on the page,
// which decides which taps may daub. Both text forms of a call ("05" and "B 05") end up in the
// set.
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class RecentBingoCallTable : public engine::Component {
 public:
  // Uncalled numbers stay readable, a step back from the called ones.
  static constexpr unsigned char kUncalledAlpha = 160;

  // One text per number, indexed by the number itself (element 0 unused).
  std::vector<engine::Text*> cells;
  // The numbers' cells, indexed the same way (optional), with their uncalled colour and the
  // colour of each column (B to O) for a called number.
  std::vector<engine::Image*> cellBackgrounds;
  engine::Color uncalledCell;
  std::array<engine::Color, 5> columnColours{};
  std::unordered_set<std::string> thisGameCalls;

  // "05" gives 5, "B 05" gives 5; anything else -1.
  static int GetIndexNumber(const std::string& data);
  void markRecentCalls(const std::string& rcall);
  void resetRecentMarks();
  bool isCalled(const std::string& number) const { return thisGameCalls.count(number) != 0; }
};

}  // namespace lottamo
