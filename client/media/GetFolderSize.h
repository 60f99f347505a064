#pragma once
// Tells start-up whether the private data folder has grown to the size at which the picture
// cache is cleared. It measures; it deletes nothing.
#include "engine/core/Component.h"

namespace lottamo {

class GetFolderSize : public engine::Component {
 public:
  static constexpr double kLimitMiB = 15.0;

  // Whether every file in the data folder and its subfolders adds up to 15 MiB or more.
  bool getDirectorySize();
};

}  // namespace lottamo
