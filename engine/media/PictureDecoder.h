#pragma once
// Turns PNG or JPEG bytes from a file or a download into RGBA pixels. stb decodes whatever it is
// given, so the format is checked by signature and the declared size against a cap before any
// pixel is decoded: a hostile header cannot make us allocate gigabytes. Other formats that stb
// knows (GIF, BMP, PSD...) are refused on purpose. It does not scale, crop or cache.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ui/Image.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

struct PictureLimits {
  int maxSide = 8192;                                 // widest or tallest accepted, in pixels
  std::size_t maxPixelBytes = std::size_t{64} << 20;  // width * height * 4 at most
};

// The format by its signature; Unknown for anything else.
PictureFormat pictureFormat(std::span<const std::uint8_t> bytes);

// Throws PictureError for an unknown format, a size over `limits`, or damaged data.
Picture decodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {});

}  // namespace engine
