#pragma once
// Opens a web page (or a mail to someone) in the person's own programs: the sign-in pages, the
// terms, privacy, store and tutorial pages, the contact address. CommandBrowserLauncher runs a
// command with the address as its last argument ("xdg-open URL" on the desktop, from the
// `browser_command` build setting; tests name a scripted browser).
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class BrowserLauncher {
 public:
  virtual ~BrowserLauncher() = default;
  // Main thread. True when the browser was started; it runs on its own from then on.
  virtual bool open(const std::string& url) = 0;
  // Main thread. A page the app saved on this computer (an absolute path to a file that exists),
  // opened as its file:// address. Kept apart from open() so that no address from outside can
  // name a local file. A launcher that cannot open files says false.
  virtual bool openLocalFile(const std::filesystem::path& /*page*/) { return false; }

  // The file:// address of an absolute path, every byte outside [A-Za-z0-9/._~-] encoded.
  static std::string fileUrl(const std::filesystem::path& page);
};

// Runs `command` (argv[0] looked up on PATH) with the address appended as one more argument,
// never through a shell, so nothing in the address can change what runs (engine/platform/
// Command.h; the app's own stdout, which may carry machine-read lines, stays the app's). Only
// http, https and mailto addresses are opened.
class CommandBrowserLauncher : public BrowserLauncher {
 public:
  explicit CommandBrowserLauncher(std::vector<std::string> command);
  bool open(const std::string& url) override;
  bool openLocalFile(const std::filesystem::path& page) override;

  // A settings text such as "xdg-open" or "node /path/browser.js plan.json", split at blanks.
  static std::vector<std::string> splitCommand(const std::string& text);

 private:
  std::vector<std::string> command_;
};

}  // namespace engine
