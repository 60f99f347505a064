/*
 * Checks the parser from two sides: a table compares inputs with the characters left to read, and
 * a nested text is compared with its exact runs.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichText, PlainTextDropsOnlyTheKnownTags) {
  struct Case {
    const char* in;
    const char* plain;
  } cases[] = {
      {"BINGO", "BINGO"},
      {"<b>12</b> coins", "12 coins"},
      {"<color=#ff0000ff>RED</color> and <i>it</i>", "RED and it"},
      {"<color=#00ff00>G</color>", "G"},
      {"<u>under</u>", "<u>under</u>"},                  // not in the subset
      {"a </b> b", "a </b> b"},                          // closing without opening
      {"<color=red>x</color>", "<color=red>x</color>"},  // named colours are not in the subset
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"<b>unclosed", "unclosed"},
  };
  for (auto& c : cases)
    EXPECT_EQ(plainText(c.in), c.plain) << c.in;
}

TEST(RichText, RunsCarryNestedStyles) {
  // The colour tag leaves bold on, so "c" has both styles. The two closing tags at the end add no
  // empty run, hence three.
  auto runs = parseRichText("a<b>b<color=#11223344>c</color></b>");
  // Stops the test on a wrong count, before the runs are indexed.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], (TextRun{"a", false, false, std::nullopt}));
  EXPECT_EQ(runs[1], (TextRun{"b", true, false, std::nullopt}));
  EXPECT_EQ(runs[2], (TextRun{"c", true, false, Color{0x11, 0x22, 0x33, 0x44}}));
}

}  // namespace
}  // namespace engine
