#pragma once
// The tutorial, on "MainCanvas". Its address comes over the live channel ("TutorialURL") and is
// kept for the client as WebView.Url (ClientContext::webViewUrl); a page already open keeps the
// address it opened with. On the desktop the in-app web view is the person's own browser:
//   - an https address opens there, its blanks written as "%20";
//   - the name of a clip of the app's assets (".webm") plays in the tutorial panel;
//   - the name of a page of the app's assets (".html") is copied, with its picture (".jpg") and
//     script (".js") beside it, into the data folder, and the copy opens.
// Nothing else opens: not a plain http or any other kind of address, and not an asset name that
// reaches outside the assets folder. Before any address has come, the tutorial opens nothing.
#include <optional>
#include <string>

#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class SocketHandler;
class VideoTutorial;

class WebView : public engine::Component {
 public:
  // Where asset pages are copied in the data folder.
  static constexpr const char* kCopies = "WebView";

  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};
  engine::Required<VideoTutorial> videoTutorial{this, "videoTutorial"};

  WebView();

  void Start() override;
  // "TutorialURL": {"data": address}.
  void tutorialURL(const JsonView& payload);
  // The side menu's TUTORIAL.
  void invokeWebViewMethod();
  void hideIt();

 private:
  void openAssetPage(const std::string& name);
  void playAssetClip(const std::string& name);
  // The file of an asset name, when it is one inside the assets folder.
  std::optional<std::filesystem::path> assetFile(const std::string& name) const;
};

}  // namespace lottamo
