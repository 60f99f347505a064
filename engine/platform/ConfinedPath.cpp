#include "engine/platform/ConfinedPath.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/FileError.h"

namespace engine {
namespace {

[[noreturn]] void refuse(std::string_view name, const std::filesystem::path& root,
                         std::string_view why) {
  throw FileError("refused name '" + std::string(name) + "': " + std::string(why) + " " +
                  root.string());
}

bool isInside(const std::filesystem::path& candidate, const std::filesystem::path& root) {
  auto [rootEnd, candidateEnd] =
      std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  return rootEnd == root.end();
}

}  // namespace

std::filesystem::path confinedPath(const std::filesystem::path& root, std::string_view name) {
  if (name.find('\0') != std::string_view::npos)
    refuse(name, root, "it holds a NUL byte, for");
  const std::filesystem::path relative(name);
  if (relative.has_root_path())
    refuse(name, root, "it is absolute, not relative to");
  for (const auto& part : relative) {
    if (part == "..")
      refuse(name, root, "it steps out with '..' of");
  }
  const std::filesystem::path full = (root / relative).lexically_normal();
  // Symbolic links are resolved as far as the path exists, so a link anywhere along it that
  // points outside is caught here and not at the system call.
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(full, error);
  if (error) {
    throw FileError("cannot resolve '" + std::string(name) + "' in " + root.string() + ": " +
                    error.message());
  }
  if (!isInside(resolved, root))
    refuse(name, root, "a symbolic link leads outside of");
  // lexically_normal leaves a trailing separator for "a/"; callers want the plain path.
  return full.has_filename() ? full : full.parent_path();
}

}  // namespace engine
