#include "engine/identity/BrowserLauncher.h"

#include "engine/platform/Command.h"

namespace engine {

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

}  // namespace engine
