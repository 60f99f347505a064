/*
 * Keeps the sticker for shown() and draws it with showSticker, as the game page's bubble does.
 */
#include "client/chat/GameLobbyChatProperties.h"

#include "client/chat/StickerPicture.h"

namespace lottamo {

void GameLobbyChatProperties::setData(const Sticker& data) {
  data_ = data;
  showSticker(data, _SpritesData, *chatTextImage, *proImage, *images, maleAvatar, femaleAvatar);
}

}  // namespace lottamo
