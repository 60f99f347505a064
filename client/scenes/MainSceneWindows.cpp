/*
 * Builds the main scene's windows that cover the lobby or lie over it: the sign-in choice, the
 * ticket and game pages, the toast, the version notice, the sign-in failure notice and the exit
 * question. buildWindows runs one builder after another, and each hangs its window on the shared
 * canvas. Apart from the toast, the windows are created hidden, and a pointer to each is left in
 * MainSceneParts or in a component it points to, so other code can show it later. The canvas and
 * those components must therefore be set in parts before buildWindows is called.
 */
#include "client/account/FaceBookManager.h"
#include "client/account/GoogleLogin.h"
#include "client/account/LoginManager.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/social/Toaster.h"
#include "client/support/Veltrona.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Notice.h"

namespace lottamo::scene {

namespace {

// An alpha of 160 out of 255 covers about 63 percent, so the page beneath stays dimly visible.
const engine::Color kShade{0, 0, 0, 160};
// Words on the paper panels.
const engine::Color kInk{0x1a, 0x1f, 0x4d, 0xff};

void buildLoginChoice(engine::World& world, MainSceneParts& parts) {
  auto& choice = area(world, *parts.canvas, "LoginChoice", {0, 0, 1, 1}, false);
  image(choice, backdrop(parts.layout.portrait, "bg_lobby"));
  parts.loginChoice = &choice;
  image(box(world, choice, "Logo", {0.5f, 0.22f}, {600, 160}), "logo").preserveAspect = true;
  const auto& layout = parts.layout;
  // On an upright screen inDialog turns this into about {0.02, 0.416, 0.98, 0.464}: the sides
  // reach the clamp, and the height shrinks towards the centre.
  text(area(world, choice, "Prompt", inDialog(layout, {0.2f, 0.36f, 0.8f, 0.44f})),
       "How would you like to play?", 28);
  auto& lobby = *parts.lobby;
  button(world, choice, "GuestButton", inDialog(layout, {0.36f, 0.48f, 0.64f, 0.6f}), "button",
         "PLAY AS GUEST", lobby, "guestLoginApiCall");
  // The button's object is kept, not the Button component, so the login code can switch the whole
  // button on or off, picture and caption included.
  parts.login->facebookLoginButton =
      &button(world, choice, "FacebookButton", inDialog(layout, {0.36f, 0.63f, 0.64f, 0.75f}),
              "button_blue", "FACEBOOK", *parts.facebook, "facebookLogin")
           .gameObject();
  parts.login->googleLoginButton =
      &button(world, choice, "GoogleButton", inDialog(layout, {0.36f, 0.78f, 0.64f, 0.9f}),
              "button_orange", "GOOGLE", *parts.google, "OnSignIn")
           .gameObject();
}

// The ticket and game pages come with their own features; the panel switch needs them now.
void buildPages(engine::World& world, MainSceneParts& parts) {
  auto& ticket = area(world, *parts.canvas, "TicketPage", {0, 0, 1, 1}, false);
  image(ticket, backdrop(parts.layout.portrait, "bg_game"));
  parts.panels->TicketPanel = &ticket;
  auto& game = area(world, *parts.canvas, "GamePage", {0, 0, 1, 1}, false);
  image(game, backdrop(parts.layout.portrait, "bg_game"));
  parts.panels->gamePanel = &game;
  // The lobby and the panel switch hold the same object, so a change either one makes to it is
  // seen by the other.
  parts.lobby->gamePanel = &game;
}

// Zooms in on "show" and slides away three seconds later; "Leave" is not drawn once it ends.
engine::AnimatorController toastController() {
  // The controller starts in "Leave", the state in which nothing is drawn. That is why the toast's
  // object can stay active from the start without showing an empty strip.
  engine::AnimatorController c{"Leave", {"Leave", "Zoom"}, {}};
  c.transitions.push_back({"", "Zoom", Toaster::kShowTrigger, {}, 0});
  c.transitions.push_back({"Zoom", "Leave", "", {}, 3.0});
  return c;
}

void buildToast(engine::World& world, MainSceneParts& parts) {
  // Over the account bar's words, clear of its buttons and of the tiles.
  auto& toast = area(world, *parts.canvas, "InGameToaster", lobbyNoticeArea(parts.layout));
  // The toast lies over the account bar, so it must not take part in hit tests, or it would catch
  // taps meant for what is beneath.
  tint(toast, kNoticePaper).raycastTarget = false;
  toast.addComponent<engine::Notice>();
  auto& label = area(world, toast, "Text", {0.05f, 0.1f, 0.95f, 0.9f});
  parts.toaster->inGameToasterText = &text(label, "", 22);
  parts.toaster->inGameToasterText->color = kInk;
  parts.toaster->inGameToasterObject = &toast.addComponent<engine::Animator>(toastController());
}

void buildVersionNotice(engine::World& world, MainSceneParts& parts) {
  auto& lobby = *parts.lobby;
  auto& notice = area(world, *parts.canvas, "VersionPanel", {0, 0, 1, 1}, false);
  tint(notice, kShade);
  // The frame is hidden separately from the notice around it. Activating VersionPanel alone shows
  // the shade and the buttons; the picture appears once the frame is active too.
  auto& frame = area(world, notice, "Frame", {0.2f, 0.1f, 0.8f, 0.75f}, false);
  auto& picture = area(world, frame, "Picture", {0, 0, 1, 1});
  lobby.update_image = &image(picture, "");
  // Update pictures may come in any proportions, so the picture is fitted inside the frame instead
  // of being stretched to it.
  lobby.update_image->preserveAspect = true;
  lobby.versionPanel = &notice;
  lobby.close_button = &button(world, notice, "CloseButton", {0.22f, 0.8f, 0.48f, 0.92f},
                               "button_orange", "LATER", lobby, "closeVersionPanel")
                            .gameObject();
  // The two buttons go to different components: "LATER" is handled by the lobby, "UPDATE" by
  // parts.about. The lobby still keeps both objects.
  lobby.update_button = &button(world, notice, "UpdateButton", {0.52f, 0.8f, 0.78f, 0.92f},
                                "button", "UPDATE", *parts.about, "updateLottamo")
                             .gameObject();
}

// Over everything while signing in fails for want of an answer: the player is told, and tries
// again when the connection is back.
void buildSignInNotice(engine::World& world, MainSceneParts& parts) {
  auto& lobby = *parts.lobby;
  auto& notice = area(world, *parts.canvas, "SignInNotice", {0, 0, 1, 1}, false);
  // A full backdrop is used here, not the shade of the other notices, so the lobby does not show
  // through.
  image(notice, backdrop(parts.layout.portrait, "bg_lobby"));
  image(box(world, notice, "Logo", {0.5f, 0.22f}, {600, 160}), "logo").preserveAspect = true;
  auto& card = area(world, notice, "Card", inDialog(parts.layout, {0.25f, 0.38f, 0.75f, 0.78f}));
  image(card, "panel");
  text(area(world, card, "Message", {0.08f, 0.08f, 0.92f, 0.55f}),
       "Cannot reach the game right now.\nCheck your connection and try again.", 26)
      .color = kInk;
  button(world, card, "RetryButton", {0.3f, 0.62f, 0.7f, 0.88f}, "button", "RETRY", lobby,
         "retrySignIn");
  lobby.signInNotice = &notice;
}

void buildExitPanel(engine::World& world, MainSceneParts& parts) {
  auto& back = *parts.back;
  auto& exit = area(world, *parts.canvas, "ExitPanel", {0, 0, 1, 1}, false);
  tint(exit, kShade);
  // The card's corners pass through inDialog, but its children are placed in fractions of the
  // card, so they follow its new shape and must not be converted again.
  auto& card = area(world, exit, "Card", inDialog(parts.layout, {0.3f, 0.3f, 0.7f, 0.7f}));
  image(card, "panel");
  text(area(world, card, "Question", {0.1f, 0.1f, 0.9f, 0.5f}), "Leave Lottamo?", 30).color = kInk;
  button(world, card, "ExitYes", {0.1f, 0.6f, 0.45f, 0.85f}, "button_orange", "YES", back,
         "exitGame");
  button(world, card, "ExitNo", {0.55f, 0.6f, 0.9f, 0.85f}, "button", "NO", back, "closeExitPanel");
  back.exitPanel = &exit;
}

}  // namespace

void buildWindows(engine::World& world, MainSceneParts& parts) {
  buildLoginChoice(world, parts);
  buildPages(world, parts);
  buildToast(world, parts);
  buildVersionNotice(world, parts);
  buildSignInNotice(world, parts);
  buildExitPanel(world, parts);
}

}  // namespace lottamo::scene
