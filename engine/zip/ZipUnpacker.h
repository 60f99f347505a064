#pragma once
// Unpacks a zip archive that came from outside into one folder of the data folder, trusting
// nothing it says. Every entry is checked before anything is written: its name must be relative,
// free of "..", backslashes and control characters, and lie under the one top folder the caller
// names; links, encrypted entries and unknown compression are refused; the entry count, each
// entry's size, the total and the compression ratio are capped, and the bytes actually inflated
// are counted against the caps rather than the sizes the archive declares. Any fault refuses the
// whole archive, and whatever was written into the destination is removed again, so the caller
// can unpack into a fresh folder and switch to it only on success. It is not a general archive
// API: no writing, no streaming to a caller.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/DataFolder.h"

namespace engine {

// A refused archive; what() names the entry and the rule it broke.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipLimits {
  std::size_t maxEntries = 256;
  std::uint64_t maxEntryBytes = 16u << 20;
  std::uint64_t maxTotalBytes = 64u << 20;
  // Inflated bytes per compressed byte, for entries big enough for the ratio to mean something.
  std::uint64_t maxRatio = 100;
};

struct ZipUnpacked {
  std::size_t files = 0;
  std::uint64_t bytes = 0;
};

// Unpacks `archive` (a path anywhere) into `into`, a folder name of `folder` that must not exist
// yet. Every entry must lie under `top` (a folder name such as "ThemeData"), which the archive
// must hold. On success `into` holds the tree; on a ZipError or FileError it does not exist.
ZipUnpacked unpackZip(const std::filesystem::path& archive, DataFolder& folder,
                      std::string_view into, std::string_view top, const ZipLimits& limits = {});

}  // namespace engine
