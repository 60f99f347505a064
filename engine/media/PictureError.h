#pragma once
// The error the picture codec raises for bytes it will not decode (unknown format, damaged data,
// a declared size over the cap) or a picture it cannot encode. The message says which and why.
#include <stdexcept>

namespace engine {

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
