#include "client/account/UserDataManagement.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenMenuScroll.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/UiTexts.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/social/TextSetter.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

const engine::Color kMenuColour{28, 22, 64, 245};
const engine::Color kShade{0, 0, 0, 120};
const engine::Color kModalShade{0, 0, 0, 160};
// Words on the paper panels, and the name field on them.
const engine::Color kInk{0x1a, 0x1f, 0x4d, 0xff};
const engine::Color kField{232, 232, 242, 255};
constexpr double kConfirmationSeconds = 3;
constexpr float kMenuWidth = 0.34f;

// The menu slides in ("Enter") while its integer "status" is 1 and out ("Leave", then not drawn)
// otherwise.
engine::AnimatorController menuController() {
  using Op = engine::AnimatorCondition::Op;
  engine::AnimatorController c{"Leave", {"Leave", "Enter"}, {}};
  c.transitions.push_back({"Leave", "Enter", "", {{"status", Op::Equals, 1}}, 0});
  c.transitions.push_back({"Enter", "Leave", "", {{"status", Op::NotEqual, 1}}, 0});
  return c;
}

engine::Text& caption(engine::World& world, engine::GameObject& list, const std::string& name,
                      int row) {
  const float y = 0.02f + row * 0.085f;
  return text(area(world, list, name, {0.08f, y, 0.92f, y + 0.075f}), "", 20,
              engine::TextAlign::Left);
}

void buildMenu(engine::World& world, MainSceneParts& parts) {
  // A catcher beside the open menu: a tap there closes it. Its shade reaches under the menu too,
  // so the whole lobby is dimmed and out of reach; taps pass through the shade to the catcher.
  auto& closer = area(world, *parts.canvas, "MenuCloser", {kMenuWidth, 0, 1, 1}, false);
  closer.addComponent<engine::Button>().bind(*parts.panels, "closeMenu");
  auto& shade = area(world, closer, "Shade", {-kMenuWidth / (1 - kMenuWidth), 0, 1, 1});
  tint(shade, kShade).raycastTarget = false;
  parts.panels->menuCloseRaycaster = &closer;

  auto& menu = area(world, *parts.canvas, "SideMenu", {0, 0, kMenuWidth, 1});
  parts.menu = &menu;
  tint(menu, kMenuColour);
  parts.panels->menuPanelAnimator = &menu.addComponent<engine::Animator>(menuController());

  auto& view = area(world, menu, "Scroll", {0, 0.2f, 1, 1});
  auto& list = area(world, view, "Content", {0, 0, 1, 1});
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.content = &list;
  // The catcher shows exactly while the menu is open, so its enabling marks each opening.
  closer.addComponent<resetMenuScrollrect>().menuScroll = &scroll;

  auto& profile = *parts.profile;
  // Clear of the menu's left edge and of the name beside it on the narrow portrait menu too.
  profile.userImageInMenu =
      &image(box(world, menu, "ProfilePicture", {0.25f, 0.1f}, {96, 96}), "avatar_female");
  profile.playerAvatar =
      &image(box(world, menu, "Avatar", {0.25f, 0.1f}, {64, 64}), "avatar_female");
  profile.playerName = &text(area(world, menu, "PlayerName", {0.5f, 0.05f, 0.98f, 0.12f}), "", 24,
                             engine::TextAlign::Left);
  profile.bingoCount = &text(area(world, menu, "BingoCount", {0.5f, 0.12f, 0.98f, 0.18f}, false),
                             "0", 18, engine::TextAlign::Left);

  // The captions are written when the lobby starts, not when the menu first opens.
  auto& captions = parts.canvas->addComponent<TextSetter>();
  captions.classicBingo = &caption(world, list, "ClassicBingo", 0);
  captions.realPrice = &caption(world, list, "RealPrize", 1);
  captions.CLAIM_PRIZE_ = &caption(world, list, "ClaimPrize", 2);
  captions.TUTORIALS_ = &caption(world, list, "Tutorials", 3);
  captions.SOUND_ = &caption(world, list, "Sound", 4);
  captions.TandC_ = &caption(world, list, "TermsAndConditions", 5);
  captions.CREDITS = &caption(world, list, "Credits", 6);
  captions.CONTACTUS = &caption(world, list, "ContactUs", 7);
  captions.PRIVACY = &caption(world, list, "Privacy", 8);
  button(world, list, "EditProfile", {0.08f, 0.8f, 0.92f, 0.88f}, "button_blue", "EDIT PROFILE",
         profile, "setDataForUserEdit");
  button(world, list, "CloseMenu", {0.08f, 0.9f, 0.92f, 0.98f}, "button_orange", "CLOSE",
         *parts.panels, "closeMenu");
}

