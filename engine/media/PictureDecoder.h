#pragma once
// Turns PNG or JPEG bytes from a file or a download into RGBA pixels. stb decodes whatever it is
// given, so the format is checked by signature, and the encoded size and the declared size
// against caps before any pixel is decoded: a small file that inflates to a huge picture, or a
// hostile header, cannot make us allocate gigabytes or decode for seconds. Other formats that stb
// knows (GIF, BMP, PSD...) are refused on purpose. It does not scale, crop or cache.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ui/Image.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

// The defaults hold every picture the service sends (prizes, sponsors, profiles, notices are at
// most a few hundred pixels a side) with room to spare, and keep one decode near 50 MB at worst:
// stb holds the inflated rows and the converted pixels at once, and the picture copies them.
struct PictureLimits {
  int maxSide = 4096;                                 // widest or tallest accepted, in pixels
  std::size_t maxPixelBytes = std::size_t{16} << 20;  // width * height * 4 at most
  std::size_t maxFileBytes = std::size_t{16} << 20;   // the encoded bytes
};

// The format by its signature; Unknown for anything else.
PictureFormat pictureFormat(std::span<const std::uint8_t> bytes);

// Throws PictureError for an unknown format, a size over `limits`, or damaged data.
Picture decodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {});

}  // namespace engine
