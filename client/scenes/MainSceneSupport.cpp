// The support corner of the main scene, reached from the side menu. Objects found by name:
//   ".../SideMenu/Scroll/Content/Tutorials"   TUTORIAL: the tutorial page or clip
//   ".../TermsAndConditions", ".../Privacy"   the terms and privacy pages
//   ".../Credits"                             the about panel
//   ".../ContactUs"                           the feedback form
//   "AboutPanel"     "Card/Version" (the version), "Card/Terms", "Card/Privacy",
//                    "Card/MoreGames", "Card/RateUs", "Card/CloseButton"
//   "RatePanel"      the rate-the-app prompt: "Card/RateNow", "Card/Later"
//   "FeedbackPanel"  "Card/Email", "Card/Subject", "Card/Description" (inputs), "Card/Complete"
//                    and "Card/Failed" (messages), "Card/Send", "Card/MailUs", "Card/CloseButton"
//   "FeedbackThanks" the thank-you panel: "Card/OkButton"
//   "TutorialPanel"  the tutorial clip: "Screen", "Status", "CloseButton"
// The components (Veltrona, UserFeedback, WebView, VideoTutorial) sit on "MainCanvas". These
// panels are built before the loaders, which draw over them.
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/support/UserFeedback.h"
#include "client/support/Veltrona.h"
#include "client/support/VideoTutorial.h"
#include "client/support/WebView.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/InputField.h"
#include "engine/video/VideoPlayer.h"

