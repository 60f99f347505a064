#pragma once
// The installed theme package of this client: on the object "Theme", made with the first scene
// and kept for the whole run. It installs a package the server names, loads its pictures into
// the sprite table by key and says when a new one is ready; ThemeManager puts the sprites on
// the scene.
//
// Installing never touches the theme in use until the new one is whole: the download is written
// to "ThemeFile.zip" in one step, unpacked with every entry checked into a fresh staging folder,
// and only a package that holds "ThemeData/theme.lottamo" replaces "ThemeData", by rename. A cut
// run leaves either the old theme or the new one (a pending archive is installed at the next
// start), a bad package leaves the old theme as it was, and no file of the old theme mixes into
// the new one. The id is stored in "DefaultThemeID" only once its package is installed.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

namespace lottamo {

class Theme : public engine::Component {
 public:
  static constexpr std::string_view kDefaultId = "themeid.default";
  static constexpr std::string_view kFolder = "ThemeData";
  static constexpr std::string_view kArchive = "ThemeFile.zip";
  static constexpr std::string_view kStaging = "ThemeStaging";
  static constexpr std::string_view kRetired = "ThemeRetired";
  static constexpr std::string_view kMarker = "ThemeData/theme.lottamo";
  static constexpr std::string_view kMusic = "ThemeData/GameBg.wav";
  static constexpr double kFirstRetrySeconds = 2;
  static constexpr double kLastRetrySeconds = 120;

  // The package's pictures, in the order they are loaded: file in "ThemeData/" and sprite key.
  struct PackageFile {
    std::string_view file;
    std::string_view key;
  };
  static const std::vector<PackageFile>& packageFiles();

  Theme();

  // The splash screen's background and title, while it is there.
  engine::Optional<engine::Image> SplashBG{this, "SplashBG"};
  engine::Optional<engine::Image> SpalshTitle{this, "SpalshTitle"};
  void showOnSplash(engine::Image& background, engine::Image& title);

  // Sprite table by key; a key whose file is missing holds none.
  std::map<std::string, engine::Sprite, std::less<>> BingoThemeData;
  bool isThemeReady = false;    // every key holds a sprite
  bool isThemeUnziped = false;  // a package was installed in this run
  // Told on the main thread when a new package is installed and loaded, or the theme removed.
  std::function<void()> onChanged;

  // Installs a download the last run left, then loads the installed package.
  void startUp();

  // The "Theme" event: installs the named package unless it is the one installed, or removes
  // the theme for "themeid.default". Ids the data folder refuses as names are ignored.
  void InvokeGameThemeManager(const std::string& themeID, const std::string& themeURL);
  engine::Task<> Download(std::string url, std::string themeID);
  // Installs "ThemeFile.zip" as above; true when it became the theme in use.
  bool UnzipTheme();
  void LoadAssetsForGame();
  std::optional<engine::Sprite> LoadSprite(std::string_view name) const;

  bool installed() const;
  // The id of the package in "ThemeData": the name of its marker file besides "theme.lottamo".
  std::string installedId() const;
  const std::string& lastError() const { return lastError_; }
  int downloadAttempts() const { return attempts_; }

 private:
  bool validId(const std::string& id) const;
  void recoverInterruptedSwitch();
  void putOnSplash();
  void removeTheme();

  std::weak_ptr<void> splashAlive_;
  std::uint64_t download_ = 0;
  std::string downloading_;
  int attempts_ = 0;
  std::string lastError_;
};

// The run's Theme: the one made with the first scene, or a new one kept for the run.
Theme& themeOf(engine::World& world);

}  // namespace lottamo
