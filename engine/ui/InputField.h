#pragma once
// An editable text, single or multi-line, with a character limit. The front end types into the
// focused field; feature code reads `text` and listens for changes and the end of editing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class InputField : public Component {
 public:
  std::string text;
  std::string placeholder;
  bool multiLine = false;
  int characterLimit = 0;  // 0: none
  bool interactable = true;
  bool focused = false;

  void onValueChanged(std::function<void(const std::string&)> l) {
    changed_.push_back(std::move(l));
  }
  void onEndEdit(std::function<void(const std::string&)> l) { ended_.push_back(std::move(l)); }

  // Replaces the text as typing would (the limit applies, newlines only when multi-line).
  void setTextByUser(const std::string& value);
  void typeText(const std::string& typed) { setTextByUser(text + typed); }
  void backspace();
  void endEdit();

 private:
  std::vector<std::function<void(const std::string&)>> changed_;
  std::vector<std::function<void(const std::string&)>> ended_;
};

}  // namespace engine
