/*
 * Overwrites the text of the linked labels with constants from UiTexts in a single pass at start;
 * nothing here rewrites them later.
 */
#include "client/social/TextSetter.h"

#include "client/records/UiTexts.h"

namespace lottamo {

void TextSetter::Start() {
  realPrice->text = UiTexts::REAL_GAMES_TITLE;
  classicBingo->text = UiTexts::NORMAL_GAMES_TITLE;
  CLAIM_PRIZE_->text = UiTexts::CLAIM_PRIZE;
  TUTORIALS_->text = UiTexts::TUTORIALS;
  SOUND_->text = UiTexts::SOUND;
  TandC_->text = UiTexts::TandC;
  CREDITS->text = UiTexts::CREDITS;
  CONTACTUS->text = UiTexts::CONTACTUS;
  PRIVACY->text = UiTexts::PRIVACY;
}

}  // namespace lottamo
