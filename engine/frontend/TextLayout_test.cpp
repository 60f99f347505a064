/*
 * Runs layoutText on parsed rich text with a measure of ten units a character, so expected breaks
 * and positions can be worked out by hand.
 */
#include "engine/frontend/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every character is 10 wide, so positions are easy to read.
float tenEach(std::string_view text, TextStyle) {
  return 10.0f * text.size();
}

// Rebuilds lines from the pieces, starting a new one whenever y changes, and trims trailing spaces
// so cases can list bare words. The start value of -1 matches no y used here, so the first piece
// opens a line.
std::vector<std::string> lineTexts(const std::vector<PlacedText>& pieces) {
  std::vector<std::string> lines;
  float y = -1;
  for (auto& p : pieces) {
    if (p.y != y)
      lines.emplace_back();
    y = p.y;
    lines.back() += p.text;
  }
  for (auto& l : lines)
    while (!l.empty() && l.back() == ' ')
      l.pop_back();
  return lines;
}

TEST(TextLayout, WrapsAtWordsAndBreaksAtNewlines) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"buy four tickets", 100, true, {"buy four", "tickets"}},
      {"buy four tickets", 100, false, {"buy four tickets"}},
      {"one\ntwo", 500, true, {"one", "two"}},
      {"unbreakableword x", 50, true, {"unbreakableword", "x"}},
      {"", 100, true, {}},
  };
  for (auto& c : cases) {
    TextBox box{{0, 0, c.width, 500}, TextAlign::TopLeft, c.wrap, 20};
    EXPECT_EQ(lineTexts(layoutText(parseRichText(c.text), {}, false, box, tenEach)), c.lines)
        << c.text;
  }
}

// "BOB" is 30 wide and 20 high in a 100 by 100 box, leaving 70 and 80 free: centring adds 35 and
// 40, bottom right adds all of it.
TEST(TextLayout, AlignsLinesInTheRectangle) {
  struct Case {
    TextAlign align;
    float x, y;
  } cases[] = {
      {TextAlign::TopLeft, 10, 20},
      {TextAlign::Center, 10 + 35, 20 + 40},
      {TextAlign::BottomRight, 10 + 70, 20 + 80},
      {TextAlign::Right, 10 + 70, 20 + 40},
  };
  for (auto& c : cases) {
    TextBox box{{10, 20, 100, 100}, c.align, true, 20};
    auto pieces = layoutText(parseRichText("BOB"), {}, false, box, tenEach);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].x, c.x) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(pieces[0].y, c.y) << static_cast<int>(c.align);
  }
}

TEST(TextLayout, LinesThatDoNotFitBelowTheFirstAreDropped) {
  // "aa bb" needs 50 of the 40 available, so each word gets a line, and 45 / 20 keeps two of the
  // four.
  TextBox tight{{0, 0, 40, 45}, TextAlign::TopLeft, true, 20};
  EXPECT_EQ(lineTexts(layoutText(parseRichText("aa bb cc dd"), {}, false, tight, tenEach)),
            (std::vector<std::string>{"aa", "bb"}));
  // 5 / 20 rounds down to no lines, yet the first is still kept.
  TextBox tiny{{0, 0, 40, 5}, TextAlign::TopLeft, true, 20};
  EXPECT_EQ(lineTexts(layoutText(parseRichText("aa bb"), {}, false, tiny, tenEach)),
            (std::vector<std::string>{"aa"}));
}

TEST(TextLayout, RunsKeepTheirColourAndStyleAndTheRestTakesTheWidgets) {
  Color white{255, 255, 255, 255}, red{255, 0, 0, 255};
  TextBox box{{0, 0, 500, 50}, TextAlign::TopLeft, true, 20};
  auto pieces = layoutText(parseRichText("Win <color=#ff0000><b>100</b></color> coins"), white,
                           false, box, tenEach);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, "Win ");
  EXPECT_EQ(pieces[0].color, white);
  EXPECT_EQ(pieces[1].text, "100");
  EXPECT_EQ(pieces[1].color, red);
  EXPECT_TRUE(pieces[1].style.bold);
  // "Win " takes four characters, so "100" starts at 40 and the text after it at 70.
  EXPECT_FLOAT_EQ(pieces[1].x, 40);
  EXPECT_FLOAT_EQ(pieces[2].x, 70);
  EXPECT_TRUE(layoutText(parseRichText("x"), white, true, box, tenEach)[0].style.bold);
}

}  // namespace
}  // namespace engine
