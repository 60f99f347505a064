#pragma once
// Writes an RGBA picture as JPEG (alpha dropped) or PNG bytes, for the picture cache and shared
// screenshots. It does not write files; the caller decides where the bytes go.
#include <cstdint>
#include <vector>

#include "engine/ui/Image.h"

namespace engine {

// `quality` is 1 (smallest) to 100 (best); values outside are clamped. Throws PictureError for a
// picture whose pixels do not match its size.
std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality);
std::vector<std::uint8_t> encodePng(const Picture& picture);

}  // namespace engine
