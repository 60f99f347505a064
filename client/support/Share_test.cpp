// Sharing a win as a picture of the drawn screen: the controls are not in the picture and come
// back at once, the PNG lands in the pictures folder and goes to the mail tool with its subject
// and text, a toast says where it is; a picture that cannot be taken or saved is told, with the
// controls back. The screen is drawn offscreen as the window draws it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "client/game/GamePageScript.h"
#include "client/game/WinnerViewers.h"
#include "client/records/MostBingoWinner.h"
#include "client/support/ShareHandler.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/media/PictureDecoder.h"
#include "engine/ui/RectTransform.h"

namespace lottamo {
namespace {

namespace fs = std::filesystem;
using gametest::GamePageScript;

// The captured PNG is checked against this size, and the reference drawings share it, so pictures
// can be compared pixel for pixel.
constexpr engine::ScreenSize kScreen{1280, 720};
constexpr const char* kWin = "MainCanvas/GamePage/WinPanel/";

// A classic win on the game page, drawn offscreen after every frame when a picture is asked for.
struct Share : ::testing::Test {
  GamePageScript c;
  // Held here as well as in the services, so a test can draw reference pictures with the same
  // renderer that answers the handler's captures.
  std::shared_ptr<engine::OffscreenRenderer> screen;
  std::vector<Json> milestones;

