/*
 * Checks and writes pictures on a background worker, then returns the outcome as a reply that
 * calls the caller's callback. Failures travel as text in the result, not as exceptions from the
 * checks here.
 */
#include "engine/share/PictureSaver.h"

#include <system_error>

#include "engine/share/PicturesFolder.h"

namespace engine {

namespace {

// Refusing slashes keeps the file inside the folder: "../escape.png" fails here. A NUL would cut
// the path short.
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

SavedPicture write(const RgbPicture& picture, const std::filesystem::path& folder,
                   const std::string& name) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    return {std::nullopt, "cannot make " + folder.string() + ": " + error.message()};
  const auto file = folder / name;
  const auto part = folder / ("." + name + ".part");
  if (!writePng(picture, part)) {
    std::filesystem::remove(part, error);
    return {std::nullopt, "cannot write " + file.string()};
  }
  // Both names are in one folder, so the rename stays on one file system and replaces an older
  // picture in a single step.
  std::filesystem::rename(part, file, error);
  if (error) {
    std::filesystem::remove(part, error);
    return {std::nullopt, "cannot write " + file.string()};
  }
  return {file, ""};
}

}  // namespace

PictureSaver::PictureSaver(MainThreadQueue& mainThread, std::filesystem::path folder)
    : folder_(std::move(folder)), worker_(mainThread) {}

void PictureSaver::save(std::shared_ptr<const RgbPicture> picture, const std::string& name,
                        Done done) {
  worker_.post([this, picture = std::move(picture), name, done = std::move(done)] {
    SavedPicture saved;
    if (!picture || picture->empty())
      saved.error = "nothing was drawn to save";
    else if (!plainName(name))
      saved.error = "not a file name: " + name;
    else {
      // Looked up here because it may run a program and wait for it; the answer is kept for later
      // saves.
      if (folder_.empty())
        folder_ = userPicturesFolder() / "Lottamo";
      saved = write(*picture, folder_, name);
    }
    return BackgroundWorker::Reply([done, saved] {
      if (done)
        done(saved);
    });
  });
}

}  // namespace engine
