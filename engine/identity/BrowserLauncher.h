#pragma once
// Opens a web address in the person's browser. CommandBrowserLauncher runs a command with the
// address as its last argument ("xdg-open URL" on the desktop; tests name a scripted browser).
#include <string>
#include <vector>

namespace engine {

class BrowserLauncher {
 public:
  virtual ~BrowserLauncher() = default;
  // Main thread. True when the browser was started; it runs on its own from then on.
  virtual bool open(const std::string& url) = 0;
};

// Runs `command` (argv[0] looked up on PATH) with the address appended as one more argument,
// never through a shell, so nothing in the address can change what runs. The child gets no
// stdin, its stdout goes to /dev/null (the app's own stdout may carry machine-read lines), its
// stderr is the app's, and no other descriptor of the app. Only http and https addresses are
// opened.
class CommandBrowserLauncher : public BrowserLauncher {
 public:
  explicit CommandBrowserLauncher(std::vector<std::string> command);
  bool open(const std::string& url) override;

  // A settings text such as "xdg-open" or "node /path/browser.js plan.json", split at blanks.
  static std::vector<std::string> splitCommand(const std::string& text);

 private:
  std::vector<std::string> command_;
};

}  // namespace engine
