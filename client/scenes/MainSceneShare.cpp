// Sharing in the main scene: the classic win panel's SHARE (the win as a picture) and CHALLENGE
// (the triple-win challenge with its preview), and the toast that says where a picture went.
// Objects found by name:
//   ".../WinPanel/ShareButton", ".../WinPanel/ChallengeButton"
//   "TopperViewer/Card/ShareButton"  a topper's place as a picture
//   "TripleWinPanel"  the player's picture three times: "Card/Avatar0".."Avatar2",
//                     "Card/WaterMark" (only in the picture), "Card/ShareButton",
//                     "Card/CloseButton"
//   "SharePreview"    the picture taken: "Card/Picture", "Card/ShareButton", "Card/CloseButton"
//   "ShareToast"      where the picture was saved, or why it was not ("Text")
// Built last, so they draw over the game page. The win panel's COLLECT also asks for a rating
// (Veltrona::RateUsorNot) once the win is credited.
#include "client/account/UserDataManagement.h"
#include "client/game/GameResultPanels.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/support/ShareHandler.h"
#include "client/support/Veltrona.h"
#include "client/wallet/GiftBoxManager.h"
#include "engine/ui/RectTransform.h"

namespace lottamo::scene {

namespace {

constexpr double kToastSeconds = 5;

void buildTriple(engine::World& world, MainSceneParts& parts, ShareHandler& share) {
  auto& panel = dialog(world, parts, "TripleWinPanel", {0.22f, 0.1f, 0.78f, 0.9f});
  auto& card = *panel.findChild("Card");
  inked(world, card, "Title", {0.05f, 0.04f, 0.95f, 0.16f}, "TRIPLE WINNING CHALLENGE", 28).bold =
      true;
  auto& profile = *parts.profile;
  profile.tripleImage.clear();
  for (int i = 0; i < 3; ++i) {
    const float x = 0.06f + i * 0.3f;
    auto& avatar =
        image(area(world, card, "Avatar" + std::to_string(i), {x, 0.2f, x + 0.28f, 0.5f}),
              "avatar_female");
    avatar.preserveAspect = true;
    profile.tripleImage.push_back(&avatar);
  }
  inked(world, card, "Caption", {0.06f, 0.53f, 0.94f, 0.65f},
        "Three wins in a row? Challenge your friends!", 22);
  auto& mark = area(world, card, "WaterMark", {0.25f, 0.66f, 0.75f, 0.8f}, false);
  image(mark, "logo").preserveAspect = true;
  share.waterMark = &mark;
  auto& send = button(world, card, "ShareButton", {0.08f, 0.83f, 0.46f, 0.95f}, "button", "SHARE",
                      share, "takeScreenshotAndPreview");
  auto& close = button(world, card, "CloseButton", {0.54f, 0.83f, 0.92f, 0.95f}, "button_orange",
                       "CLOSE", share, "closeTripleWin");
  share.tripleButtons = {&send.gameObject(), &close.gameObject()};
  share.tripleWinPanel = &panel;
}

void buildPreview(engine::World& world, MainSceneParts& parts, ShareHandler& share) {
  auto& panel = dialog(world, parts, "SharePreview", {0.15f, 0.06f, 0.85f, 0.94f});
  auto& card = *panel.findChild("Card");
  inked(world, card, "Title", {0.05f, 0.03f, 0.95f, 0.12f}, "YOUR PICTURE", 28).bold = true;
  auto& picture = image(area(world, card, "Picture", {0.05f, 0.14f, 0.95f, 0.8f}), "");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  share.previewImage = &picture;
  button(world, card, "ShareButton", {0.1f, 0.84f, 0.46f, 0.96f}, "button", "SHARE", share,
         "shareApiCall");
  button(world, card, "CloseButton", {0.54f, 0.84f, 0.9f, 0.96f}, "button_orange", "CLOSE", share,
         "closePreview");
  share.previewWindow = &panel;
}

void buildToast(engine::World& world, MainSceneParts& parts, ShareHandler& share) {
  auto& toast = area(
      world, *parts.canvas, "ShareToast",
      oriented(parts.layout.portrait, {0.2f, 0.02f, 0.8f, 0.14f}, {0.04f, 0.02f, 0.96f, 0.12f}),
      false);
  tint(toast, kNoticePaper).raycastTarget = false;
  share.shareToastText = &inked(world, toast, "Text", {0.04f, 0.08f, 0.96f, 0.92f}, "", 20);
  toast.addComponent<LoadingErrorHandler>(kToastSeconds);
  share.shareToast = &toast;
}

// The classic win panel: SHARE and CHALLENGE under its card, hidden from its picture with COLLECT.
void buildWinButtons(engine::World& world, MainSceneParts& parts, ShareHandler& share) {
  auto* results = parts.canvas->getComponent<GameResultPanels>();
  auto& win = *results->normalGameWinningPanel;
  // Just under the card, wherever the card is.
  auto& send =
      button(world, win, "ShareButton", inDialog(parts.layout, {0.33f, 0.87f, 0.49f, 0.96f}),
             "button_blue", "SHARE", share, "shareWinningScreen");
  auto& challenge =
      button(world, win, "ChallengeButton", inDialog(parts.layout, {0.51f, 0.87f, 0.67f, 0.96f}),
             "button", "CHALLENGE", share, "showTripleWin");
  auto* collect = win.findChild("CollectButton");
  collect->getComponent<engine::Button>()->bind(*parts.about, "RateUsorNot");
  share.winningPageBtns = {collect, &send.gameObject(), &challenge.gameObject()};
}

// The topper viewer: SHARE beside the topper's picture, hidden from the picture with the close
// button.
void buildTopperShare(engine::World& world, MainSceneParts& parts, ShareHandler& share) {
  auto* viewer = parts.canvas->findChild("TopperViewer");
  auto& card = *viewer->findChild("Card");
  // Of a fixed size, so it keeps its shape on every screen the card stretches to.
  auto& send = button(world, card, "ShareButton", {}, "button_blue", "SHARE", share,
                      "onclickMostWinner_sharebtn");
  auto* rect = send.gameObject().getComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.83f, 0.33f};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {124, 56};
  share.MostWinnerScreenObjects = {&send.gameObject(), card.findChild("CloseButton")};
}

}  // namespace

void buildSharing(engine::World& world, MainSceneParts& parts) {
  auto& share = parts.canvas->addComponent<ShareHandler>();
  buildTriple(world, parts, share);
  buildPreview(world, parts, share);
  buildWinButtons(world, parts, share);
  buildTopperShare(world, parts, share);
  buildToast(world, parts, share);

  auto& about = *parts.about;
  about.GiftBoxManagerCs = parts.gifts;
  about.GameResultPanelsCs = parts.canvas->getComponent<GameResultPanels>();
}

}  // namespace lottamo::scene
