/*
 * Turns an address into the last argument of a configured command line and starts that command.
 * open() takes web and mail addresses by prefix, while openLocalFile() takes a path and builds the
 * address itself through fileUrl(). Both work on a copy of the stored command, so one launcher can
 * open many addresses.
 */
#include "engine/identity/BrowserLauncher.h"

#include <cstdio>
#include <system_error>

#include "engine/platform/Command.h"

namespace engine {

std::string BrowserLauncher::fileUrl(const std::filesystem::path& page) {
  std::string url = "file://";
  // Bytes have to be unsigned here: a negative char such as 0xC3 would widen to FFFFFFC3 under
  // %02X. A blank (0x20) becomes %20, three characters plus the terminator, which fills hex
  // exactly.
  for (unsigned char c : page.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '_' || c == '~' || c == '-';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      url += hex;
    }
  }
  return url;
}

CommandBrowserLauncher::CommandBrowserLauncher(std::vector<std::string> command)
    : command_(std::move(command)) {}

std::vector<std::string> CommandBrowserLauncher::splitCommand(const std::string& text) {
  return engine::splitCommand(text);
}

bool CommandBrowserLauncher::open(const std::string& url) {
  const bool opens =
      url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (command_.empty() || !opens)
    return false;
  std::vector<std::string> args = command_;
  args.push_back(url);
  return startCommand(args);
}

bool CommandBrowserLauncher::openLocalFile(const std::filesystem::path& page) {
  std::error_code error;
  // The error_code overload makes a path that cannot be examined count as no file, where the other
  // overload would throw.
  if (command_.empty() || !page.is_absolute() || !std::filesystem::is_regular_file(page, error))
    return false;
  std::vector<std::string> args = command_;
  args.push_back(fileUrl(page));
  return startCommand(args);
}

}  // namespace engine