  void SetUp() override {
    screen = std::make_shared<engine::OffscreenRenderer>(c.world(), kScreen,
                                                         engine::ArtFolders{SHARE_PICTURES});
    c.world().services().set<engine::ScreenCapture>(screen);
    // A capture asked for during a frame is answered after that frame, once the controls are
    // hidden. Without this hook the request would stay open and the share would remain busy until
    // the deadline.
    c.afterEachFrame([this] { screen->deliverCaptures(); });
    // Other events pass through this hook too; keeping just the share reports lets a test expect
    // exactly one entry for each share.
    c.context().milestone = [this](const std::string& event, const Json& fields) {
      if (event == "share_written")
        milestones.push_back(fields);
    };
    // The order matters: the ticket is stored before the page is entered, and the row is daubed
    // before the claim. The winner event then names the player's own id, "me", which makes the
    // result a win.
    c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
    c.enter();
    c.daubMiddleRow();
    c.claim();
    c.deliver("new_winner", gametest::winnerPayload("me", "Guest Player"));
    c.advance(1);  // the panel's zoom has ended
    // A fatal failure in SetUp keeps the test body from running, so each test starts with the win
    // panel up.
    ASSERT_EQ(c.resultShown(), "win");
  }
  ShareHandler& share() { return c.component<ShareHandler>("MainCanvas"); }
  // Frames until the share has ended, told by its toast; the wall clock guards the worker.
  void untilTold() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // One frame runs before busy() is first asked, so a share that ends early still gets a frame
    // to show its toast.
    c.frame();
    while (share().busy() && std::chrono::steady_clock::now() < deadline) {
      c.frame();
      // Game time moves with the frames, but the picture is saved on a worker that needs real
      // time. The pause gives it some between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(share().busy()) << "the share never ended";
    ASSERT_TRUE(c.shown("ShareToast"));
  }
  // The pixel rect of an object on the screen.
  engine::Rect pixels(const std::string& path) {
    // worldRect answers in canvas units, and the scale turns them into screen pixels. At a scale
    // of 2, a rect at (10, 5) sized 40 x 20 becomes (20, 10) sized 80 x 40.
    const auto space = engine::primaryCanvasSpace(c.world(), kScreen);
    const auto r = engine::worldRect(c.object(path), space.size);
    return {r.x * space.scale, r.y * space.scale, r.width * space.scale, r.height * space.scale};
  }
  // How many pixels of `rect` differ between two pictures (RGBA `a`, RGB `b`).
  static int differing(const engine::Picture& a, const engine::RgbPicture& b, engine::Rect rect) {
    int n = 0;
    // Both ends are cut to whole numbers and the end is excluded: y = 10.6 with height 5 covers
    // rows 10 to 14. Nothing clips the rect here, so it has to lie within both pictures.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
        // The index uses the width of `a` for both pictures, so they must be equally wide. At
        // width 1280, pixel (3, 2) is number 2563: its red is byte 10252 in the RGBA picture and
        // byte 7689 in the RGB one.
        const auto i = static_cast<std::size_t>(y * a.width + x);
        // The first channel more than 8 apart counts the pixel and ends the loop, so a pixel adds
        // at most one. Values 100 and 108 pass as equal, 100 and 109 do not. Alpha is not
        // compared.
        for (int k = 0; k < 3; ++k)
          if (std::abs(a.rgba[i * 4 + k] - b.rgb[i * 3 + k]) > 8) {
            ++n;
            break;
          }
      }
    return n;
  }
  static engine::Picture png(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::decodePicture(bytes);
  }
  // The screen drawn now, with `objects` hidden for the drawing.
  engine::RgbPicture drawnWithout(const std::vector<std::string>& objects) {
    // The objects are switched on again afterwards whatever their state was before, so pass ones
    // that are active now. No frame runs in between, so the drawing shows the world as it stands.
    for (auto& path : objects)
      c.object(path).SetActive(false);
    auto frame = screen->draw();
    for (auto& path : objects)
      c.object(path).SetActive(true);
    return frame;
  }
};

TEST_F(Share, TheWinIsAPictureWithoutThePanelsButtonsHandedOnWithItsText) {
  const std::vector<std::string> buttons{std::string(kWin) + "CollectButton",
                                         std::string(kWin) + "ShareButton",
                                         std::string(kWin) + "ChallengeButton"};
  ASSERT_TRUE(c.tap(std::string(kWin) + "ShareButton"));
  untilTold();
  for (auto& button : buttons)
    EXPECT_TRUE(c.shown(button)) << button << " did not come back";

  const auto file = c.picturesFolder() / ShareHandler::kWinningFile;
  ASSERT_EQ(c.shareSheet().shared.size(), 1u);
  const auto& handed = c.shareSheet().shared[0];
  EXPECT_EQ(handed.file, file);
  EXPECT_EQ(handed.subject, "Lottamo");
  EXPECT_EQ(handed.text, ShareHandler::winningText(c.context().settings));
  EXPECT_EQ(handed.text.rfind("I won Lottamo ! \n\n Playstore : https://", 0), 0u);
  EXPECT_NE(handed.text.find(" \n\n #lottamo #bingo #winrealprize #prizebingo  #casino #prize"),
            std::string::npos);
  EXPECT_EQ(c.textOf("MainCanvas/ShareToast/Text"), "Picture saved to " + file.string());
  ASSERT_EQ(milestones.size(), 1u);
  EXPECT_EQ(milestones[0]["moment"], "win");
  EXPECT_EQ(milestones[0]["written"], true);

  const auto picture = png(file);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  // Both references are drawn after the share, with the buttons back. The saved picture should
  // differ from the first and agree with the second wherever a button stands.
  const auto withButtons = screen->draw();
  const auto without = drawnWithout(buttons);
  for (auto& button : buttons) {
    const auto rect = pixels(button);
    SCOPED_TRACE(button);
    // The two bounds work as a pair. For a 200 x 60 button, 12000 pixels, more than 3000 must
    // differ from the drawing with buttons and fewer than 240 from the one without.
    EXPECT_GT(differing(picture, withButtons, rect), static_cast<int>(rect.width * rect.height / 4))
        << "the button is in the picture";
    EXPECT_LT(differing(picture, without, rect), static_cast<int>(rect.width * rect.height / 50));
  }
  // The rest of the panel is there as drawn.
  const auto card = pixels(std::string(kWin) + "Title");
  EXPECT_LT(differing(picture, withButtons, card), static_cast<int>(card.width * card.height / 50));

  // Sharing again replaces the picture.
  ASSERT_TRUE(c.tap(std::string(kWin) + "ShareButton"));
  untilTold();
  ASSERT_EQ(c.shareSheet().shared.size(), 2u);
  EXPECT_EQ(c.shareSheet().shared[1].file, file);
  // Listing the whole folder shows more than the equal path does: a numbered second picture or a
  // leftover temporary file would appear here as another name.
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(c.picturesFolder()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{ShareHandler::kWinningFile});

  // Collecting afterwards still credits the win.
  ASSERT_TRUE(c.tap(std::string(kWin) + "CollectButton"));
  c.advance(2);
  // The 500 coins held before, plus the 100 this game pays. Sharing twice in between neither
  // credits the win nor loses it.
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "600");
}

