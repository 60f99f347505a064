#include "client/media/GetFolderSize.h"

#include <cmath>
#include <exception>

#include "client/session/ClientContext.h"

namespace lottamo {

bool GetFolderSize::getDirectorySize() {
  auto& ctx = context(*this);
  try {
    const double mib = std::ldexp(static_cast<double>(ctx.dataFolder->sizeOf()), -20);
    return mib >= kLimitMiB;
  } catch (const std::exception& e) {
    // A folder that cannot be measured is left alone rather than cleared.
    ctx.log->warning(std::string("cannot measure the data folder: ") + e.what());
    return false;
  }
}

}  // namespace lottamo
