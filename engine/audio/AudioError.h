#pragma once
// The error the audio layer raises: a clip that cannot be loaded (missing file, not a WAV, damaged
// header), a device that cannot be opened, or a clip handed to a device that did not load it.
#include <stdexcept>

namespace engine {

class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
