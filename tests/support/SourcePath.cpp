/*
 * Joins a path to LOTTAMO_SOURCE_DIR; an absolute argument replaces that root.
 */
#include "tests/support/SourcePath.h"

namespace testsupport {

std::filesystem::path sourcePath(std::string_view relative) {
  return std::filesystem::path(LOTTAMO_SOURCE_DIR) / relative;
}

}  // namespace testsupport
