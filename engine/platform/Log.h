#pragma once
// The client's debug log: free-text lines with a level, to stderr and to a capped file in the
// data folder. Secrets never reach either: registered secrets, bearer tokens and token fields
// are masked first (see SecretMasker). Any thread may log. It is not the live channel's GameLog,
// which stores nothing.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/SecretMasker.h"

namespace engine {

enum class LogLevel { debug, info, warning, error };

struct LogOptions {
  std::filesystem::path file;  // empty: no file
  bool toStderr = true;
  LogLevel minLevel = LogLevel::debug;
  // The terminal gets only what a person should look at; the file keeps everything.
  LogLevel stderrLevel = LogLevel::warning;
  // When the file would grow past this, it moves to "<file>.1" (replacing the older one) and a
  // new file starts, so the log never takes more than about twice this.
  std::uintmax_t maxFileBytes = 1024 * 1024;
};

class Log {
 public:
  static constexpr const char* kFileName = "lottamo.log";

  explicit Log(LogOptions options = {});
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void addSecret(std::string_view secret);
  void write(LogLevel level, std::string_view text);
  void debug(std::string_view text) { write(LogLevel::debug, text); }
  void info(std::string_view text) { write(LogLevel::info, text); }
  void warning(std::string_view text) { write(LogLevel::warning, text); }
  void error(std::string_view text) { write(LogLevel::error, text); }

 private:
  void openFile();
  void rotateIfFull(std::size_t incoming);
  void appendToFile(const std::string& line);

  LogOptions options_;
  std::mutex mutex_;
  SecretMasker masker_;
  int fd_ = -1;
  std::uintmax_t fileBytes_ = 0;
};

}  // namespace engine
