/*
 * Turns a share request into an argument list and starts the configured command with it, or
 * returns false when none is configured.
 */
#include "engine/platform/Command.h"
#include "engine/share/ShareSheet.h"

namespace engine {

std::vector<std::string> CommandShareSheet::commandFor(const ShareRequest& request) const {
  std::vector<std::string> argv = command_;
  // Each value stays one argument, so spaces and line breaks need no quoting.
  argv.insert(argv.end(), {"--subject", request.subject, "--body", request.text, "--attach",
                           request.file.string()});
  return argv;
}

bool CommandShareSheet::share(const ShareRequest& request) {
  if (command_.empty())
    return false;
  return startCommand(commandFor(request));
}

}  // namespace engine
