#include "engine/share/PicturesFolder.h"

#include <cstdlib>

#include "engine/platform/Command.h"

namespace engine {

std::filesystem::path userPicturesFolder() {
  if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir == '/')
    return dir;
  const char* home = std::getenv("HOME");
  auto asked = runCommand({"xdg-user-dir", "PICTURES"}, std::chrono::seconds(2), true);
  if (asked && asked->exitCode == 0) {
    std::string path = asked->output;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
      path.pop_back();
    // xdg-user-dir answers the home folder itself when no pictures folder is set up.
    if (!path.empty() && path.front() == '/' && (!home || path != home))
      return path;
  }
  return std::filesystem::path(home && *home ? home : "/tmp") / "Pictures";
}

}  // namespace engine
