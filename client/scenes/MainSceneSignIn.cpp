// The Facebook and Google sign-ins' part of the main scene, under "MainCanvas":
//   "FacebookLinking", "GoogleLinking"   what becomes of the guest's progress: "Card/Question",
//       "Card/YesButton" (go on) and "Card/NoButton" (decline; nothing is sent)
//   "GenderQuestion"    "Card/Question", "Card/FemaleButton" (0) and "Card/MaleButton" (1)
//   "SignInSuccess"     "Card/OkButton"
//   "FacebookLoading", "GoogleLoading"   while the browser or the service is asked:
//       "Card/CancelButton" stops the sign-in
//   "FacebookSignInFailed"     a while after a Facebook sign-in the service did not finish
//   "LoginChoice/StatusText"   the Google sign-in's last status lines
//   "SideMenu/FacebookSignOut", "SideMenu/GoogleSignOut"   shown to a signed-in player
#include "client/account/FaceBookManager.h"
#include "client/account/GoogleLogin.h"
#include "client/account/LoginManager.h"
#include "client/account/UserDataManagement.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/NumberOfBingos.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/net/SocketHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/tickets/TicketPurchaseController.h"
#include "engine/ui/Notice.h"

namespace lottamo::scene {

namespace {

// An alpha of 160 out of 255 dims the scene to roughly a third of its brightness but leaves it
// visible.
const engine::Color kShade{0, 0, 0, 160};
// Handed to the LoadingErrorHandler of the failed sign-in notice.
constexpr double kSignInFailedSeconds = 4;
// Words on the paper panels.
const engine::Color kInk{0x1a, 0x1f, 0x4d, 0xff};

// A modal window over everything: a shade that takes the taps, and a paper card.
engine::GameObject& modal(engine::World& world, MainSceneParts& parts, const std::string& name,
                          Anchors card) {
  // The window covers the whole canvas and starts hidden; the manager that is given a pointer to
  // it decides when it shows.
  auto& window = area(world, *parts.canvas, name, {0, 0, 1, 1}, false);
  tint(window, kShade);
  // Callers give the card's place in dialog terms, and inDialog fits it to the layout, so one set
  // of anchors serves both screen shapes.
  image(area(world, window, "Card", inDialog(parts.layout, card)), "panel");
  return window;
}

// The result is dereferenced unchecked, so this is for windows made by modal(), which names the
// child "Card".
engine::GameObject& cardOf(engine::GameObject& window) {
  return *window.findChild("Card");
}

// Starts empty. The caller either writes a fixed text through the returned reference or hands the
// text to a manager that fills it in later.
engine::Text& question(engine::World& world, engine::GameObject& card, Anchors where, int size) {
  auto& t = text(area(world, card, "Question", where), "", size);
  t.color = kInk;
  return t;
}

// Carries the two pointers back to buildQuestions, which stores them in the sign-in manager. It
// owns neither object.
struct LinkingWindow {
  engine::GameObject* window;
  engine::Text* question;
};

// Builds the same question for both providers. The buttons are bound by method name: "confirm"
// names what CONTINUE calls on the manager, while NOT NOW calls "closeLinkingQuestion", which both
// managers therefore have to offer.
LinkingWindow linking(engine::World& world, MainSceneParts& parts, const std::string& name,
                      engine::Component& manager, const std::string& confirm) {
  auto& window = modal(world, parts, name, {0.15f, 0.22f, 0.85f, 0.78f});
  auto& card = cardOf(window);
  auto& q = question(world, card, {0.07f, 0.08f, 0.93f, 0.62f}, 24);
  button(world, card, "YesButton", {0.08f, 0.7f, 0.48f, 0.9f}, "button", "CONTINUE", manager,
         confirm);
  button(world, card, "NoButton", {0.52f, 0.7f, 0.92f, 0.9f}, "button_orange", "NOT NOW", manager,
         "closeLinkingQuestion");
  return {&window, &q};
}

// The waiting window for one provider. CANCEL is bound to "cancelSignIn" by name, so a manager
// passed here must offer that method.
engine::GameObject& loader(engine::World& world, MainSceneParts& parts, const std::string& name,
                           const std::string& provider, engine::Component& manager) {
  auto& window = modal(world, parts, name, {0.3f, 0.25f, 0.7f, 0.75f});
  auto& card = cardOf(window);
  question(world, card, {0.08f, 0.08f, 0.92f, 0.55f}, 24).text =
      "Signing in with " + provider + ".\nFinish in your browser, then come back.";
  button(world, card, "CancelButton", {0.3f, 0.66f, 0.7f, 0.9f}, "button_orange", "CANCEL", manager,
         "cancelSignIn");
  return window;
}

// Builds the sign-in windows and gives each to the manager that shows it. Both managers must
// already be in parts, as they are dereferenced at once and the buttons are bound to them.
void buildQuestions(engine::World& world, MainSceneParts& parts) {
  auto& fb = *parts.facebook;
  auto& google = *parts.google;
  // Going on differs by provider: Facebook's button starts the login directly, while Google's
  // first leads to the gender question below, whose answer starts the login.
  const auto fbLinking = linking(world, parts, "FacebookLinking", fb, "fbLoginFromRegisteredUser");
  fb.userExistWindow = fbLinking.window;
  fb.ifUserExistText = fbLinking.question;
  const auto googleLinking = linking(world, parts, "GoogleLinking", google, "enableGenderPanel");
  google.ifUserExistTextPanel = googleLinking.window;
  google.ifUserExistText = googleLinking.question;

  auto& gender = modal(world, parts, "GenderQuestion", {0.2f, 0.2f, 0.8f, 0.8f});
  auto& card = cardOf(gender);
  google.genderSelectionPanel = &gender;
  // This text is left empty here and handed to the Google manager, which has the player's name to
  // put in it.
  google.userNameTextInGenderPanel = &question(world, card, {0.08f, 0.05f, 0.92f, 0.25f}, 24);
  image(area(world, card, "FemaleAvatar", {0.14f, 0.3f, 0.44f, 0.66f}), "avatar_female")
      .preserveAspect = true;
  image(area(world, card, "MaleAvatar", {0.56f, 0.3f, 0.86f, 0.66f}), "avatar_male")
      .preserveAspect = true;
  // The bound string holds the method's name and its argument, so renaming the method means
  // changing this string and the one for the other button. The argument is the gender sent on: 0
  // here, 1 for male.
  button(world, card, "FemaleButton", {0.08f, 0.72f, 0.48f, 0.9f}, "button", "FEMALE", google,
         "GmailLoginFromRegisteredUser(0)");
  button(world, card, "MaleButton", {0.52f, 0.72f, 0.92f, 0.9f}, "button", "MALE", google,
         "GmailLoginFromRegisteredUser(1)");

  auto& success = modal(world, parts, "SignInSuccess", {0.3f, 0.25f, 0.7f, 0.75f});
  auto& successCard = cardOf(success);
  question(world, successCard, {0.08f, 0.08f, 0.92f, 0.58f}, 26).text =
      "You are signed in.\nYour coins and wins stay with your account.";
  // Both managers share this one window, so its button is bound to the Facebook manager even when
  // the sign-in was Google's. closeSuccessPanel must therefore not depend on a Facebook sign-in
  // having taken place.
  button(world, successCard, "OkButton", {0.3f, 0.66f, 0.7f, 0.9f}, "button", "OK", fb,
         "closeSuccessPanel");
  fb.SUCCESS_PANEL = &success;
  google.SUCCESS_PANEL = &success;

  // Each provider gets its own waiting window, so CANCEL reaches the manager whose sign-in is
  // under way.
  fb.loading = &loader(world, parts, "FacebookLoading", "Facebook", fb);
  google.Loading = &loader(world, parts, "GoogleLoading", "Google", google);

  // A Facebook sign-in the service did not finish is told for a while where the lobby's notices
  // show, over the choice it leaves the player at.
  auto& failed =
      area(world, *parts.canvas, "FacebookSignInFailed", lobbyNoticeArea(parts.layout), false);
  // The notice takes no taps, so the choice beneath it can still be used while it shows.
  tint(failed, kNoticePaper).raycastTarget = false;
  failed.addComponent<engine::Notice>();
  text(area(world, failed, "Text", {0.05f, 0.1f, 0.95f, 0.9f}), "Sign-in failed. Please try again.",
       22)
      .color = kInk;
  failed.addComponent<LoadingErrorHandler>(kSignInFailedSeconds);
  fb.signInFailedNotice = &failed;

  // A child of the login choice, so the status lines are hidden whenever that window is.
  auto& status = area(world, *parts.loginChoice, "StatusText", {0.04f, 0.62f, 0.33f, 0.97f});
  google.statusText = &text(status, "", 16, engine::TextAlign::Left);
}

// Sign-out controls in the side menu, beneath the player's name; LoginManager shows the one that
// fits the sign-in.
void buildSignOut(engine::World& world, MainSceneParts& parts) {
  auto& menu = *parts.menu;
  // Both buttons take the same place in the menu, so at most one of them may be active at a time.
  const Anchors where{0.5f, 0.135f, 0.96f, 0.19f};
  auto& fbOut = button(world, menu, "FacebookSignOut", where, "button_blue", "SIGN OUT",
                       *parts.facebook, "facebookLogout")
                    .gameObject();
  auto& googleOut = button(world, menu, "GoogleSignOut", where, "button_orange", "SIGN OUT",
                           *parts.google, "OnSignOut")
                        .gameObject();
  // Both start hidden, which is right for a guest; one appears once a sign-in is known.
  fbOut.SetActive(false);
  googleOut.SetActive(false);
  // The same two buttons go to three components under several field names, fbLogOutButton and
  // fblogOutBtn_ being one object. If a button is replaced, all of these pointers have to follow,
  // or one component would switch a button that another no longer uses.
  parts.facebook->fbLogOutButton = &fbOut;
  parts.facebook->fblogOutBtn_ = &fbOut;
  parts.facebook->glogOutBtn_ = &googleOut;
  parts.google->googleLogoutButton = &googleOut;
  parts.google->fblogOutBtn_ = &fbOut;
  parts.google->glogOutBtn_ = &googleOut;
  parts.login->menuFacebookLogoutButton = &fbOut;
  parts.login->menuGoogleLogoutButton = &googleOut;
}

// Hands both managers the parts of the scene they act on after a sign-in. It only reads what other
// builders made, so the profile, ticket windows, lobby, panels and web service must be in parts by
// now; a pointer still unset would be passed on as it is.
void wire(MainSceneParts& parts) {
  auto& fb = *parts.facebook;
  auto& google = *parts.google;
  auto& profile = *parts.profile;
  auto* bingos = parts.canvas->getComponent<NumberOfBingos>();
  // Looked up on the socket's object, so the component has to be added there before this runs.
  auto* live = parts.socket->gameObject().getComponent<GameLiveEvents>();

  fb.profilePicture = profile.userImageInMenu;
  fb.profileName = profile.playerName;
  // Takes the pictures the profile lists at this moment. buildTriple clears and refills that list,
  // so the sharing windows have to be built before this, or the managers would miss the three
  // pictures.
  fb.tripleImage = profile.tripleImage;
  fb.userDetailsPanel = parts.loginChoice;
  // The two "must sign in" windows belong to the ticket controller and are lent to both managers.
  fb.mustSigninWindow = parts.tickets->mustSignInWindow;
  fb.loginForCashPanel = parts.tickets->mustSignInWindowUnskippable;
  fb.webServiceCS = parts.webService;
  fb.lobby = parts.lobby;
  fb.userDataManagement = &profile;
  fb.panelManager = parts.panels;
  fb.numberOfBingos = bingos;
  fb.gameLiveEvents = live;

  google.userProfile = profile.userImageInMenu;
  google.tripleImage = profile.tripleImage;
  google.playerDetailsPanel = parts.loginChoice;
  google.mustLoginPanel = parts.tickets->mustSignInWindow;
  google.loginForCashPanel = parts.tickets->mustSignInWindowUnskippable;
  google.webServiceCS = parts.webService;
  google.lobby = parts.lobby;
  google.loginManager = parts.login;
  google.userDataManagement = &profile;
  google.panelManager = parts.panels;
  google.numberOfBingos = bingos;
  google.gameLiveEvents = live;

  // The link back: the lobby can reach either manager, and each manager reaches the lobby.
  parts.lobby->FaceBookManagerCs = &fb;
  parts.lobby->GoogleLoginCs = &google;
}

}  // namespace

// Entry point for the sign-in part. The managers, menu, login choice and canvas must exist
// beforehand, because the first two steps attach buttons and windows to them.
void buildSignIn(engine::World& world, MainSceneParts& parts) {
  buildQuestions(world, parts);
  buildSignOut(world, parts);
  wire(parts);
}

}  // namespace lottamo::scene