TEST_F(Share, ATopperPlaceIsAPictureWithoutTheViewersButtonsHandedOnWithItsText) {
  // Collecting ends the win panel and returns to the lobby, over which the topper viewer then
  // opens.
  ASSERT_TRUE(c.tap(std::string(kWin) + "CollectButton"));
  c.advance(2);
  // The record is filled in by hand and given straight to the viewer, so no toppers board has to
  // be loaded from the server.
  MostBingoWinner topper;
  topper.name = "Rita Rank";
  topper.numberOfBingo = 41;
  topper.rank = 1;
  c.component<WinnerViewers>("MainCanvas").MostWinnerSharePanel(topper);
  c.advance(1);
  const std::string card = "MainCanvas/TopperViewer/Card/";
  const std::vector<std::string> buttons{card + "ShareButton", card + "CloseButton"};
  ASSERT_TRUE(c.tap(card + "ShareButton"));
  untilTold();
  for (auto& button : buttons)
    EXPECT_TRUE(c.shown(button)) << button << " did not come back";

  const auto file = c.picturesFolder() / ShareHandler::kMostWinnerFile;
  ASSERT_EQ(c.shareSheet().shared.size(), 1u);
  const auto& handed = c.shareSheet().shared[0];
  EXPECT_EQ(handed.file, file);
  EXPECT_EQ(handed.subject, "Lottamo");
  EXPECT_EQ(handed.text.rfind("I am a topper in Lottamo \n\n Playstore : https://", 0), 0u);
  const auto picture = png(file);
  const auto withButtons = screen->draw();
  const auto without = drawnWithout(buttons);
  for (auto& button : buttons) {
    const auto rect = pixels(button);
    SCOPED_TRACE(button);
    EXPECT_GT(differing(picture, withButtons, rect), static_cast<int>(rect.width * rect.height / 4))
        << "the button is in the picture";
    // The lobby's floating balls move behind the shade between the picture and now.
    EXPECT_LT(differing(picture, without, rect), static_cast<int>(rect.width * rect.height / 10));
  }
  // The name is not among the hidden controls, so here the picture is held against the drawing
  // with the buttons. This shows that the card itself was captured and not just the shade.
  const auto name = pixels(card + "Name");
  EXPECT_LT(differing(picture, withButtons, name), static_cast<int>(name.width * name.height / 50));
}

TEST_F(Share, APictureThatCannotBeSavedBringsTheButtonsBackAndSaysWhy) {
  // A plain file now holds the folder's path, so the folder cannot be created and saving fails.
  // This works because no share has made the folder yet, and the temporary stream closes the file
  // before the tap.
  std::ofstream(c.picturesFolder()) << "a file where the pictures folder should be";
  ASSERT_TRUE(c.tap(std::string(kWin) + "ShareButton"));
  untilTold();
  EXPECT_TRUE(c.shown(std::string(kWin) + "CollectButton"));
  EXPECT_TRUE(c.shown(std::string(kWin) + "ShareButton"));
  // The mail tool is reached with a saved file alone; a failed save ends with the toast.
  EXPECT_TRUE(c.shareSheet().shared.empty());
  // The beginning alone is compared, since the reason that follows depends on the system.
  EXPECT_EQ(c.textOf("MainCanvas/ShareToast/Text").rfind("The picture could not be saved", 0), 0u);
  ASSERT_EQ(milestones.size(), 1u);
  EXPECT_EQ(milestones[0]["written"], false);
  // The toast goes by itself.
  c.advance(6);
  EXPECT_FALSE(c.shown("ShareToast"));
}

TEST_F(Share, WhereNothingIsDrawnThereIsNoPictureAndThePlayerIsTold) {
  // Takes back the service that SetUp registered. The fixture still holds the renderer, so its
  // hook after each frame keeps working, but the handler finds nothing to capture with.
  c.world().services().set<engine::ScreenCapture>(nullptr);
  ASSERT_TRUE(c.tap(std::string(kWin) + "ShareButton"));
  untilTold();
  EXPECT_TRUE(c.shown(std::string(kWin) + "CollectButton"));
  EXPECT_EQ(c.textOf("MainCanvas/ShareToast/Text"), "The picture could not be taken.");
  EXPECT_TRUE(c.shareSheet().shared.empty());
  // Without a frame the save step is not reached, so not even the folder appears.
  EXPECT_FALSE(fs::exists(c.picturesFolder()));
}

