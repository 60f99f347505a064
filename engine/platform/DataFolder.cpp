/*
 * Carries out the writing side of the private folder with POSIX calls and reports failures as
 * FileError. Construction creates the folder, refuses a link in its place and sets its mode before
 * the ConfinedFolder base is built. After that each operation first turns its names into confined
 * paths with pathOf, and only then touches the disk. File content goes through a temp file and a
 * rename, and changes of name are followed by a sync of the containing folder.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/platform/FileError.h"

namespace engine {
namespace {

constexpr mode_t kFolderMode = 0700;

// The error number is a parameter, not read from errno here, so that a caller can save it before
// cleanup calls overwrite errno.
[[noreturn]] void fail(std::string_view what, const std::string& name, int error) {
  throw FileError(std::string(what) + " '" + name + "': " + std::strerror(error));
}

// Creates each missing folder of the path 0700; existing parents keep their mode.
void makeFolders(const std::filesystem::path& path) {
  // The path grows one component at a time: for "/home/data" it tries "/", "/home" and
  // "/home/data". EEXIST is the normal answer for the leading parts.
  std::filesystem::path partial;
  for (const auto& part : path) {
    partial /= part;
    if (::mkdir(partial.c_str(), kFolderMode) == 0 || errno == EEXIST)
      continue;
    fail("cannot create folder", partial.string(), errno);
  }
  // EEXIST also comes back when a regular file or a dangling link has the name, so the end result
  // is checked. stat follows links, so a link to a folder passes here.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    fail("cannot inspect folder", path.string(), errno);
  if (!S_ISDIR(info.st_mode))
    fail("cannot use as folder", path.string(), ENOTDIR);
}

// The folder itself must be a real folder: through a symbolic link its mode would be set on
// whatever the link names, and the private data would live there. The mode is set through the
// opened folder, so a link swapped in after the check changes nothing.
const std::filesystem::path& preparePrivateFolder(const std::filesystem::path& root) {
  // This comes first because the lstat and open below need something to exist at the path.
  makeFolders(std::filesystem::absolute(root));
  // "data/" would name the link's target rather than the link.
  const auto self = root.has_filename() ? root : root.parent_path();
  struct stat link {};
  if (::lstat(self.c_str(), &link) != 0)
    fail("cannot inspect folder", root.string(), errno);
  if (S_ISLNK(link.st_mode))
    throw FileError("refused data folder '" + root.string() + "': it is a symbolic link");
  const int fd = ::open(self.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    fail("cannot open folder", root.string(), errno);
  // Errors are kept in a variable instead of thrown at once, so the descriptor is closed on every
  // path. The mask 07777 includes the set-id and sticky bits, so a folder with mode 01700 is also
  // reset to 0700.
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if ((info.st_mode & 07777) != kFolderMode && ::fchmod(fd, kFolderMode) != 0)
    error = errno;
  ::close(fd);
  if (error)
    fail("cannot make private", root.string(), error);
  return root;
}

// write may take only part of the data: if 4 of 10 bytes are taken, the pointer moves by 4 and 6
// remain for the next round. A signal interruption is retried.
void writeFully(int fd, const char* data, std::size_t size, const std::string& name) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0) {
      if (errno == EINTR)
        continue;
      fail("cannot write", name, errno);
    }
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
}

// Makes the renamed directory entry itself durable. This is best effort: the new name is already
// in place, so a failure is not reported.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

// Writes to a fresh temp file beside the target, syncs it, then renames it over the target.
void replaceFile(const std::filesystem::path& target, const char* data, std::size_t size,
                 const std::string& name) {
  // The temp file sits in the target's folder because rename cannot cross file systems. For
  // "a.txt" the template is ".a.txt.XXXXXX"; mkostemp fills in the X's and creates the file with
  // mode 0600.
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0)
    fail("cannot write", name, errno);
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  try {
    writeFully(fd, data, size, name);
    if (::fsync(fd) != 0)
      fail("cannot write", name, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  // close can still report a write error, so it is checked before the old file is replaced. It
  // stands outside the try block so that the descriptor is not closed twice.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    fail("cannot write", name, error);
  }
  // Fails for example when the target is a folder; the temp file is then removed and the target
  // stays as it was.
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    fail("cannot write", name, error);
  }
  syncFolder(target.parent_path());
}

}  // namespace

// The preparation runs inside the base initializer because ConfinedFolder throws for a folder that
// does not exist yet.
DataFolder::DataFolder(const std::filesystem::path& root)
    : ConfinedFolder(preparePrivateFolder(root)) {}

void DataFolder::writeAll(std::string_view name, std::string_view data) {
  const auto target = pathOf(name);
  // Both "" and "." resolve to the root and are caught here.
  if (target == root())
    throw FileError("cannot write the data folder itself as a file");
  replaceFile(target, data.data(), data.size(), std::string(name));
}

void DataFolder::writeAll(std::string_view name, std::span<const std::uint8_t> data) {
  writeAll(name, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool DataFolder::remove(std::string_view name) {
  const auto target = pathOf(name);
  if (target == root())
    throw FileError("refused to remove the data folder itself");
  std::error_code error;
  // remove_all returns the number of entries deleted, so a folder holding two files gives 3. A
  // missing target gives 0 without an error, which becomes false.
  const auto removed = std::filesystem::remove_all(target, error);
  if (error)
    throw FileError("cannot remove '" + std::string(name) + "': " + error.message());
  return removed > 0;
}

void DataFolder::createFolder(std::string_view name) {
  const auto target = pathOf(name);
  makeFolders(target);
}

void DataFolder::rename(std::string_view from, std::string_view to) {
  const auto source = pathOf(from);
  const auto target = pathOf(to);
  if (source == root() || target == root())
    throw FileError("refused to rename the data folder itself");
  // fail puts quotes around the whole name, so the inner quotes complete the message to: cannot
  // rename 'a' to 'b'.
  if (::rename(source.c_str(), target.c_str()) != 0)
    fail("cannot rename", std::string(from) + "' to '" + std::string(to), errno);
  syncFolder(target.parent_path());
}

}  // namespace engine
