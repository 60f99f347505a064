// The game page's comforts, each a setting of the player's, on the production scene.
#include "client/game/PlayAssist.h"

#include <gtest/gtest.h>

#include "client/game/ClassicPatterns.h"
#include "client/game/GamePageScript.h"
#include "client/records/ComfortPrefs.h"
#include "engine/ui/RectTransform.h"

namespace lottamo {
namespace {

using gametest::GamePageScript;
using gametest::GameSpec;
using gametest::numberAt;
using gametest::ticketNumbers;

// Runs both functions on the same daubs and pattern. In the third case ^ binds tighter than |, so
// the daubs are 0x1E00000 with the centre, one bit short of the row 0x1F00000. The last case daubs
// all 25 cells and still expects the pattern itself back, not the daubs.
TEST(PlayAssist, CountsTheNumbersStillMissingFromTheNearestWin) {
  struct Case {
    std::int32_t daubs, pattern;
    int toGo;
    std::int32_t completed;
  } cases[] = {
      {kFreeCentreMask, 0, 4, 0},                         // the middle row or column
      {kFreeCentreMask | 0x0007C00, 0, 0, 0x0007C00},     // the middle row
      {kFreeCentreMask | 0x1F00000 ^ 0x100000, 0, 1, 0},  // the top row but one
      {kFreeCentreMask, 0x1101011, 4, 0},                 // four corners to go
      {0x1101011, 0x1101011, 0, 0x1101011},               // the corners
      {0x1FFFFFF, 0x1101011, 0, 0x1101011},
  };
  for (auto& c : cases) {
    EXPECT_EQ(PlayAssist::numbersToGo(c.daubs, c.pattern), c.toGo) << std::hex << c.daubs;
    EXPECT_EQ(PlayAssist::completedMask(c.daubs, c.pattern), c.completed) << std::hex << c.daubs;
  }
}

// Two cards of the player's on the page of a running game.
struct Assisted : ::testing::Test {
  GamePageScript c;
  void enterWith(std::initializer_list<std::pair<IntPref, int>> settings, GameSpec spec = {}) {
    // Written before the page is entered, because PlayAssist reads the settings in refresh(),
    // which OnEnable calls, and not on each frame.
    for (auto& [pref, value] : settings)
      Prefs::write(c.store(), pref, value);
    // The two cards hold different tickets, so a test can call numbers meant for one of them.
    c.storeTickets(spec, {{1, ticketNumbers(0)}, {2, ticketNumbers(3)}}, true);
    c.enter(spec);
  }
  std::string slotOf(int card) {
    // putNearestFirst moves a card by its anchors, so anchorMin tells which place the card is in.
    auto* rect = c.object(GamePageScript::cardPath(card)).getComponent<engine::RectTransform>();
    return std::to_string(rect->anchorMin.x) + "," + std::to_string(rect->anchorMin.y);
  }
};

// The default game allows daub assist, as the next test shows, so only the setting keeps the
// called number undaubed here.
TEST_F(Assisted, WithEveryComfortOffThePageIsAsTheGameHasIt) {
  enterWith({});
  c.calls({numberAt(10), numberAt(11)});
  EXPECT_FALSE(c.card(0).isDaubed(10));
  EXPECT_FALSE(c.shown(GamePageScript::cardPath(0) + "/ToGo"));
}

TEST_F(Assisted, AutoDaubDaubsTheCalledNumbersOnlyWhereTheGameAllowsDaubAssist) {
  enterWith({{ComfortPrefs::kAutoDaub, 1}});
  // Positions 10, 11 and 13 are called; 12 is the free centre, and 14 stays undaubed until the
  // second list brings its number and completes the row.
  c.calls({numberAt(10), numberAt(11), numberAt(13)});
  EXPECT_TRUE(c.card(0).isDaubed(10));
  EXPECT_TRUE(c.card(0).isDaubed(13));
  EXPECT_FALSE(c.card(0).isDaubed(14));
  c.calls({numberAt(10), numberAt(11), numberAt(13), numberAt(14)});
  EXPECT_TRUE(c.bingoShown(0)) << "the middle row is complete";

  // The same setting in a game with daubAssist 0: the setting alone must not daub.
  GamePageScript other;
  Prefs::write(other.store(), ComfortPrefs::kAutoDaub, 1);
  GameSpec noAssist{.scheduleId = 13, .daubAssist = 0};
  other.storeTickets(noAssist, {{1, ticketNumbers(0)}}, true);
  other.enter(noAssist);
  other.calls({numberAt(10)}, noAssist);
  EXPECT_FALSE(other.card(0).isDaubed(10));
}

TEST_F(Assisted, HintsCountWhatEachCardNeedsAndPutTheNearestFirst) {
  enterWith({{ComfortPrefs::kCardHints, 1}});
  // Read before any call, while both cards need the same count and so stand in the scene's order.
  const auto first = slotOf(0), second = slotOf(1);
  // The free centre already counts towards the middle row, which leaves its four other cells.
  EXPECT_EQ(c.textOf(GamePageScript::cardPath(0) + "/ToGo"), "4 to go");
  // The second card holds ticket 3: its middle row is 3 rows further down the columns.
  std::vector<int> calls;
  // Position 14 is left out on purpose, so that one number is still missing.
  for (int p : {10, 11, 13})
    calls.push_back(numberAt(p, 3));
  c.calls(calls);
  // Tapped by hand, since only the hints are switched on in this test.
  for (int p : {10, 11, 13})
    ASSERT_TRUE(c.tapCell(1, p));
  // The labels and places are worked out in Update, so the taps need a frame to show.
  c.frame();
  EXPECT_EQ(c.textOf(GamePageScript::cardPath(1) + "/ToGo"), "1 to go");
  EXPECT_EQ(slotOf(1), first) << "the nearest card comes first";
  EXPECT_EQ(slotOf(0), second);
}

TEST_F(Assisted, TheLineThatCompletedACardLightsUp) {
  enterWith({{ComfortPrefs::kWinningLine, 1}});
  c.daubMiddleRow();
  c.frame();
  auto colour = [&](int p) {
    return c.component<engine::Image>(GamePageScript::cellPath(0, p)).color;
  };
  EXPECT_EQ(colour(10), PlayAssist::kLineCell);
  EXPECT_EQ(colour(14), PlayAssist::kLineCell);
  // The free centre has its own object, so it is looked up by path and not by cell position.
  EXPECT_EQ(c.component<engine::Image>(GamePageScript::cardPath(0) + "/Grid/Free").color,
            PlayAssist::kLineCell)
      << "the free centre is part of the line";
  EXPECT_NE(colour(0), PlayAssist::kLineCell);
}

}  // namespace
}  // namespace lottamo
