#include "engine/media/PictureDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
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

// The size from the header, before a byte of pixels is decoded or a buffer reserved for them.
Picture sizedPicture(std::uint64_t width, std::uint64_t height, const PictureLimits& limits) {
  if (width == 0 || height == 0)
    throw PictureError("picture declares an empty size");
  const std::uint64_t side = static_cast<std::uint64_t>(std::max(limits.maxSide, 0));
  if (width > side || height > side || width * height * 4 > limits.maxPixelBytes) {
    throw PictureError("picture too large: " + std::to_string(width) + "x" +
                       std::to_string(height));
  }
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.rgba.resize(static_cast<std::size_t>(width * height * 4));
  return picture;
}

// libpng's simplified reader: any bit depth, palette, grey or alpha to 8-bit RGBA, with its errors
// returned rather than jumped out of.
Picture decodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw PictureError(std::string("damaged picture: ") + image.message);
  struct Release {
    png_image& image;
    ~Release() { png_image_free(&image); }
  } release{image};
  Picture picture = sizedPicture(image.width, image.height, limits);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
    throw PictureError(std::string("damaged picture: ") + image.message);
  return picture;
}

Picture decodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
  if (!decoder)
    throw PictureError("cannot start the JPEG decoder");
  tjhandle tj = decoder.get();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                          &height, &subsampling, &colourspace) != 0) {
    throw PictureError(std::string("damaged picture header: ") + tjGetErrorStr2(tj));
  }
  Picture picture = sizedPicture(static_cast<std::uint64_t>(std::max(width, 0)),
                                 static_cast<std::uint64_t>(std::max(height, 0)), limits);
  // libjpeg only warns of corrupt or missing scan data and fills the gap with grey or broken
  // blocks: what it gives then is garbage, so a warning refuses the picture like an error.
  if (tjDecompress2(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), picture.rgba.data(),
                    width, 0, height, TJPF_RGBA, TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0) {
    throw PictureError(std::string("damaged picture: ") + tjGetErrorStr2(tj));
  }
  return picture;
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
  const auto format = pictureFormat(bytes);
  if (format == PictureFormat::Unknown)
    throw PictureError("not a PNG or JPEG picture");
  if (bytes.size() > limits.maxFileBytes)
    throw PictureError("picture file too large: " + std::to_string(bytes.size()) + " bytes");
  return format == PictureFormat::Png ? decodePng(bytes, limits) : decodeJpeg(bytes, limits);
}

}  // namespace engine
