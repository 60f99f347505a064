/*
 * Fills the speech bubble with one sticker and, when its animation calls callChat by the
 * registered name, hands control back to InGameChat to move the queue on.
 */
#include "client/chat/GameChatProps.h"

#include "client/chat/InGameChat.h"
#include "client/chat/StickerPicture.h"
#include "client/records/FirstWord.h"

namespace lottamo {

GameChatProps::GameChatProps() {
  registerMethod("callChat", [this] { callChat(); });
}

void GameChatProps::OnEnable() {
  // Enabling resets the bubble to the female avatar, no name and the first sticker, so the last
  // sender's details don't linger until setData runs.
  femaleAvatar.applyTo(*proImage);
  senderName->text.clear();
  if (!_SpritesData.empty())
    _SpritesData.front().applyTo(*chatTextImage);
}

void GameChatProps::setData(const Sticker& data) {
  data_ = data;
  senderName->text = firstWord(data.playerName);
  showSticker(data, _SpritesData, *chatTextImage, *proImage, *images, maleAvatar, femaleAvatar);
}

void GameChatProps::callChat() {
  inGameChat->endAnimation();
}

}  // namespace lottamo