namespace lottamo::scene {

namespace {

// Builds the panels behind the side menu's support rows and connects them to the components that
// run them. buildSupport creates the feedback, web and tutorial components, takes the Veltrona one
// from MainSceneParts, and then lets one builder per topic lay out widgets and store pointers to
// them in the owning component. Buttons are bound by target and method name, so a tap goes
// straight to that component. Menu rows are only recorded in the shared parts. The finished
// windows are added to the back controller last, because their pointers exist only once the
// builders have run.
const engine::Color kModalShade{0, 0, 0, 160};
const engine::Color kField{232, 232, 242, 255};
const engine::Color kAlert{0xb0, 0x1c, 0x1c, 0xff};

// Dereferences the lookup without a check, so it may only be given a panel that has a direct
// "Card" child. The panels from dialog are used this way; the tutorial panel is a plain area and
// has no card.
engine::GameObject& cardOf(engine::GameObject& panel) {
  return *panel.findChild("Card");
}

// Anchors are fractions of the parent in the order left, top, right, bottom, with y growing
// downwards: the title takes 0.03 to 0.13 of the card's height, while a close button at 0.86 sits
// near its foot.
engine::Text& title(engine::World& world, engine::GameObject& card, const std::string& words) {
  auto& label = inked(world, card, "Title", {0.05f, 0.03f, 0.95f, 0.13f}, words, 28);
  label.bold = true;
  return label;
}

// The returned reference belongs to the new object's component; buildFeedback keeps its address in
// UserFeedback, so the field has to live as long as the form is used.
engine::InputField& input(engine::World& world, engine::GameObject& card, const std::string& name,
                          Anchors where, const std::string& placeholder, int limit) {
  auto& object = area(world, card, name, where);
  tint(object, kField);
  auto& field = object.addComponent<engine::InputField>();
  field.placeholder = placeholder;
  field.characterLimit = limit;
  return field;
}

// A row of the side menu made an entry: it opens `method` of `target` and closes the menu.
void menuEntry(MainSceneParts& parts, const std::string& row, engine::Component& target,
               const std::string& method) {
  // The method travels as a string, so renaming it in the target class without changing it here
  // still compiles. The target is held by address and must outlive the entry.
  parts.menuEntries.push_back({row, &target, method});
  parts.menuEntries.push_back({row, parts.panels, "closeMenu"});
}

// The version label is created empty and handed to Veltrona through versionText, as its words are
// not known here.
void buildAbout(engine::World& world, MainSceneParts& parts, Veltrona& about) {
  auto& panel = dialog(world, parts, "AboutPanel", {0.25f, 0.08f, 0.75f, 0.92f});
  auto& card = cardOf(panel);
  title(world, card, "ABOUT LOTTAMO");
  inked(world, card, "VersionCaption", {0.1f, 0.15f, 0.5f, 0.23f}, "Version", 22);
  about.versionText = &inked(world, card, "Version", {0.5f, 0.15f, 0.9f, 0.23f}, "", 22);
  auto& android = area(world, card, "AndroidInfo", {0.08f, 0.26f, 0.92f, 0.56f}, false);
  inked(world, android, "Text", {0, 0, 1, 1},
        "75-ball bingo with players everywhere: classic games for coins and money, real-prize "
        "games for sponsored prizes.",
        20);
  // This area has exactly the rectangle of AndroidInfo, so showing both at once would print one
  // text over the other.
  auto& other = area(world, card, "OtherInfo", {0.08f, 0.26f, 0.92f, 0.56f}, false);
  inked(world, other, "Text", {0, 0, 1, 1}, "Lottamo is on phones too: find it in your app store.",
        20);
  about.androidInfo = &android;
  // The member called iOSinfo receives the "OtherInfo" area; a search by object name will not find
  // it under the member's name.
  about.iOSinfo = &other;
  button(world, card, "Terms", {0.06f, 0.6f, 0.48f, 0.7f}, "button_blue", "TERMS", about,
         "showTermsAndCondition");
  button(world, card, "Privacy", {0.52f, 0.6f, 0.94f, 0.7f}, "button_blue", "PRIVACY", about,
         "showPrivacy");
  button(world, card, "MoreGames", {0.06f, 0.73f, 0.48f, 0.83f}, "button", "MORE GAMES", about,
         "redirect_to_playstore");
  button(world, card, "RateUs", {0.52f, 0.73f, 0.94f, 0.83f}, "button", "RATE US", about,
         "rateUsManager");
  button(world, card, "CloseButton", {0.3f, 0.86f, 0.7f, 0.96f}, "button_orange", "CLOSE", about,
         "closeAbout");
  about.aboutPanel = &panel;
}

void buildRatePrompt(engine::World& world, MainSceneParts& parts, Veltrona& about) {
  auto& panel = dialog(world, parts, "RatePanel", {0.3f, 0.25f, 0.7f, 0.75f});
  auto& card = cardOf(panel);
  title(world, card, "ENJOYING LOTTAMO?");
  inked(world, card, "Text", {0.08f, 0.2f, 0.92f, 0.6f},
        "Tell others what you think: rate Lottamo in the store.", 22);
  button(world, card, "RateNow", {0.06f, 0.7f, 0.48f, 0.88f}, "button", "RATE NOW", about,
         "rateUsnow");
  button(world, card, "Later", {0.52f, 0.7f, 0.94f, 0.88f}, "button_orange", "LATER", about,
         "closeRatePanel");
  about.ratePanel = &panel;
}

// Needs both components: the form's fields, messages and panels belong to UserFeedback, while the
// e-mail button calls Veltrona.
void buildFeedback(engine::World& world, MainSceneParts& parts, UserFeedback& feedback,
                   Veltrona& about) {
  auto& panel = dialog(world, parts, "FeedbackPanel", {0.2f, 0.06f, 0.8f, 0.94f});
  auto& card = cardOf(panel);
  title(world, card, "CONTACT US");
  feedback.email_ =
      &input(world, card, "Email", {0.06f, 0.15f, 0.94f, 0.25f}, "Your e-mail address", 254);
  feedback.subject_ = &input(world, card, "Subject", {0.06f, 0.28f, 0.94f, 0.38f}, "Subject", 200);
  auto& description = input(world, card, "Description", {0.06f, 0.41f, 0.94f, 0.64f},
                            "What would you like to tell us?", 4000);
  description.multiLine = true;
  feedback.description_ = &description;

  // Both messages share the strip from 0.66 to 0.76, between the description's end at 0.64 and the
  // buttons' start at 0.8. This one has fixed words; the other starts empty and its label is
  // passed on separately so that its words can be set later.
  auto& complete = area(world, card, "Complete", {0.05f, 0.66f, 0.95f, 0.76f}, false);
  text(complete, "Please enter your e-mail address, a subject and your message.", 18).color =
      kAlert;
  feedback.validateFeedbackdata = &complete;
  auto& failed = area(world, card, "Failed", {0.05f, 0.66f, 0.95f, 0.76f}, false);
  auto& why = text(failed, "", 18);
  why.color = kAlert;
  feedback.requestFailed = &failed;
  feedback.requestFailedText = &why;

  button(world, card, "Send", {0.04f, 0.8f, 0.34f, 0.93f}, "button", "SEND", feedback,
         "sendFeedback");
  button(world, card, "MailUs", {0.36f, 0.8f, 0.64f, 0.93f}, "button_blue", "E-MAIL", about,
         "contactUs");
  button(world, card, "CloseButton", {0.66f, 0.8f, 0.96f, 0.93f}, "button_orange", "CLOSE",
         feedback, "closeFeedbackPanel");
  feedback.feedbackPanel = &panel;

  // The thanks are a dialog of their own beside the form, not a child of it, so they can stay up
  // when the form is hidden.
  auto& thanks = dialog(world, parts, "FeedbackThanks", {0.3f, 0.3f, 0.7f, 0.7f});
  auto& thanksCard = cardOf(thanks);
  title(world, thanksCard, "THANK YOU!");
  inked(world, thanksCard, "Text", {0.08f, 0.2f, 0.92f, 0.6f},
        "Your feedback has reached us. We read every message.", 22);
  button(world, thanksCard, "OkButton", {0.3f, 0.68f, 0.7f, 0.88f}, "button", "OK", feedback,
         "closeThanks");
  feedback.success = &thanks;
  // Copied out of the parts now, so the web service and the panels must be set there before
  // buildSupport runs.
  feedback.webServiceCS = parts.webService;
  feedback.GamePanelManagementCs = parts.panels;
}

void buildTutorial(engine::World& world, MainSceneParts& parts, VideoTutorial& tutorial) {
  // Covers the whole canvas and uses neither dialog nor a card, so its children hang directly on
  // the panel.
  auto& panel = area(world, *parts.canvas, "TutorialPanel", {0, 0, 1, 1}, false);
  tint(panel, {0, 0, 0, 230});
  // The picture ends at 0.84 of the height and the close button starts at 0.87 on a wide screen or
  // 0.9 upright, so the clip does not cover the button in either layout.
  auto& screen = area(world, panel, "Screen", {0.05f, 0.05f, 0.95f, 0.84f});
  auto& picture = image(screen, "");
  picture.preserveAspect = true;
  picture.color = {255, 255, 255, 255};
  picture.raycastTarget = false;
  auto& player = screen.addComponent<engine::VideoPlayer>();
  // The player draws into the image and plays through the audio source on the same object; the
  // tutorial component gets the player and the sound below, but not the image.
  player.targetImage = &picture;
  auto& sound = screen.addComponent<engine::AudioSource>("TutorialAudio");
  player.audioOutput = &sound;
  // Lies inside the screen's rectangle and is created after it, which puts the words over the
  // picture.
  tutorial.statusText = &text(area(world, panel, "Status", {0.1f, 0.4f, 0.9f, 0.5f}), "", 26);
  button(world, panel, "CloseButton",
         oriented(parts.layout.portrait, {0.38f, 0.87f, 0.62f, 0.97f}, {0.3f, 0.9f, 0.7f, 0.96f}),
         "button_orange", "CLOSE", tutorial, "stopVideo");
  tutorial.tutorialPanel = &panel;
  tutorial.videoPlayer = &player;
  tutorial.audioSource = &sound;
}

}  // namespace

// Forwards to the overload that takes a parent and a shade, supplying the canvas, the common modal
// shade and anchors fitted to the layout by inDialog.
engine::GameObject& dialog(engine::World& world, MainSceneParts& parts, const std::string& name,
                           Anchors wide) {
  return dialog(world, *parts.canvas, name, inDialog(parts.layout, wide), kModalShade);
}

void buildSupport(engine::World& world, MainSceneParts& parts) {
  // Unlike the three components added below, this one must already exist in the parts.
  auto& about = *parts.about;
  auto& feedback = parts.canvas->addComponent<UserFeedback>();
  auto& tutorial = parts.canvas->addComponent<VideoTutorial>();
  auto& web = parts.canvas->addComponent<WebView>();
  web.socketHandler = parts.socket;
  web.videoTutorial = &tutorial;

  buildAbout(world, parts, about);
  buildRatePrompt(world, parts, about);
  buildFeedback(world, parts, feedback, about);
  buildTutorial(world, parts, tutorial);

  // The row calls the WebView rather than the VideoTutorial; the WebView was given the tutorial
  // above and can reach the clip through it.
  menuEntry(parts, "Tutorials", web, "invokeWebViewMethod");
  menuEntry(parts, "TermsAndConditions", about, "showTermsAndCondition");
  menuEntry(parts, "Credits", about, "showAbout");
  menuEntry(parts, "ContactUs", feedback, "showFeedbackPanel");
  menuEntry(parts, "Privacy", about, "showPrivacy");

  auto& back = *parts.back;
  // Must follow the four builders, which set these pointers. The rate prompt is listed before the
  // about panel and the thanks before the form, the reverse of the order in which each pair is
  // built.
  for (auto* window : {about.ratePanel.get(), about.aboutPanel.get(), feedback.success.get(),
                       feedback.feedbackPanel.get(), tutorial.tutorialPanel.get()})
    back.gameWindows.push_back(window);
}

}  // namespace lottamo::scene
