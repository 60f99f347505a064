#include "engine/zip/ZipUnpacker.h"

#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/platform/FileError.h"

namespace engine {
namespace {

// Entries this small cannot hide a bomb, and their ratio says nothing (an empty marker file
// compresses to a few bytes of overhead, a flat picture a long way).
constexpr std::uint64_t kRatioFloorBytes = 64u << 10;
constexpr std::size_t kChunk = 64u << 10;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

[[noreturn]] void refuse(const std::string& name, const std::string& why) {
  throw ZipError("refused archive entry '" + name + "': " + why);
}

// A name the destination may hold: relative, plain components, under `top`.
void checkName(const std::string& name, std::string_view top) {
  if (name.empty())
    refuse(name, "empty name");
  if (name.front() == '/')
    refuse(name, "absolute name");
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '\\')
      refuse(name, "a backslash or control character in the name");
  std::string_view rest(name);
  if (rest.back() == '/')
    rest.remove_suffix(1);
  bool first = true;
  while (!rest.empty()) {
    auto slash = rest.find('/');
    auto part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..")
      refuse(name, "an empty, \".\" or \"..\" component");
    if (first && part != top)
      refuse(name, "outside \"" + std::string(top) + "/\"");
    first = false;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
}

// Only plain files and folders; a Unix link, device or pipe is refused.
void checkKind(zip_t* archive, zip_uint64_t index, const std::string& name) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
    refuse(name, "unreadable attributes");
  if (system != ZIP_OPSYS_UNIX)
    return;
  const auto mode = static_cast<mode_t>(attributes >> 16);
  if ((mode & S_IFMT) != 0 && !S_ISREG(mode) && !S_ISDIR(mode))
    refuse(name, "a link or special file");
}

struct Plan {
  zip_uint64_t index;
  std::string name;
  std::uint64_t size;
  bool folder;
};

std::vector<Plan> planOf(zip_t* archive, std::string_view top, const ZipLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0)
    throw ZipError("unreadable archive directory");
  if (static_cast<std::uint64_t>(count) > limits.maxEntries)
    throw ZipError("refused archive: " + std::to_string(count) + " entries, more than " +
                   std::to_string(limits.maxEntries));
  std::vector<Plan> plan;
  std::set<std::string> seen;
  std::uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      throw ZipError("unreadable archive entry " + std::to_string(i));
    std::string name = stat.name;
    checkName(name, top);
    checkKind(archive, i, name);
    const bool folder = name.back() == '/';
    if (folder)
      name.pop_back();
    if (!seen.insert(name).second)
      refuse(name, "a second entry of the same name");
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
      refuse(name, "no declared size");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
      refuse(name, "encrypted");
    if (!folder && stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
      refuse(name, "an unsupported compression method");
    if (stat.size > limits.maxEntryBytes)
      refuse(name, "larger than " + std::to_string(limits.maxEntryBytes) + " bytes");
    if (stat.size > kRatioFloorBytes &&
        stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > limits.maxRatio)
      refuse(name, "compressed more than " + std::to_string(limits.maxRatio) + " to 1");
    total += stat.size;
    if (total > limits.maxTotalBytes)
      throw ZipError("refused archive: more than " + std::to_string(limits.maxTotalBytes) +
                     " bytes unpacked");
    plan.push_back({i, std::move(name), stat.size, folder});
  }
  if (plan.empty())
    throw ZipError("refused archive: no \"" + std::string(top) + "/\" in it");
  return plan;
}

// The entry's bytes as inflated, never more than it declared; a shorter or corrupt stream fails.
std::vector<std::uint8_t> inflate(zip_t* archive, const Plan& entry) {
  Entry file(zip_fopen_index(archive, entry.index, 0));
  if (!file)
    refuse(entry.name, zip_strerror(archive));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(entry.size));
  std::vector<std::uint8_t> chunk(kChunk);
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
    if (got < 0)
      refuse(entry.name, zip_file_strerror(file.get()));
    if (got == 0)
      break;
    if (bytes.size() + static_cast<std::uint64_t>(got) > entry.size)
      refuse(entry.name, "inflates past its declared size");
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  if (bytes.size() != entry.size)
    refuse(entry.name, "shorter than its declared size");
  return bytes;
}

}  // namespace

ZipUnpacked unpackZip(const std::filesystem::path& archivePath, DataFolder& folder,
                      std::string_view into, std::string_view top, const ZipLimits& limits) {
  if (folder.exists(into))
    throw FileError("cannot unpack into '" + std::string(into) + "': it exists");
  int error = 0;
  Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    zip_error_t why;
    zip_error_init_with_code(&why, error);
    std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    throw ZipError("refused archive '" + archivePath.filename().string() + "': " + text);
  }
  const auto plan = planOf(archive.get(), top, limits);
  const std::string base = std::string(into) + "/";
  ZipUnpacked done;
  try {
    folder.createFolder(into);
    for (const auto& entry : plan) {
      const std::string target = base + entry.name;
      if (entry.folder) {
        folder.createFolder(target);
        continue;
      }
      if (auto slash = target.rfind('/'); slash != std::string::npos)
        folder.createFolder(target.substr(0, slash));
      const auto bytes = inflate(archive.get(), entry);
      folder.writeAll(target, bytes);
      ++done.files;
      done.bytes += bytes.size();
    }
  } catch (...) {
    folder.remove(into);
    throw;
  }
  return done;
}

}  // namespace engine
