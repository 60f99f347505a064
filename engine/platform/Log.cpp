/*
 * Writes each message as a stamped, masked line to stderr and to a file of limited size. A message
 * passes the level check, then under the mutex it is masked and formatted once, and that same line
 * goes to both outputs. The file side tracks its size in fileBytes_ and rotates before a line that
 * would pass the cap. The private file methods rely on the caller holding the mutex, or on running
 * in the constructor.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return "debug";
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "?";
}

std::string utcStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps only the part within the second: 1234567 ms gives 567.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

void writeFully(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t wrote = ::write(fd, data, left);
    if (wrote < 0 && errno == EINTR)
      continue;
    // A failed write is dropped silently, since the log has nowhere to report it and must not stop
    // its caller.
    if (wrote <= 0)
      return;
    data += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
}

}  // namespace

Log::Log(LogOptions options) : options_(std::move(options)) {
  if (!options_.file.empty())
    openFile();
}

Log::~Log() {
  if (fd_ >= 0)
    ::close(fd_);
}

void Log::addSecret(std::string_view secret) {
  // write reads the masker under the same mutex, so a secret can be added while other threads log.
  std::lock_guard lock(mutex_);
  masker_.addSecret(secret);
}

void Log::write(LogLevel level, std::string_view text) {
  // Needs no lock, because options_ does not change after construction.
  if (level < options_.minLevel)
    return;
  std::lock_guard lock(mutex_);
  const std::string line = utcStamp() + " " + levelName(level) + " " + masker_.mask(text) + "\n";
  if (options_.toStderr && level >= options_.stderrLevel)
    writeFully(STDERR_FILENO, line);
  if (fd_ >= 0)
    appendToFile(line);
}

void Log::openFile() {
  // O_APPEND keeps what earlier runs logged, and O_NOFOLLOW makes the open fail if the file name
  // is a symbolic link.
  fd_ = ::open(options_.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    // The log cannot log its own failure to the file; stderr is the one place left.
    std::fprintf(stderr, "lottamo: cannot open log file %s: %s\n", options_.file.c_str(),
                 std::strerror(errno));
    return;
  }
  struct stat info {};
  // Existing content counts towards the cap from the start.
  fileBytes_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
  if ((info.st_mode & 077) != 0)
    ::fchmod(fd_, 0600);
}

void Log::rotateIfFull(std::size_t incoming) {
  // An empty file accepts even a line above the cap, as rotating would not help. With a cap of
  // 4096, 4086 + 10 bytes still fits and 4090 + 10 rotates first.
  if (fileBytes_ == 0 || fileBytes_ + incoming <= options_.maxFileBytes)
    return;
  ::close(fd_);
  fd_ = -1;
  const std::string older = options_.file.string() + ".1";
  const bool moved = ::rename(options_.file.c_str(), older.c_str()) == 0;
  openFile();
  // A file that cannot move aside is emptied instead, so the cap holds either way.
  if (!moved && fd_ >= 0 && ::ftruncate(fd_, 0) == 0)
    fileBytes_ = 0;
}

void Log::appendToFile(const std::string& line) {
  rotateIfFull(line.size());
  // Reopening after a rotation can fail; from then on the file gets nothing and stderr still
  // works.
  if (fd_ < 0)
    return;
  writeFully(fd_, line);
  fileBytes_ += line.size();
}

}  // namespace engine
