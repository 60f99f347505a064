#pragma once
// Where the person keeps pictures: $XDG_PICTURES_DIR, else what `xdg-user-dir PICTURES` says
// (xdg-user-dirs), else ~/Pictures. Shared screenshots are saved there, in a "Lottamo" folder.
#include <filesystem>

namespace engine {

// Runs xdg-user-dir when the environment does not say; call it off the frame's hot path.
std::filesystem::path userPicturesFolder();

}  // namespace engine
