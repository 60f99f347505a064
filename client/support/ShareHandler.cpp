/*
 * Takes the current frame, saves it as a picture and hands the file with a text to the share
 * sheet. The triple win stops at a preview until the player shares or closes it; the winning and
 * topper screens go straight on. Each run is a coroutine that hides controls, awaits the capture,
 * shows them again and awaits the save. busy_ admits one run at a time, and every way to the end
 * of a run clears it, through told() or when the preview opens.
 */
#include "client/support/ShareHandler.h"

#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

constexpr const char* kNoPicture = "The picture could not be taken.";

// The caller's opening words run directly into the first address, so they must end with their own
// label and spacing; the hashtags are added after the closing blank.
std::string storeLinks(const BuildSettings& settings, const char* beforeAndroid) {
  return std::string(beforeAndroid) + settings.store_page_url +
         "\n\nApp store : " + settings.other_store_page_url + " \n\n ";
}

// The frame as a picture the preview can show.
engine::Picture shownPicture(const engine::RgbPicture& frame) {
  engine::Picture picture;
  picture.width = frame.width;
  picture.height = frame.height;
  // Four bytes for each pixel, reserved at once. The cast comes first so that the whole product is
  // computed in size_t and not in int.
  picture.rgba.reserve(static_cast<std::size_t>(frame.width) * frame.height * 4);
  // The bound stops before an incomplete last pixel: with 7 bytes, i = 0 and i = 3 are read and i
  // = 6 is not. The added alpha of 255 makes each pixel opaque.
  for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
    picture.rgba.insert(picture.rgba.end(),
                        {frame.rgb[i], frame.rgb[i + 1], frame.rgb[i + 2], 255});
  return picture;
}

}  // namespace

ShareHandler::ShareHandler() {
  registerMethod("showTripleWin", [this] { showTripleWin(); });
  registerMethod("closeTripleWin", [this] { closeTripleWin(); });
  registerMethod("takeScreenshotAndPreview", [this] { takeScreenshotAndPreview(); });
  registerMethod("shareApiCall", [this] { shareApiCall(); });
  registerMethod("closePreview", [this] { closePreview(); });
  registerMethod("shareWinningScreen", [this] { shareWinningScreen(); });
  registerMethod("onclickMostWinner_sharebtn", [this] { onclickMostWinner_sharebtn(); });
}

std::string ShareHandler::tripleText(const BuildSettings& settings) {
  return storeLinks(settings, "Lottamo Triple winning challenge \n\nPlaystore : ") +
         "#lottamo #bingo #winrealprize #prizebingo #casino #prize";
}

std::string ShareHandler::winningText(const BuildSettings& settings) {
  return storeLinks(settings, "I won Lottamo ! \n\n Playstore : ") +
         "#lottamo #bingo #winrealprize #prizebingo  #casino #prize";
}

std::string ShareHandler::topperText(const BuildSettings& settings) {
  return storeLinks(settings, "I am a topper in Lottamo \n\n Playstore : ") +
         "#lottamo #bingo #winrealprize #prizebingo  #casino #prize";
}

void ShareHandler::showTripleWin() {
  tripleWinPanel->SetActive(true);
}

void ShareHandler::closeTripleWin() {
  tripleWinPanel->SetActive(false);
}

void ShareHandler::takeScreenshotAndPreview() {
  if (busy_)
    return;
  // Set before the coroutine starts, so a second tap during the capture or the save finds it set
  // and returns.
  busy_ = true;
  StartCoroutine(preview());
}

void ShareHandler::shareWinningScreen() {
  if (busy_)
    return;
  busy_ = true;
  StartCoroutine(
      shareScreen(winningPageBtns, kWinningFile, winningText(context(*this).settings), "win"));
}

void ShareHandler::onclickMostWinner_sharebtn() {
  if (busy_)
    return;
  busy_ = true;
  StartCoroutine(shareScreen(MostWinnerScreenObjects, kMostWinnerFile,
                             topperText(context(*this).settings), "topper"));
}

// Turns the callback of captureFrame into something a coroutine can await. The frame is null when
// the world has no capture service, and callers treat null and empty alike.
engine::Awaitable<ShareHandler::Frame> ShareHandler::capture() {
  engine::Awaitable<Frame> frame;
  auto* screen = world().services().find<engine::ScreenCapture>();
  if (!screen) {
    // Completed at once, so the waiting coroutine goes on to tell the player instead of waiting
    // for ever.
    frame.completer().complete(nullptr);
    return frame;
  }
  screen->captureFrame(
      [done = frame.completer()](Frame drawn) { done.complete(std::move(drawn)); });
  return frame;
}

