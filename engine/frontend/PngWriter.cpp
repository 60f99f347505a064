/*
 * Writes an RGB picture to a PNG file, refusing an empty one or one whose buffer is shorter than
 * its dimensions claim.
 */
#include <stb_image_write.h>

#include "engine/frontend/ScreenCapture.h"

namespace engine {

bool writePng(const RgbPicture& picture, const std::filesystem::path& file) {
  if (picture.empty() ||
      picture.rgb.size() < static_cast<std::size_t>(picture.width) * picture.height * 3)
    return false;
  return stbi_write_png(file.c_str(), picture.width, picture.height, 3, picture.rgb.data(),
                        picture.width * 3) != 0;
}

}  // namespace engine
