#pragma once
// Turns PNG or JPEG bytes from a file or a download into RGBA pixels, with libpng and
// libjpeg-turbo: both are made for files from anywhere and fuzzed upstream, where stb_image is
// not (fuzzing found it writing past a JPEG Huffman table and reserving the 4 GB a PNG chunk
// claims). The format is checked by signature and the encoded and declared sizes against caps
// before any pixel is decoded, so a small file that inflates to a huge picture, or a hostile
// header, cannot make us allocate gigabytes or decode for seconds; progressive JPEGs with an
// absurd number of scans are refused. Other formats are refused on purpose. It does not scale,
// crop or cache.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ui/Image.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

// The defaults hold every picture the service sends (prizes, sponsors, profiles, notices are at
// most a few hundred pixels a side) with room to spare; pixels are decoded straight into the
// picture, so one decode stays near its 16 MB.
struct PictureLimits {
  int maxSide = 4096;                                 // widest or tallest accepted, in pixels
  std::size_t maxPixelBytes = std::size_t{16} << 20;  // width * height * 4 at most
  std::size_t maxFileBytes = std::size_t{16} << 20;   // the encoded bytes
};

// The format by its signature; Unknown for anything else.
PictureFormat pictureFormat(std::span<const std::uint8_t> bytes);

// Throws PictureError for an unknown format, a size over `limits`, or damaged data (a JPEG whose
// scan data libjpeg only warns about included).
Picture decodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {});

}  // namespace engine
