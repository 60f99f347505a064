// libFuzzer target: the picture decoder must refuse or decode any bytes without a crash, a leak
// or an allocation past its cap.
#include <cstddef>
#include <cstdint>

#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const engine::Picture picture =
        engine::decodePicture({data, size}, engine::PictureLimits{.maxSide = 2048});
    if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
      __builtin_trap();
  } catch (const engine::PictureError&) {
  }
  return 0;
}
