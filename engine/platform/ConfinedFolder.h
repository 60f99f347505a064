#pragma once
// Read access to one folder by names relative to it; no name can reach outside (see
// confinedPath). The assets folder is one of these as it stands; DataFolder adds writing. It is
// not a general file-system API: it never follows a name out of its folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ConfinedFolder {
 public:
  // The folder must exist; throws FileError otherwise.
  explicit ConfinedFolder(const std::filesystem::path& root);
  virtual ~ConfinedFolder() = default;

  // Canonical absolute path of the folder.
  const std::filesystem::path& root() const { return root_; }
  // The full path of a name, after the confinement check. Throws FileError for a refused name.
  std::filesystem::path pathOf(std::string_view name) const;

  bool exists(std::string_view name) const;
  bool isFolder(std::string_view name) const;
  std::string readText(std::string_view name) const;
  std::vector<std::uint8_t> readBytes(std::string_view name) const;
  // Names of the entries directly inside a folder ("" for the root), sorted.
  std::vector<std::string> list(std::string_view folder = "") const;
  // Bytes of a file, or of every file below a folder. Symbolic links are not followed.
  std::uintmax_t sizeOf(std::string_view name = "") const;

 private:
  std::filesystem::path root_;
};

using AssetsFolder = ConfinedFolder;

}  // namespace engine
