/*
 * Splits marked-up text into runs of one style each. parseRichText() walks the characters and asks
 * readTag() about each '<'; a tag that applies ends the current run and changes the bold and
 * italic depths or the colour stack. Other characters are copied into the current run. plainText()
 * joins the runs, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color };

struct Tag {
  TagKind kind;
  bool closing;
  std::optional<Color> color;
  // Counts both angle brackets, so the parser can step right past the tag.
  std::size_t length;
};

// Looks only at a tag that begins the text and ends at the first '>'. The match is exact: "<B>" or
// "<b >" gives nullopt.
std::optional<Tag> readTag(std::string_view text) {
  auto end = text.find('>');
  if (text.empty() || text[0] != '<' || end == std::string_view::npos)
    return std::nullopt;
  auto body = text.substr(1, end - 1);
  bool closing = !body.empty() && body[0] == '/';
  if (closing)
    body.remove_prefix(1);
  if (body == "b")
    return Tag{TagKind::Bold, closing, {}, end + 1};
  if (body == "i")
    return Tag{TagKind::Italic, closing, {}, end + 1};
  if (closing && body == "color")
    return Tag{TagKind::Color, true, {}, end + 1};
  if (!closing && body.substr(0, 6) == "color=") {
    if (auto c = Color::fromHex(body.substr(6)))
      return Tag{TagKind::Color, false, c, end + 1};
  }
  return std::nullopt;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  int bold = 0, italic = 0;
  // A stack, so closing an inner colour brings back the outer one.
  std::vector<Color> colors;
  TextRun current;
  // Stores the run if it has text, then gives the next one the style now in force. Neighbours are
  // not merged: "a<b></b>c" gives two plain runs.
  auto flush = [&] {
    if (!current.text.empty())
      runs.push_back(current);
    current.text.clear();
    current.bold = bold > 0;
    current.italic = italic > 0;
    current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
  };
  flush();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (auto tag = readTag(text.substr(i))) {
        bool applies = true;
        if (tag->closing) {
          // For a colour tag this refers to italic but is not used.
          int& depth = tag->kind == TagKind::Bold ? bold : italic;
          if (tag->kind == TagKind::Color)
            applies = !colors.empty();
          else
            applies = depth > 0;
        }
        if (applies) {
          // Stores the run before the style changes; flush() then finds no text and only takes up
          // the new style.
          if (!current.text.empty()) {
            runs.push_back(current);
            current.text.clear();
          }
          switch (tag->kind) {
            case TagKind::Bold:
              bold += tag->closing ? -1 : 1;
              break;
            case TagKind::Italic:
              italic += tag->closing ? -1 : 1;
              break;
            case TagKind::Color:
              if (tag->closing)
                colors.pop_back();
              else
                colors.push_back(*tag->color);
              break;
          }
          flush();
          i += tag->length;
          continue;
        }
      }
    }
    // A '<' that starts no applied tag is copied alone, so the text after it is still searched:
    // "<<b>x" gives a plain "<" and a bold "x".
    current.text.push_back(text[i]);
    ++i;
  }
  if (!current.text.empty())
    runs.push_back(current);
  return runs;
}

std::string plainText(std::string_view text) {
  std::string out;
  for (auto& run : parseRichText(text))
    out += run.text;
  return out;
}

}  // namespace engine
