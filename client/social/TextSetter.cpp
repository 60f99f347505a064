#include "client/social/TextSetter.h"

#include <string_view>

#include "client/records/UiTexts.h"

namespace lottamo {

namespace {

void setCaption(engine::Text* label, std::string_view caption) {
  if (label)
    label->text = std::string(caption);
}

}  // namespace

void TextSetter::Start() {
  setCaption(realPrice, UiTexts::REAL_GAMES_TITLE);
  setCaption(classicBingo, UiTexts::NORMAL_GAMES_TITLE);
  setCaption(CLAIM_PRIZE_, UiTexts::CLAIM_PRIZE);
  setCaption(TUTORIALS_, UiTexts::TUTORIALS);
  setCaption(SOUND_, UiTexts::SOUND);
  setCaption(TandC_, UiTexts::TandC);
  setCaption(CREDITS, UiTexts::CREDITS);
  setCaption(CONTACTUS, UiTexts::CONTACTUS);
  setCaption(PRIVACY, UiTexts::PRIVACY);
}

}  // namespace lottamo
