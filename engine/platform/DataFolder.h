#pragma once
// The client instance's private data folder: settings, log, downloaded pictures, themes and
// shared screenshots live here. It is created 0700 (an existing looser folder is tightened; a
// symbolic link in its place is refused, its target untouched), and
// files written here are 0600 and replaced atomically. Several clients side by side each get
// their own folder. Names are confined to the folder as in ConfinedFolder.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/platform/ConfinedFolder.h"

namespace engine {

class DataFolder : public ConfinedFolder {
 public:
  // Creates the folder and any missing parents. Throws FileError when that fails or when the
  // folder is a symbolic link.
  explicit DataFolder(const std::filesystem::path& root);

  // Replaces the file with the data, or creates it; the parent folder must exist. A reader sees
  // either the old or the new content, also after a crash.
  void writeAll(std::string_view name, std::string_view data);
  void writeAll(std::string_view name, std::span<const std::uint8_t> data);
  // Removes a file, or a folder with everything in it. False when there was nothing to remove.
  bool remove(std::string_view name);
  // Creates a folder and its missing parents, each 0700. An existing folder is fine.
  void createFolder(std::string_view name);
  // Renames a file or folder in one step, replacing an empty folder or a file at `to`. Readers
  // see either the old name or the new one, never a half-moved tree.
  void rename(std::string_view from, std::string_view to);
};

}  // namespace engine
