/*
 * Keeps downloaded pictures and reaction stores as files under the data folder. A picture goes
 * from its URL to a file name, is encoded as JPEG and written; loading takes that file name and
 * gives back the raw bytes, still to be decoded by the caller. Reaction stores are only read here,
 * once at start, from file bytes to text to JSON. File errors are caught and logged or replaced by
 * an empty result, so callers test a return value.
 */
#include "client/media/PersistentData.h"

#include <algorithm>
#include <exception>

#include "client/media/ReactionStoreFile.h"
#include "client/session/ClientContext.h"
#include "engine/json/ParseJson.h"
#include "engine/media/PictureEncoder.h"

namespace lottamo {
namespace {

// With slashes, backslashes and dots among them, a resulting name holds no folder part, no ".."
// and no extension.
constexpr std::string_view kRemovedFromFileNames = "/\\:|><.*?\"-_+";

std::string join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  out += '/';
  out += name;
  return out;
}

// "data/Images/abc" gives "data/Images"; a path without a slash gives an empty string, which
// saveImage takes as no folder to create.
std::string parentOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

std::string PersistentData::urlToFileName(std::string_view url) {
  std::string name;
  name.reserve(url.size());
  // Works byte by byte, so the bytes of a non-ASCII UTF-8 character pass through unchanged.
  for (char c : url)
    if (kRemovedFromFileNames.find(c) == std::string_view::npos)
      name += c;
  return name;
}

std::optional<std::vector<std::uint8_t>> PersistentData::loadImageCliff(std::string_view path) {
  auto& ctx = context(*this);
  const auto& folder = *ctx.dataFolder;
  if (!folder.isFolder(kImageFolder)) {
    ctx.log->info("Directory does not exist");
    return std::nullopt;
  }
  const std::string file = join(kImageFolder, path);
  try {
    // An empty name would be the folder itself.
    if (path.empty() || !folder.exists(file) || folder.isFolder(file)) {
      ctx.log->info("File does not exist");
      return std::nullopt;
    }
    // The checks above do not rule out a failing read, for example when the file disappears in
    // between; that ends in the warning below and no bytes.
    return folder.readBytes(file);
  } catch (const std::exception&) {
    ctx.log->warning("Failed To Load Data from: " + file);
    return std::nullopt;
  }
}

bool PersistentData::saveJPEGImageLocally(std::string_view url, const engine::Picture& image) {
  const std::string name = urlToFileName(url);
  if (name.empty()) {
    context(*this).log->error("Error: no picture file name for '" + std::string(url) + "'");
    return false;
  }
  try {
    // saveImage catches its own write errors, so the catch here is for the encoder.
    return saveImage(join(kImageFolder, name), engine::encodeJpeg(image, kCacheJpegQuality));
  } catch (const std::exception& e) {
    context(*this).log->error(std::string("Error: ") + e.what());
    return false;
  }
}

bool PersistentData::saveImage(std::string_view path, std::span<const std::uint8_t> imageBytes) {
  auto& ctx = context(*this);
  try {
    if (const std::string parent = parentOf(path); !parent.empty())
      ctx.dataFolder->createFolder(parent);
    ctx.dataFolder->writeAll(path, imageBytes);
    return true;
  } catch (const std::exception& e) {
    ctx.log->error(std::string("Error: ") + e.what());
    return false;
  }
}

std::string PersistentData::readData(std::string_view fileName) {
  const auto& folder = *context(*this).dataFolder;
  const std::string file = join(kReactionFolder, std::string(fileName) + ".dat");
  try {
    if (!folder.isFolder(kReactionFolder) || !folder.exists(file) || folder.isFolder(file))
      return "{}";
    // Only the container format is checked here. Whether the text is a JSON object is left to
    // loadStore.
    return readReactionStoreText(folder.readBytes(file)).value_or("{}");
  } catch (const std::exception&) {
    return "{}";
  }
}

void PersistentData::Start() {
  windowZeroEmojies = loadStore("WINDOWZERO");
  windowOneEmojies = loadStore("WINDOWONE");
  windowTwoEmojies = loadStore("WINDOWTWO");
}

nlohmann::json PersistentData::loadStore(std::string_view fileName) {
  // A store is a JSON object; any other text read from a file counts as an empty store.
  auto store = engine::parseJson(readData(fileName));
  // Indexing a JSON array with a string key throws in nlohmann::json, so the window fields must
  // hold objects.
  return store.is_object() ? store : nlohmann::json::object();
}

}  // namespace lottamo
