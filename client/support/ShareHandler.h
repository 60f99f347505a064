#pragma once
// Sharing a moment as a picture, on "MainCanvas": a triple win (with a preview first), a game win
// and a place on a toppers board. The controls that should not be in the picture are hidden, the
// frame is captured once it has been drawn without them, and they come back at once. The picture
// is saved as PNG in the person's pictures folder (in its "Lottamo" folder; sharing again
// replaces it) and handed with its subject and text to the desktop's mail tool (`share_command`).
// A toast says where the picture is, or that it could not be taken or saved. Where nothing is
// drawn (no front end), there is no picture, and the toast says so.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/records/BuildSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/frontend/ScreenCapture.h"
#include "engine/share/PictureSaver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ShareHandler : public engine::Component {
 public:
  static constexpr const char* kSubject = "Lottamo";
  static constexpr const char* kTripleFile = "shared triple.png";
  static constexpr const char* kWinningFile = "shared winning.png";
  static constexpr const char* kMostWinnerFile = "shared mostWinner.png";

  // The triple-win capture, kept from the preview until it is shared.
  std::shared_ptr<const engine::RgbPicture> screenShotImage;
  // The last picture saved.
  std::filesystem::path filePath;
  // The triple-win challenge: the player's picture three times.
  engine::Required<engine::GameObject> tripleWinPanel{this, "tripleWinPanel"};
  engine::Required<engine::GameObject> previewWindow{this, "previewWindow"};
  engine::Required<engine::Image> previewImage{this, "previewImage"};
  // Drawn into the triple-win picture only.
  engine::Required<engine::GameObject> waterMark{this, "waterMark"};
  // Hidden while their screen is captured.
  std::vector<engine::GameObject*> tripleButtons;
  std::vector<engine::GameObject*> winningPageBtns;
  std::vector<engine::GameObject*> MostWinnerScreenObjects;
  engine::Required<engine::GameObject> shareToast{this, "shareToast"};
  engine::Required<engine::Text> shareToastText{this, "shareToastText"};

  ShareHandler();

  void showTripleWin();
  void closeTripleWin();
  void takeScreenshotAndPreview();
  void shareApiCall();
  void closePreview();
  void shareWinningScreen();
  void onclickMostWinner_sharebtn();

  static std::string tripleText(const BuildSettings& settings);
  static std::string winningText(const BuildSettings& settings);
  static std::string topperText(const BuildSettings& settings);
  bool busy() const { return busy_; }

 private:
  using Frame = std::shared_ptr<const engine::RgbPicture>;
  engine::Task<> preview();
  engine::Task<> shareScreen(std::vector<engine::GameObject*> controls, std::string file,
                             std::string text, std::string moment);
  // The next frame as drawn; empty where nothing draws.
  engine::Awaitable<Frame> capture();
  engine::Awaitable<engine::SavedPicture> save(Frame frame, const std::string& file);
  // Hides the active ones of `controls`; returns them, to be shown again.
  static std::vector<engine::GameObject*> hide(const std::vector<engine::GameObject*>& controls);
  static void show(const std::vector<engine::GameObject*>& controls);
  // Hands a saved picture on and tells the player where it is.
  void handOn(const std::filesystem::path& file, const std::string& text,
              const std::string& moment);
  void told(const std::string& message);
  bool busy_ = false;
};

}  // namespace lottamo
