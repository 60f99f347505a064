/*
 * Turns styled runs into placed pieces in three steps. The runs are cut into tokens of one look,
 * either word text, spaces or a newline; the tokens are packed into lines; and the lines are cut
 * to the box's height and positioned. Widths come from the caller's measure function in the
 * breaking and the placing alike, so it must give the same answer for the same text.
 */
#include "engine/frontend/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

struct Token {
  std::string text;
  TextStyle style;
  Color color;
  bool space = false;
  bool newline = false;
};

struct Line {
  std::vector<Token> tokens;
};

// Each newline becomes a token of its own, so two in a row leave a blank line. A tab is stored as
// one space.
std::vector<Token> tokenize(const std::vector<TextRun>& runs, Color base, bool baseBold) {
  std::vector<Token> tokens;
  for (auto& run : runs) {
    TextStyle style{run.bold || baseBold, run.italic};
    Color color = run.color.value_or(base);
    for (char c : run.text) {
      bool space = c == ' ' || c == '\t';
      if (c == '\n') {
        tokens.push_back({"", style, color, false, true});
        continue;
      }
      if (tokens.empty() || tokens.back().newline || tokens.back().space != space ||
          tokens.back().style != style || tokens.back().color != color)
        tokens.push_back({"", style, color, space, false});
      tokens.back().text.push_back(space ? ' ' : c);
    }
  }
  return tokens;
}

float lineWidth(const Line& line, const MeasureText& measure) {
  // Trailing spaces do not count for alignment.
  std::size_t end = line.tokens.size();
  while (end > 0 && line.tokens[end - 1].space)
    --end;
  float w = 0;
  for (std::size_t i = 0; i < end; ++i)
    w += measure(line.tokens[i].text, line.tokens[i].style);
  return w;
}

// A word belongs with the tokens glued to it (a colour change inside a word does not split it).
std::size_t wordEnd(const std::vector<Token>& tokens, std::size_t i) {
  while (i < tokens.size() && !tokens[i].space && !tokens[i].newline)
    ++i;
  return i;
}

// The result starts with one empty line and so is never empty, which the clamp in layoutText
// needs. At ten units a character and width 100, "buy four " reaches 90, and "tickets" would make
// it 160, so it starts a new line.
std::vector<Line> breakLines(const std::vector<Token>& tokens, float maxWidth, bool wrap,
                             const MeasureText& measure) {
  std::vector<Line> lines(1);
  float x = 0;
  for (std::size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    if (t.newline) {
      lines.emplace_back();
      x = 0;
      ++i;
      continue;
    }
    if (t.space) {
      // With wrapping on, this also drops spaces that follow an explicit newline; the very first
      // line keeps its own.
      if (x > 0 || lines.size() == 1 || !wrap) {  // no leading spaces on a wrapped line
        lines.back().tokens.push_back(t);
        x += measure(t.text, t.style);
      }
      ++i;
      continue;
    }
    std::size_t end = wordEnd(tokens, i);
    float w = 0;
    for (std::size_t j = i; j < end; ++j)
      w += measure(tokens[j].text, tokens[j].style);
    // Testing x > 0 lets a word wider than the box stay on the line it starts, sticking out,
    // instead of leaving an empty line before it.
    if (wrap && x > 0 && x + w > maxWidth) {
      while (!lines.back().tokens.empty() && lines.back().tokens.back().space)
        lines.back().tokens.pop_back();
      lines.emplace_back();
      x = 0;
    }
    for (std::size_t j = i; j < end; ++j)
      lines.back().tokens.push_back(tokens[j]);
    x += w;
    i = end;
  }
  return lines;
}

// The share of the free width that goes to the left of a line: none, half or all.
float horizontalFactor(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
      return 0.0f;
    case TextAlign::Top:
    case TextAlign::Center:
    case TextAlign::Bottom:
      return 0.5f;
    default:
      return 1.0f;
  }
}

float verticalFactor(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight:
      return 0.0f;
    case TextAlign::Left:
    case TextAlign::Center:
    case TextAlign::Right:
      return 0.5f;
    default:
      return 1.0f;
  }
}

}  // namespace

std::vector<PlacedText> layoutText(const std::vector<TextRun>& runs, Color base, bool baseBold,
                                   const TextBox& box, const MeasureText& measure) {
  auto lines = breakLines(tokenize(runs, base, baseBold), box.rect.width, box.wrap, measure);
  // The cast rounds down, so a line that fits only in part is not counted: 45 / 20 gives 2.
  std::size_t fit = box.lineHeight > 0 ? static_cast<std::size_t>(box.rect.height / box.lineHeight)
                                       : lines.size();
  lines.resize(std::clamp<std::size_t>(fit, 1, lines.size()));

  // Uses the line count after the cut, so the lines that remain are what gets aligned.
  float blockHeight = box.lineHeight * lines.size();
  float y = box.rect.y + (box.rect.height - blockHeight) * verticalFactor(box.alignment);
  std::vector<PlacedText> placed;
  for (auto& line : lines) {
    float x =
        box.rect.x + (box.rect.width - lineWidth(line, measure)) * horizontalFactor(box.alignment);
    for (auto& t : line.tokens) {
      float w = measure(t.text, t.style);
      // Neighbours of one look merge into one piece, so a line draws in few pieces.
      if (!placed.empty() && placed.back().y == y && placed.back().style == t.style &&
          placed.back().color == t.color) {
        placed.back().text += t.text;
        // The joined text is measured afresh, as its width need not equal the sum of its parts.
        placed.back().width = measure(placed.back().text, t.style);
      } else {
        placed.push_back({t.text, t.style, t.color, x, y, w});
      }
      x += w;
    }
    y += box.lineHeight;
  }
  return placed;
}

}  // namespace engine