// Where the editor's card sits on the screen, and a place on the card in screen terms, so the
// editor's parts stay its direct children over the shade.
constexpr Anchors kEditorCard{0.25f, 0.15f, 0.75f, 0.85f};
Anchors onCard(Anchors a) {
  const float w = kEditorCard.x1 - kEditorCard.x0, h = kEditorCard.y1 - kEditorCard.y0;
  return {kEditorCard.x0 + w * a.x0, kEditorCard.y0 + h * a.y0, kEditorCard.x0 + w * a.x1,
          kEditorCard.y0 + h * a.y1};
}

void buildProfileEditor(engine::World& world, MainSceneParts& parts) {
  auto& profile = *parts.profile;
  // A modal window: its shade keeps the lobby beneath from being seen as usable or tapped.
  auto& editor = area(world, *parts.canvas, "ProfileEditor", {0, 0, 1, 1}, false);
  tint(editor, kModalShade);
  image(area(world, editor, "Card", kEditorCard), "panel");
  profile.playerDetailPanel = &editor;
  auto& title =
      text(area(world, editor, "Title", onCard({0.1f, 0.03f, 0.9f, 0.15f})), "YOUR PROFILE", 28);
  title.bold = true;
  title.color = kInk;
  auto& input = area(world, editor, "NameInput", onCard({0.15f, 0.2f, 0.85f, 0.33f}));
  tint(input, kField);
  auto& field = input.addComponent<engine::InputField>();
  field.placeholder = "Your name";
  field.characterLimit = 20;
  profile.playerNameInput = &field;
  auto& female = button(world, editor, "Female", onCard({0.2f, 0.38f, 0.45f, 0.68f}),
                        "avatar_female", "", profile, "setUserGender(0)");
  auto& male = button(world, editor, "Male", onCard({0.55f, 0.38f, 0.8f, 0.68f}), "avatar_male", "",
                      profile, "setUserGender(1)");
  profile.female = female.gameObject().getComponent<engine::Image>();
  profile.male = male.gameObject().getComponent<engine::Image>();
  profile.female->preserveAspect = true;
  profile.male->preserveAspect = true;
  button(world, editor, "Save", onCard({0.15f, 0.74f, 0.48f, 0.92f}), "button", "SAVE", profile,
         "setUserNameAndGender");
  auto& close = area(world, editor, "Close", onCard({0.52f, 0.74f, 0.85f, 0.92f}));
  image(close, "button_orange");
  text(area(world, close, "Label", {0.05f, 0.1f, 0.95f, 0.9f}), "CLOSE", 22).bold = true;
  close.addComponent<engine::Button>().onClick([&editor] { editor.SetActive(false); });

  auto& alert = area(world, editor, "NoNameAlert", onCard({0.1f, 0.33f, 0.9f, 0.38f}), false);
  text(alert, "Please enter a name", 18).color = {255, 80, 80, 255};
  profile.noNameAlert = &alert;

  // A confirmation that goes by itself, above where the in-game toast shows; like that toast it
  // takes no taps from what lies beneath.
  auto& updated = area(world, *parts.canvas, "ProfileUpdated", {0.3f, 0.68f, 0.7f, 0.78f}, false);
  image(updated, "panel").raycastTarget = false;
  text(area(world, updated, "Text", {0.05f, 0.1f, 0.95f, 0.9f}), "Profile updated", 22).color =
      kInk;
  updated.addComponent<LoadingErrorHandler>(kConfirmationSeconds);
  profile.updateToaster = &updated;

  // Two built-in avatars and the buttons' selected looks.
  profile.gender_selection = {
      engine::Sprite::ofAsset("avatar_female"), engine::Sprite::ofAsset("avatar_female"),
      engine::Sprite::ofAsset("avatar_male"), engine::Sprite::ofAsset("avatar_male")};
  profile.defaultAvatar = engine::Sprite::ofAsset("avatar_female");
}

}  // namespace

void buildMenuAndProfile(engine::World& world, MainSceneParts& parts) {
  buildMenu(world, parts);
  buildProfileEditor(world, parts);
}

}  // namespace lottamo::scene
