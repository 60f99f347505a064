/*
 * Reads, lists and measures what lies under one root folder. The constructor resolves the root to
 * its canonical path and throws if it is missing or not a folder. Every name given later goes
 * through pathOf, which has confinedPath turn it into a path before the file system is asked, so a
 * new method should take its path from there too.
 */
#include "engine/platform/ConfinedFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/ConfinedPath.h"
#include "engine/platform/FileError.h"

namespace engine {
namespace {

// Takes the error number as an argument because errno may change before the message is built.
[[noreturn]] void fail(std::string_view what, std::string_view name, int error) {
  throw FileError(std::string(what) + " '" + std::string(name) + "': " + std::strerror(error));
}

std::filesystem::path canonicalFolder(const std::filesystem::path& root) {
  std::error_code error;
  auto canonical = std::filesystem::canonical(root, error);
  if (error) {
    throw FileError("folder '" + root.string() + "' is not usable: " + error.message());
  }
  if (!std::filesystem::is_directory(canonical)) {
    throw FileError("'" + root.string() + "' is not a folder");
  }
  return canonical;
}

// Bytes is std::string or a vector of bytes; both take the same insert. It reads until end of file
// without asking for the size first, so an empty file gives an empty result.
template <typename Bytes>
Bytes readFile(const std::filesystem::path& path, std::string_view name) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    fail("cannot open", name, errno);
  Bytes content;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0)
      break;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      // Saved before close, which may set errno itself.
      const int error = errno;
      ::close(fd);
      fail("cannot read", name, error);
    }
    content.insert(content.end(), buffer, buffer + got);
  }
  ::close(fd);
  return content;
}

}  // namespace

ConfinedFolder::ConfinedFolder(const std::filesystem::path& root) : root_(canonicalFolder(root)) {}

std::filesystem::path ConfinedFolder::pathOf(std::string_view name) const {
  return confinedPath(root_, name);
}

bool ConfinedFolder::exists(std::string_view name) const {
  std::error_code error;
  // symlink_status looks at the entry itself and does not follow a link at the end of the path.
  return std::filesystem::exists(std::filesystem::symlink_status(pathOf(name), error));
}

bool ConfinedFolder::isFolder(std::string_view name) const {
  std::error_code error;
  return std::filesystem::is_directory(pathOf(name), error);
}

std::string ConfinedFolder::readText(std::string_view name) const {
  return readFile<std::string>(pathOf(name), name);
}

std::vector<std::uint8_t> ConfinedFolder::readBytes(std::string_view name) const {
  return readFile<std::vector<std::uint8_t>>(pathOf(name), name);
}

std::vector<std::string> ConfinedFolder::list(std::string_view folder) const {
  std::error_code error;
  std::filesystem::directory_iterator it(pathOf(folder), error);
  if (error)
    throw FileError("cannot list '" + std::string(folder) + "': " + error.message());
  std::vector<std::string> names;
  for (const auto& entry : it)
    names.push_back(entry.path().filename().string());
  // The directory iterator promises no order, so sorting gives callers the same list each time.
  std::sort(names.begin(), names.end());
  return names;
}

// A regular file gives its own length, a folder the sum of the regular files at any depth below
// it, and anything else, such as a link, 0. A folder with files of 100 and 50 bytes and a link to
// one of them gives 150.
std::uintmax_t ConfinedFolder::sizeOf(std::string_view name) const {
  const auto path = pathOf(name);
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status)) {
    throw FileError("cannot size '" + std::string(name) + "': no such file or folder");
  }
  if (std::filesystem::is_regular_file(status))
    return std::filesystem::file_size(path);
  if (!std::filesystem::is_directory(status))
    return 0;
  std::uintmax_t total = 0;
  std::filesystem::recursive_directory_iterator it(path, error);
  if (error)
    throw FileError("cannot size '" + std::string(name) + "': " + error.message());
  for (const auto& entry : it) {
    // is_regular_file follows links, so without the second test a link to a file would add its
    // target's size.
    if (entry.is_regular_file(error) && !entry.is_symlink(error))
      total += entry.file_size(error);
  }
  return total;
}

}  // namespace engine
