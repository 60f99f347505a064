/*
 * Fills one slot from a reaction, using a stock avatar when the sender has no picture URL.
 */
#include "client/chat/EmojiProps.h"

#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"

namespace lottamo {

void EmojiProps::setData(const emoji& data) {
  data_ = data;
  name_->text = firstWord(data.name);
  if (data.emojiIndex >= 1 && data.emojiIndex <= static_cast<int>(emojiSprites.size()))
    emojiSprites[data.emojiIndex - 1].applyTo(*emojiImage);
  // Gender 1 selects the male avatar, any other value the female one.
  if (!data.proPicUrl.empty())
    images->imageHandler(data.proPicUrl, &*proImage);
  else
    (data.gender == 1 ? maleAvatar : femaleAvatar).applyTo(*proImage);
}

}  // namespace lottamo