// Makes the picture saver's callback awaitable in the same way. Failure arrives as a result
// without a file, with the reason in its error, so callers must test the file before using it.
engine::Awaitable<engine::SavedPicture> ShareHandler::save(Frame frame, const std::string& file) {
  engine::Awaitable<engine::SavedPicture> saved;
  context(*this).pictureSaver->save(
      std::move(frame), file,
      [done = saved.completer()](const engine::SavedPicture& result) { done.complete(result); });
  return saved;
}

// Returns just the controls it switched off, so that show() cannot reveal one that was hidden
// already. Null entries are skipped here, which is why show() needs no check of its own.
std::vector<engine::GameObject*> ShareHandler::hide(
    const std::vector<engine::GameObject*>& controls) {
  std::vector<engine::GameObject*> hidden;
  for (auto* control : controls)
    if (control && control->activeSelf()) {
      control->SetActive(false);
      hidden.push_back(control);
    }
  return hidden;
}

void ShareHandler::show(const std::vector<engine::GameObject*>& controls) {
  for (auto* control : controls)
    control->SetActive(true);
}

engine::Task<> ShareHandler::preview() {
  auto& ctx = context(*this);
  // On for the captured frame alone: it is part of the picture but not of the screen the player
  // returns to.
  waterMark->SetActive(true);
  const auto hidden = hide(tripleButtons);
  Frame frame = co_await capture();
  // The screen is put back before the frame is looked at, so a failed capture also leaves the
  // buttons visible.
  waterMark->SetActive(false);
  show(hidden);
  if (!frame || frame->empty()) {
    told(kNoPicture);
    co_return;
  }
  const engine::SavedPicture saved = co_await save(frame, kTripleFile);
  if (!saved.file) {
    ctx.log->warning("the triple-win picture was not saved: " + saved.error);
    reportMilestone(ctx, "share_written", {{"moment", "triple"}, {"written", false}});
    told("The picture could not be saved: " + saved.error);
    co_return;
  }
  // Set only once the file is written: shareApiCall() takes a non-null image as the sign that
  // there is a picture to share.
  screenShotImage = frame;
  filePath = *saved.file;
  previewImage->picture = std::make_shared<const engine::Picture>(shownPicture(*frame));
  previewWindow->SetActive(true);
  // Cleared here because this is the one ending that does not go through told().
  busy_ = false;
}

void ShareHandler::shareApiCall() {
  // Null before a preview has opened and again after it is shared or closed, so a repeated tap
  // hands nothing on twice.
  if (!screenShotImage)
    return;
  previewWindow->SetActive(false);
  screenShotImage.reset();
  previewImage->picture.reset();
  handOn(filePath, tripleText(context(*this).settings), "triple");
}

// Drops the pictures held in memory; the file already saved for the preview is left where it is.
void ShareHandler::closePreview() {
  previewWindow->SetActive(false);
  screenShotImage.reset();
  previewImage->picture.reset();
}

// The parameters are taken by value because the coroutine runs on after its caller has returned:
// the text built in shareWinningScreen() is a temporary and would be gone after the first wait.
engine::Task<> ShareHandler::shareScreen(std::vector<engine::GameObject*> controls,
                                         std::string file, std::string text, std::string moment) {
  auto& ctx = context(*this);
  const auto hidden = hide(controls);
  Frame frame = co_await capture();
  show(hidden);
  if (!frame || frame->empty()) {
    told(kNoPicture);
    co_return;
  }
  const engine::SavedPicture saved = co_await save(frame, file);
  if (!saved.file) {
    ctx.log->warning("the shared picture was not saved: " + saved.error);
    reportMilestone(ctx, "share_written", {{"moment", moment}, {"written", false}});
    told("The picture could not be saved: " + saved.error);
    co_return;
  }
  filePath = *saved.file;
  handOn(filePath, text, moment);
}

void ShareHandler::handOn(const std::filesystem::path& file, const std::string& text,
                          const std::string& moment) {
  auto& ctx = context(*this);
  // A refusal is not treated as a failure: the picture is already on disk, so it is logged as
  // information and the player still learns where the file is.
  const bool handed = ctx.shareSheet->share({file, kSubject, text});
  if (!handed)
    ctx.log->info("no mail program took the shared picture " + file.string());
  // "written" is true either way; "handed_on" tells whether the share sheet took the picture.
  reportMilestone(
      ctx, "share_written",
      {{"moment", moment}, {"written", true}, {"file", file.string()}, {"handed_on", handed}});
  told("Picture saved to " + file.string());
}

// Ends a run with a message, good or bad. Returning early from a coroutine without calling this
// would leave busy_ set and block later shares.
void ShareHandler::told(const std::string& message) {
  busy_ = false;
  shareToastText->text = message;
  // Shown afresh, so its time-out starts again.
  shareToast->SetActive(false);
  shareToast->SetActive(true);
}

}  // namespace lottamo
