#pragma once
// Handing a picture with a subject and a text to the person's own programs, in place of a
// phone's share sheet. On the desktop the picture is already saved where pictures live (see
// PicturesFolder.h); CommandShareSheet opens a new mail with it attached through the desktop's
// mail tool (`xdg-email --subject S --body T --attach FILE`, the `share_command` build setting).
// RecordingShareSheet is the fake of unit tests.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ShareRequest {
  std::filesystem::path file;
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Main thread. True when the desktop's program was started; what the person does there is not
  // observed.
  virtual bool share(const ShareRequest& request) = 0;
};

class CommandShareSheet : public ShareSheet {
 public:
  explicit CommandShareSheet(std::vector<std::string> command) : command_(std::move(command)) {}
  bool share(const ShareRequest& request) override;
  // The command line a request runs.
  std::vector<std::string> commandFor(const ShareRequest& request) const;

 private:
  std::vector<std::string> command_;
};

class RecordingShareSheet : public ShareSheet {
 public:
  bool share(const ShareRequest& request) override {
    shared.push_back(request);
    return opens;
  }
  std::vector<ShareRequest> shared;
  bool opens = true;
};

}  // namespace engine
