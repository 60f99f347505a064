/*
 * Lights called numbers on the board and keeps each call's text exactly as it came, since isCalled
 * compares texts, not numbers. A call whose number cannot be read or has no cell changes nothing.
 */
#include "client/game/RecentBingoCallTable.h"

#include "client/records/TextParse.h"

namespace lottamo {

int RecentBingoCallTable::GetIndexNumber(const std::string& data) {
  if (auto number = textparse::toInt32(data))
    return *number;
  auto blank = data.find(' ');
  if (blank == std::string::npos)
    return -1;
  return textparse::toInt32(std::string_view(data).substr(blank + 1)).value_or(-1);
}

void RecentBingoCallTable::markRecentCalls(const std::string& rcall) {
  const int index = GetIndexNumber(rcall);
  if (index < 0 || index >= static_cast<int>(cells.size()) || cells[index] == nullptr)
    return;
  cells[index]->color = engine::Color{255, 255, 255, 255};
  // Fifteen numbers to a column, counted from 1: 15 gives (15 - 1) / 15 = 0, 16 gives 1 and 75
  // gives 4.
  if (index < static_cast<int>(cellBackgrounds.size()) && cellBackgrounds[index])
    cellBackgrounds[index]->color = columnColours[(index - 1) / 15 % 5];
  thisGameCalls.insert(rcall);
}

void RecentBingoCallTable::resetRecentMarks() {
  thisGameCalls.clear();
  for (auto* cell : cells)
    if (cell)
      cell->color.a = kUncalledAlpha;
  for (auto* background : cellBackgrounds)
    if (background)
      background->color = uncalledCell;
}

}  // namespace lottamo
