/*
 * Sends typing and backspace through setTextByUser(), which filters, limits, stores and then
 * notifies, so both obey the same rules.
 */
#include "engine/ui/InputField.h"

namespace engine {

namespace {
// Counts UTF-8 code points, so a limit means characters, not bytes.
std::size_t charCount(const std::string& s) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80)
      ++n;
  return n;
}

std::string firstChars(const std::string& s, std::size_t limit) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Cuts where the first surplus character starts, so no character is split.
      if (n == limit)
        return s.substr(0, i);
      ++n;
    }
  }
  return s;
}
}  // namespace

void InputField::setTextByUser(const std::string& value) {
  if (!interactable)
    return;
  std::string next;
  for (char c : value)
    if (multiLine || (c != '\n' && c != '\r'))
      next.push_back(c);
  if (characterLimit > 0 && charCount(next) > static_cast<std::size_t>(characterLimit))
    next = firstChars(next, characterLimit);
  // Unchanged text notifies no one, so a listener that sets the same text again does not loop.
  if (next == text)
    return;
  text = next;
  for (auto& l : changed_)
    l(text);
}

void InputField::backspace() {
  if (text.empty())
    return;
  std::size_t i = text.size() - 1;
  // Steps back to the character's lead byte, removing it whole.
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
    --i;
  setTextByUser(text.substr(0, i));
}

void InputField::endEdit() {
  focused = false;
  for (auto& l : ended_)
    l(text);
}

}  // namespace engine
