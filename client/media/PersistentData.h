#pragma once
// The client's files in the private data folder: the picture cache ("data/Images", one JPEG per
// URL) and the reaction stores ("EmojiChatData/*.dat"), which it loads once when it starts. Lives
// on the "socket" object. It does not decide what is cached; GlobalImageHandler does.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace lottamo {

class PersistentData : public engine::Component {
 public:
  static constexpr std::string_view kImageFolder = "data/Images";
  static constexpr std::string_view kReactionFolder = "EmojiChatData";
  static constexpr int kCacheJpegQuality = 25;

  // The picture file name of a URL: the URL without / \ : | > < . * ? " - _ +
  static std::string urlToFileName(std::string_view url);

  // The bytes of a file in the picture folder, or none (logged) when it cannot be read.
  std::optional<std::vector<std::uint8_t>> loadImageCliff(std::string_view path);
  // Re-encodes the picture at the cache's quality into the picture file of `url`.
  bool saveJPEGImageLocally(std::string_view url, const engine::Picture& image);
  // Writes bytes to a path in the data folder, creating its folder. Logs and returns false on
  // failure.
  bool saveImage(std::string_view path, std::span<const std::uint8_t> imageBytes);
  // The text of reaction-store file `fileName`, or "{}" when it is missing or damaged.
  std::string readData(std::string_view fileName);

  // The reaction stores of windows 0, 1 and 2, loaded when this component starts.
  nlohmann::json windowZeroEmojies = nlohmann::json::object();
  nlohmann::json windowOneEmojies = nlohmann::json::object();
  nlohmann::json windowTwoEmojies = nlohmann::json::object();

  void Start() override;

 private:
  nlohmann::json loadStore(std::string_view fileName);
};

}  // namespace lottamo
