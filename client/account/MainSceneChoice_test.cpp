/*
 * Runs a table of screen sizes through chooseMainScene, with rows on and beside both bounds:
 * 1500x1000 still gives "4x3" while 1501x1000 does not.
 */
#include "client/account/MainSceneChoice.h"

#include <gtest/gtest.h>

namespace lottamo {
namespace {

TEST(MainSceneChoice, PicksTheSceneByTheScreensRatio) {
  struct Case {
    int width, height;
    MainSceneChoice expected;
  };
  const Case cases[] = {
      {2048, 1536, {"4x3", "IP"}},      // 1.33
      {2960, 1440, {"16x8", "ST"}},     // 2.06
      {1920, 1080, {"Lottamo", "LM"}},  // 1.78
      {1500, 1000, {"4x3", "IP"}},      // exactly 1.5
      {1501, 1000, {"Lottamo", "LM"}}, {1999, 1000, {"Lottamo", "LM"}},
      {2000, 1000, {"16x8", "ST"}},  // exactly 2.0
      {1080, 1920, {"4x3", "IP"}},   // portrait
      {1280, 0, {"Lottamo", "LM"}},  // no height yet
  };
  // The size is streamed because the rows share one assertion, so a failure names its row.
  for (const auto& c : cases)
    EXPECT_EQ(chooseMainScene(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace lottamo
