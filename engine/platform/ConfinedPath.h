#pragma once
// Turns a name relative to a folder into a path inside that folder, refusing any name that could
// leave it: absolute names, ".." components, and symbolic links that lead outside. It checks
// names; it does not open anything.
#include <filesystem>
#include <string_view>

namespace engine {

// root must be canonical (absolute, no symbolic links). An empty name or "." means root itself.
// Throws FileError for a refused name.
std::filesystem::path confinedPath(const std::filesystem::path& root, std::string_view name);

}  // namespace engine
