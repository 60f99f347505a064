#pragma once
// How a sticker entry shows a sticker (the game page's bubble and the lobby chat's entries): the
// sticker of its number, and the sender's picture, or their avatar when they have none. A number
// outside the set leaves the sticker as it was.
#include <vector>

#include "client/media/GlobalImageHandler.h"
#include "client/records/Sticker.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

namespace lottamo {

inline void showSticker(const Sticker& data, const std::vector<engine::Sprite>& stickers,
                        engine::Image& sticker, engine::Image& picture, GlobalImageHandler& images,
                        const engine::Sprite& maleAvatar, const engine::Sprite& femaleAvatar) {
  if (data.index >= 1 && data.index <= static_cast<int>(stickers.size()))
    stickers[data.index - 1].applyTo(sticker);
  if (!data.profileImageUrl.empty())
    images.imageHandler(data.profileImageUrl, &picture);
  else
    (data.gender == 1 ? maleAvatar : femaleAvatar).applyTo(picture);
}

}  // namespace lottamo
