#pragma once
// Saves the pictures a player shares as PNG files in one folder (the person's pictures folder,
// in a "Lottamo" folder of its own), off the main thread: encoding a whole frame and writing it
// take tens of milliseconds, which a frame cannot spare. A file is written under a temporary
// name and renamed, so a reader never sees half a picture, and sharing twice replaces it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/BackgroundWorker.h"
#include "engine/frontend/ScreenCapture.h"

namespace engine {

struct SavedPicture {
  std::optional<std::filesystem::path> file;  // where it went; empty when it could not be saved
  std::string error;                          // why not, for the log and the player
};

class PictureSaver {
 public:
  using Done = std::function<void(const SavedPicture&)>;

  // `folder` empty: userPicturesFolder() / "Lottamo", found on the first save.
  PictureSaver(MainThreadQueue& mainThread, std::filesystem::path folder);

  // Main thread. `name` is a plain file name ("shared winning.png"); `done` runs on the main
  // thread in a later frame.
  void save(std::shared_ptr<const RgbPicture> picture, const std::string& name, Done done);

 private:
  std::filesystem::path folder_;  // touched on the worker only
  BackgroundWorker worker_;
};

}  // namespace engine
