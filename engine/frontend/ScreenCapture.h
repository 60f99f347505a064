#pragma once
// Reading the drawn frame back as an RGB picture of the screen's size (for sharing a win, or a
// screenshot on the command line). A front end that draws registers one in the World's
// services; where none is registered, nothing is drawn and there is nothing to capture.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel

  bool empty() const { return width <= 0 || height <= 0; }
};

class ScreenCapture {
 public:
  using Done = std::function<void(std::shared_ptr<const RgbPicture>)>;
  virtual ~ScreenCapture() = default;
  // Calls `done` on the main thread once the current frame has been drawn, with that frame.
  virtual void captureFrame(Done done) = 0;
};

// Writes a picture as PNG; false when the file cannot be written.
bool writePng(const RgbPicture& picture, const std::filesystem::path& file);

}  // namespace engine
