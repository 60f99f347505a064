/*
 * Decodes a downloaded answer into one sprite and applies it to the given images, reporting
 * failure by returning false.
 */
#include "client/account/ProfilePicture.h"

#include <exception>

#include "client/media/GlobalImageHandler.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/Sprite.h"

namespace lottamo {

bool showProfilePicture(const engine::HttpResponse& response,
                        const std::vector<engine::Image*>& images) {
  if (response.transportError || response.status < 200 || response.status >= 300)
    return false;
  engine::Sprite sprite;
  // Decoding finishes before an image is touched, so a picture that fails to decode leaves them
  // all as they were.
  try {
    sprite = engine::Sprite::ofPicture(
        engine::decodePicture(response.bytes(), GlobalImageHandler::kPictureLimits));
  } catch (const std::exception&) {
    return false;
  }
  for (auto* image : images)
    if (image)
      sprite.applyTo(*image);
  return true;
}

}  // namespace lottamo
