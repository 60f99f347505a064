/*
 * Downloads, installs and loads a package of pictures kept in the data folder, and holds the
 * resulting sprites in BingoThemeData. themeOf finds or creates the Theme and, for a new one, runs
 * startUp, which repairs the folders, installs a waiting archive and loads the pictures.
 * InvokeGameThemeManager then removes the theme, records an id already on disk or starts Download.
 * Download retries until the archive is written, then unpacks it, stores the id, loads the sprites
 * and calls onChanged. What counts as installed is decided by the files on disk, not by the stored
 * id.
 */
#include "client/media/Theme.h"

#include <algorithm>

#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureError.h"
#include "engine/net/HttpAwait.h"
#include "engine/platform/FileError.h"
#include "engine/zip/ZipUnpacker.h"

namespace lottamo {

namespace {

std::string inFolder(std::string_view file) {
  return std::string(Theme::kFolder) + "/" + std::string(file);
}

}  // namespace

// The order matters: LoadAssetsForGame refreshes the splash as soon as "splashTitle" has been
// handled, so "splashBg" must come before it and both belong at the front.
const std::vector<Theme::PackageFile>& Theme::packageFiles() {
  static const std::vector<PackageFile> files = {
      {"splashBg.png", "splashBg"},
      {"splashTitle.png", "splashTitle"},
      {"MainBg.jpg", "mainBg"},
      {"G_ bingoball_window.png", "G_Balls_Bg"},
      {"G__previous_calls_window.png", "G__previous_calls_BG"},
      {"G_playr_count_btn.png", "G_playr_count_btn"},
      {"G_ticket_window.png", "G_ticket_window"},
      {"G_HomeBtn.png", "G_HomeBtn"},
      {"G_chat_btn.png", "G_chat_btn"},
      {"ClassicGame_window.png", "ClassicGame_window"},
      {"realGameBg.png", "realGameBg"},
      {"RecentWinnersBorder.png", "RecentWinnersBorder"},
      {"GameTileInactive.png", "GameTileInactive"},
      {"RealWinnerBoarder.png", "RealWinnerBoarder"},
      {"clock.png", "clock"},
      {"trophy.png", "trophy"},
      {"GameLobbyTopBar.png", "GameLobbyTopBar"},
      {"CalssicGameWinnersTitleBg.png", "CalssicGameWinnersTitleBg"},
      {"realPrizeWinnersTitleBg.png", "realPrizeWinnersTitleBg"},
      {"TopperBorder.png", "TopperBorder"},
      {"CommenWindow.png", "CommenWindow"},
      {"ticketPurchaseTopBanner.png", "ticketPurchaseTopBanner"},
      {"TicketPurchasedSeal.png", "TicketPurchasedSeal"},
      {"CommenBtn.png", "CommenBtn"},
      {"MenuButtons.png", "MenuButtons"},
      {"ClaimBand.png", "ClaimBand"},
      {"GtitleBg.png", "GtitleBg"},
      {"Gtitle.png", "Gtitle"},
      {"ScratchCard.png", "ScratchCard"},
  };
  return files;
}

Theme::Theme() = default;

void Theme::showOnSplash(engine::Image& background, engine::Image& title) {
  SplashBG = &background;
  SpalshTitle = &title;
  // The background's lifetime stands for both splash images.
  splashAlive_ = background.lifetime();
  putOnSplash();
}

void Theme::putOnSplash() {
  // Expired both before showOnSplash has run and after the background is gone, so sprites can be
  // loaded with no splash on screen.
  if (splashAlive_.expired())
    return;
  for (auto [image, key] :
       {std::pair{SplashBG.get(), "splashBg"}, {SpalshTitle.get(), "splashTitle"}})
    if (auto it = BingoThemeData.find(key); image && it != BingoThemeData.end())
      it->second.applyTo(*image);
}

void Theme::startUp() {
  // Recovery must come first: UnzipTheme deletes the retired folder, which may hold the only copy
  // of the old theme.
  recoverInterruptedSwitch();
  auto& ctx = context(*this);
  // A download the last run did not get to install.
  if (ctx.dataFolder->exists(kArchive) && UnzipTheme()) {
    // The id requested by the last run was not stored, so it is taken from the marker file inside
    // the package.
    Prefs::setDefaultThemeID(*ctx.store, installedId());
    ctx.store->flush();
    isThemeUnziped = true;
  }
  LoadAssetsForGame();
}

// A run cut between the two renames of a switch leaves the old theme retired and none in use.
void Theme::recoverInterruptedSwitch() {
  auto& folder = *context(*this).dataFolder;
  try {
    // With "ThemeData" present the retired copy is just a leftover. Otherwise it must be moved
    // back before the removal below deletes it.
    if (!folder.exists(kFolder) &&
        folder.exists(std::string(kRetired) + "/" + std::string(kFolder)))
      folder.rename(std::string(kRetired) + "/" + std::string(kFolder), kFolder);
    folder.remove(kRetired);
    folder.remove(kStaging);
  } catch (const engine::FileError& e) {
    context(*this).log->error(std::string("theme: ") + e.what());
  }
}

bool Theme::installed() const {
  return context(*this).dataFolder->exists(kMarker);
}

std::string Theme::installedId() const {
  auto& folder = *context(*this).dataFolder;
  if (!folder.isFolder(kFolder))
    return {};
  for (const auto& name : folder.list(kFolder)) {
    // Searching at position 0 only makes this a prefix test: "themeid.gold" matches,
    // "theme.lottamo" does not.
    if (name.rfind("themeid.", 0) == 0 && !folder.isFolder(inFolder(name)))
      return name;
  }
  return {};
}

bool Theme::validId(const std::string& id) const {
  if (id.empty() || id.find('/') != std::string::npos)
    return false;
  try {
    // Called only for its exception; the path itself is not used.
    context(*this).dataFolder->pathOf(inFolder(id));
    return true;
  } catch (const engine::FileError&) {
    return false;
  }
}

void Theme::InvokeGameThemeManager(const std::string& themeID, const std::string& themeURL) {
  auto& ctx = context(*this);
  if (!validId(themeID)) {
    ctx.log->warning("theme: refused the theme id \"" + themeID + "\"");
    return;
  }
  // The running download is stopped before the removal, or it could finish later and install its
  // theme over the default.
  if (themeID == kDefaultId) {
    if (download_)
      StopCoroutine(std::exchange(download_, 0));
    downloading_.clear();
    removeTheme();
    return;
  }
  // The package carries a file named after its id, so finding it means only the preference needs
  // updating.
  if (installed() && ctx.dataFolder->exists(inFolder(themeID))) {
    Prefs::setDefaultThemeID(*ctx.store, themeID);
    ctx.store->flush();
    return;
  }
  // A repeated event for the same id must not restart the download and its growing wait.
  if (downloading_ == themeID)
    return;
  if (download_)
    StopCoroutine(download_);
  downloading_ = themeID;
  attempts_ = 0;
  download_ = StartCoroutine(Download(themeURL, themeID));
}

engine::Task<> Theme::Download(std::string url, std::string themeID) {
  auto& ctx = context(*this);
  double wait = kFirstRetrySeconds;
  for (;;) {
    ++attempts_;
    auto response = co_await engine::awaitResponse(*ctx.http, engine::HttpRequest::get(url));
    // A failed write of the archive takes the same retry path as a failed response; only a
    // completed write leaves the loop.
    if (!response.transportError && response.status == 200)
      try {
        ctx.dataFolder->writeAll(kArchive, response.bytes());
        break;
      } catch (const engine::FileError& e) {
        ctx.log->error(std::string("theme: ") + e.what());
      }
    ctx.log->warning("ERROR TO DOWNLOAD! theme " + themeID + ", again in " +
                     std::to_string(static_cast<int>(wait)) + " s");
    co_await engine::WaitForSeconds{wait};
    // The waits run 2, 4, 8, 16, 32, 64 and then 120 seconds, where doubling to 128 meets the cap.
    wait = std::min(wait * 2, kLastRetrySeconds);
  }
  // Cleared before unpacking, so a refused package can be requested again under the same id.
  downloading_.clear();
  download_ = 0;
  if (!UnzipTheme())
    co_return;
  Prefs::setDefaultThemeID(*ctx.store, themeID);
  ctx.store->flush();
  LoadAssetsForGame();
  isThemeUnziped = true;
  ctx.log->info("theme " + themeID + " installed");
  if (onChanged)
    onChanged();
}

bool Theme::UnzipTheme() {
  auto& ctx = context(*this);
  auto& folder = *ctx.dataFolder;
  const std::string staged = std::string(kStaging) + "/" + std::string(kFolder);
  const std::string retired = std::string(kRetired) + "/" + std::string(kFolder);
  try {
    folder.remove(kStaging);
    engine::unpackZip(folder.pathOf(kArchive), folder, kStaging, kFolder);
    if (!folder.exists(std::string(kStaging) + "/" + std::string(kMarker)))
      throw engine::ZipError("the package holds no \"theme.lottamo\"");
    folder.remove(kRetired);
    if (folder.exists(kFolder)) {
      folder.createFolder(kRetired);
      // Between this rename and the next there is no "ThemeData"; the retired copy is what
      // recoverInterruptedSwitch restores after a cut.
      folder.rename(kFolder, retired);
    }
    folder.rename(staged, kFolder);
    folder.remove(kRetired);
    folder.remove(kStaging);
    // The archive goes last, so a run cut earlier still finds it at the next start and installs it
    // again.
    folder.remove(kArchive);
    lastError_.clear();
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    ctx.log->error(std::string("theme package refused: ") + e.what());
    try {
      folder.remove(kStaging);
      // Without this, startUp would try the same bad package at every launch.
      folder.remove(kArchive);
    } catch (const engine::FileError&) {
    }
    // Puts the old theme back if the failure came after it was retired.
    recoverInterruptedSwitch();
    return false;
  }
}

void Theme::removeTheme() {
  auto& ctx = context(*this);
  isThemeReady = false;
  Prefs::setDefaultThemeID(*ctx.store, kDefaultId);
  ctx.store->flush();
  try {
    ctx.dataFolder->remove(kFolder);
  } catch (const engine::FileError& e) {
    ctx.log->error(std::string("theme: ") + e.what());
  }
  // Emptied before onChanged, so the listener finds no sprites of the removed theme.
  BingoThemeData.clear();
  if (onChanged)
    onChanged();
}

// Gives none both for a missing file and for one that cannot be read or decoded; only the latter
// is logged.
std::optional<engine::Sprite> Theme::LoadSprite(std::string_view name) const {
  auto& folder = *context(*this).dataFolder;
  const auto path = inFolder(name);
  try {
    if (!folder.exists(path))
      return std::nullopt;
    return engine::Sprite::ofPicture(engine::decodePicture(folder.readBytes(path)));
  } catch (const std::exception& e) {
    context(*this).log->warning("theme picture " + std::string(name) + ": " + e.what());
    return std::nullopt;
  }
}

void Theme::LoadAssetsForGame() {
  if (!installed())
    return;
  // Starting empty keeps a picture the new package lacks from surviving out of the old one.
  BingoThemeData.clear();
  for (const auto& [file, key] : packageFiles()) {
    if (auto sprite = LoadSprite(file))
      BingoThemeData[std::string(key)] = *sprite;
    if (key == "splashTitle")
      putOnSplash();
  }
  // A single missing picture leaves this false, though the sprites that did load stay in the
  // table.
  isThemeReady = BingoThemeData.size() == packageFiles().size();
}

Theme& themeOf(engine::World& world) {
  if (auto* object = world.findAny("Theme"))
    if (auto* theme = object->getComponent<Theme>())
      return *theme;
  auto& object = world.createObject("Theme");
  world.dontDestroyOnLoad(object);
  auto& theme = object.addComponent<Theme>();
  // At once, not at Awake: the sprites must be there for whatever the scene being built shows.
  theme.startUp();
  return theme;
}

}  // namespace lottamo
