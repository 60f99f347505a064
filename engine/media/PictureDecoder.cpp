#include "engine/media/PictureDecoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "engine/media/PictureError.h"

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xff, 0xd8, 0xff};

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::string failureReason() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unknown reason";
}

void checkDeclaredSize(int width, int height, const PictureLimits& limits) {
  if (width <= 0 || height <= 0)
    throw PictureError("picture declares an empty size");
  const auto pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (width > limits.maxSide || height > limits.maxSide || pixelBytes > limits.maxPixelBytes) {
    throw PictureError("picture too large: " + std::to_string(width) + "x" +
                       std::to_string(height));
  }
}

}  // namespace

PictureFormat pictureFormat(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, kPngSignature))
    return PictureFormat::Png;
  if (startsWith(bytes, kJpegSignature))
    return PictureFormat::Jpeg;
  return PictureFormat::Unknown;
}

Picture decodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  if (pictureFormat(bytes) == PictureFormat::Unknown)
    throw PictureError("not a PNG or JPEG picture");
  if (bytes.size() > limits.maxFileBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    throw PictureError("picture file too large: " + std::to_string(bytes.size()) + " bytes");
  const int length = static_cast<int>(bytes.size());

  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
    throw PictureError("damaged picture header: " + failureReason());
  checkDeclaredSize(width, height, limits);

  int decodedWidth = 0, decodedHeight = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), length, &decodedWidth, &decodedHeight, &channels, 4),
      stbi_image_free);
  if (!pixels)
    throw PictureError("damaged picture: " + failureReason());
  // The header was checked, but the decoder is the one that counts.
  checkDeclaredSize(decodedWidth, decodedHeight, limits);

  Picture picture;
  picture.width = decodedWidth;
  picture.height = decodedHeight;
  const std::size_t size = static_cast<std::size_t>(decodedWidth) * decodedHeight * 4;
  picture.rgba.assign(pixels.get(), pixels.get() + size);
  return picture;
}

}  // namespace engine
