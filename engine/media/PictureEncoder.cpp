#include "engine/media/PictureEncoder.h"

#include <stb_image_write.h>

#include <algorithm>
#include <climits>

#include "engine/media/PictureError.h"

namespace engine {
namespace {

void checkPicture(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0)
    throw PictureError("cannot encode an empty picture");
  if (picture.width > INT_MAX / 4 / picture.height)
    throw PictureError("cannot encode a picture this large");
  const auto expected = static_cast<std::size_t>(picture.width) * picture.height * 4;
  if (picture.rgba.size() != expected)
    throw PictureError("picture pixels do not match its size");
}

void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality) {
  checkPicture(picture);
  std::vector<std::uint8_t> out;
  if (!stbi_write_jpg_to_func(append, &out, picture.width, picture.height, 4, picture.rgba.data(),
                              std::clamp(quality, 1, 100)))
    throw PictureError("JPEG encoding failed");
  return out;
}

std::vector<std::uint8_t> encodePng(const Picture& picture) {
  checkPicture(picture);
  std::vector<std::uint8_t> out;
  if (!stbi_write_png_to_func(append, &out, picture.width, picture.height, 4, picture.rgba.data(),
                              picture.width * 4))
    throw PictureError("PNG encoding failed");
  return out;
}

}  // namespace engine