TEST_F(Share, TheTripleWinIsPreviewedWithItsWatermarkThenShared) {
  ASSERT_TRUE(c.tap(std::string(kWin) + "ChallengeButton"));
  ASSERT_TRUE(c.shown("TripleWinPanel"));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(
        c.component<engine::Image>("MainCanvas/TripleWinPanel/Card/Avatar" + std::to_string(i))
            .sprite,
        "avatar_female");
  c.advance(0.5);
  ASSERT_TRUE(c.tap("MainCanvas/TripleWinPanel/Card/ShareButton"));
  // untilTold does not fit here: it waits for the share to end and demands a toast, while this
  // step ends with the preview window.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!c.shown("SharePreview") && std::chrono::steady_clock::now() < deadline) {
    c.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(c.shown("SharePreview"));
  EXPECT_FALSE(c.shown("MainCanvas/TripleWinPanel/Card/WaterMark"));
  EXPECT_TRUE(c.shown("MainCanvas/TripleWinPanel/Card/ShareButton"));
  // The reference is kept past the preview's SHARE, to check below that the image has let go of
  // its picture.
  auto& preview = c.component<engine::Image>("MainCanvas/SharePreview/Card/Picture");
  ASSERT_TRUE(preview.picture);
  EXPECT_EQ(preview.picture->width, 1280);
  EXPECT_TRUE(c.shareSheet().shared.empty()) << "nothing goes out before the preview's SHARE";

  // The watermark is in the picture, the challenge's buttons are not.
  const auto file = c.picturesFolder() / ShareHandler::kTripleFile;
  // The PNG is on disk while the preview is still open; what waits for the player's SHARE is the
  // handing on, not the saving.
  const auto picture = png(file);
  const std::string card = "MainCanvas/TripleWinPanel/Card/";
  // The preview would cover the card in the reference drawings, so it is put away while they are
  // made. `marked` and `plain` then differ in the watermark alone, which is switched by hand
  // because the handler has already hidden it.
  c.object("SharePreview").SetActive(false);
  c.object(card + "WaterMark").SetActive(true);
  const auto marked = drawnWithout({card + "ShareButton", card + "CloseButton"});
  c.object(card + "WaterMark").SetActive(false);
  const auto plain = drawnWithout({card + "ShareButton", card + "CloseButton"});
  c.object("SharePreview").SetActive(true);
  const auto mark = pixels(card + "WaterMark");
  EXPECT_LT(differing(picture, marked, mark), static_cast<int>(mark.width * mark.height / 50));
  // The check above could pass without the mark if its strokes filled less than a fiftieth of the
  // rect. Requiring more than 50 pixels to differ from the unmarked drawing rules that out.
  EXPECT_GT(differing(picture, plain, mark), 50);
  const auto button = pixels(card + "ShareButton");
  EXPECT_LT(differing(picture, marked, button),
            static_cast<int>(button.width * button.height / 50));

  ASSERT_TRUE(c.tap("MainCanvas/SharePreview/Card/ShareButton"));
  // No waiting is needed after this tap: the file was saved before the preview, so closing it,
  // handing the file on and showing the toast are already done.
  EXPECT_FALSE(c.shown("SharePreview"));
  EXPECT_FALSE(preview.picture);
  ASSERT_EQ(c.shareSheet().shared.size(), 1u);
  EXPECT_EQ(c.shareSheet().shared[0].file, file);
  EXPECT_EQ(c.shareSheet().shared[0].text, ShareHandler::tripleText(c.context().settings));
  EXPECT_EQ(c.textOf("MainCanvas/ShareToast/Text"), "Picture saved to " + file.string());
  ASSERT_TRUE(c.tap("MainCanvas/TripleWinPanel/Card/CloseButton"));
  EXPECT_FALSE(c.shown("TripleWinPanel"));
}

}  // namespace
}  // namespace lottamo
