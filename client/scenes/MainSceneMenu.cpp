#include "client/account/UserDataManagement.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenMenuJumps.h"
#include "client/lobby/LobbyScreenMenuScroll.h"
#include "client/media/SoundManager.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/UiTexts.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/social/TextSetter.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Notice.h"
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

// The rows of the menu, top to bottom, as the captions name them. A row shows only once a
// feature has registered an entry for it.
constexpr const char* kRows[] = {"ClassicBingo", "RealPrize", "ClaimPrize",         "Tutorials",
                                 "Sound",        "Settings",  "TermsAndConditions", "Credits",
                                 "ContactUs",    "Privacy",   "EditProfile",        "CloseMenu"};
constexpr float kRowHeight = 0.075f, kRowGap = 0.006f;  // all twelve rows fit
const engine::Color kRowColour{52, 44, 110, 255};

float menuWidth(const SceneLayout& layout) {
  return layout.portrait ? 0.72f : kMenuWidth;
}

engine::Text& menuRow(engine::World& world, engine::GameObject& list, const std::string& name,
                      const std::string& caption) {
  auto& row = area(world, list, name, {0.06f, 0, 0.94f, kRowHeight}, false);
  tint(row, kRowColour);
  auto& label =
      text(area(world, row, "Label", {0.05f, 0, 0.95f, 1}), caption, 18, engine::TextAlign::Left);
  label.bold = true;
  return label;
}

void buildMenu(engine::World& world, MainSceneParts& parts) {
  const float width = menuWidth(parts.layout);
  // A catcher beside the open menu: a tap there closes it. Its shade reaches under the menu too,
  // so the whole lobby is dimmed and out of reach; taps pass through the shade to the catcher.
  auto& closer = area(world, *parts.canvas, "MenuCloser", {width, 0, 1, 1}, false);
  closer.addComponent<engine::Button>().bind(*parts.panels, "closeMenu");
  auto& shade = area(world, closer, "Shade", {-width / (1 - width), 0, 1, 1});
  tint(shade, kShade).raycastTarget = false;
  parts.panels->menuCloseRaycaster = &closer;

  auto& menu = area(world, *parts.canvas, "SideMenu", {0, 0, width, 1});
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
  // The player's picture and name at the top, clear of the menu's left edge.
  const float side = parts.layout.across(96) / width;
  profile.userImageInMenu = &image(
      area(world, menu, "ProfilePicture", {0.05f, 0.04f, 0.05f + side, 0.16f}), "avatar_female");
  profile.userImageInMenu->preserveAspect = true;
  profile.playerAvatar =
      &image(area(world, menu, "Avatar", {0.05f, 0.04f, 0.05f + side, 0.16f}), "avatar_female");
  profile.playerAvatar->preserveAspect = true;
  profile.playerName = &text(area(world, menu, "PlayerName", {0.1f + side, 0.05f, 0.97f, 0.12f}),
                             "", 24, engine::TextAlign::Left);
  profile.playerName->bold = true;
  profile.bingoCount =
      &text(area(world, menu, "BingoCount", {0.1f + side, 0.12f, 0.97f, 0.18f}, false), "0", 18,
            engine::TextAlign::Left);

  // The captions are written when the lobby starts, not when the menu first opens.
  auto& captions = parts.canvas->addComponent<TextSetter>();
  captions.classicBingo = &menuRow(world, list, "ClassicBingo", "");
  captions.realPrice = &menuRow(world, list, "RealPrize", "");
  captions.CLAIM_PRIZE_ = &menuRow(world, list, "ClaimPrize", "");
  captions.TUTORIALS_ = &menuRow(world, list, "Tutorials", "");
  captions.SOUND_ = &menuRow(world, list, "Sound", "");
  captions.TandC_ = &menuRow(world, list, "TermsAndConditions", "");
  captions.CREDITS = &menuRow(world, list, "Credits", "");
  captions.CONTACTUS = &menuRow(world, list, "ContactUs", "");
  captions.PRIVACY = &menuRow(world, list, "Privacy", "");
  menuRow(world, list, "Settings", "SETTINGS");
  menuRow(world, list, "EditProfile", "EDIT PROFILE");
  menuRow(world, list, "CloseMenu", "CLOSE");

  // What is built now: the two rows of the lobby, the sound switch, the profile editor (for a
  // guest; it closes the menu for everyone) and closing.
  auto& jumps = list.addComponent<LobbyScreenMenuJumps>();
  jumps.classicRow = parts.classicRow;
  jumps.realRow = parts.realRow;
  jumps.panels = parts.panels;
  parts.menuEntries.push_back({"ClassicBingo", &jumps, LobbyScreenMenuJumps::kShowClassicGames});
  parts.menuEntries.push_back({"RealPrize", &jumps, LobbyScreenMenuJumps::kShowRealGames});
  parts.menuEntries.push_back({"Sound", parts.sounds, "muteAndunmute"});
  parts.menuEntries.push_back({"EditProfile", &profile, "setDataForUserEdit"});
  parts.menuEntries.push_back({"CloseMenu", parts.panels, "closeMenu"});
}

// Where the editor's card sits on the screen, and a place on the card in screen terms, so the
// editor's parts stay its direct children over the shade.
constexpr Anchors kEditorCard{0.25f, 0.15f, 0.75f, 0.85f};
Anchors onCard(const SceneLayout& layout, Anchors a) {
  const Anchors c = inDialog(layout, kEditorCard);
  const float w = c.x1 - c.x0, h = c.y1 - c.y0;
  return {c.x0 + w * a.x0, c.y0 + h * a.y0, c.x0 + w * a.x1, c.y0 + h * a.y1};
}

void buildProfileEditor(engine::World& world, MainSceneParts& parts) {
  auto& profile = *parts.profile;
  // A modal window: its shade keeps the lobby beneath from being seen as usable or tapped.
  auto& editor = area(world, *parts.canvas, "ProfileEditor", {0, 0, 1, 1}, false);
  tint(editor, kModalShade);
  image(area(world, editor, "Card", inDialog(parts.layout, kEditorCard)), "panel");
  profile.playerDetailPanel = &editor;
  auto& title = text(area(world, editor, "Title", onCard(parts.layout, {0.1f, 0.03f, 0.9f, 0.15f})),
                     "YOUR PROFILE", 28);
  title.bold = true;
  title.color = kInk;
  auto& input = area(world, editor, "NameInput", onCard(parts.layout, {0.15f, 0.2f, 0.85f, 0.33f}));
  tint(input, kField);
  auto& field = input.addComponent<engine::InputField>();
  field.placeholder = "Your name";
  field.characterLimit = 20;
  profile.playerNameInput = &field;
  auto& female = button(world, editor, "Female", onCard(parts.layout, {0.2f, 0.38f, 0.45f, 0.68f}),
                        "avatar_female", "", profile, "setUserGender(0)");
  auto& male = button(world, editor, "Male", onCard(parts.layout, {0.55f, 0.38f, 0.8f, 0.68f}),
                      "avatar_male", "", profile, "setUserGender(1)");
  profile.female = female.gameObject().getComponent<engine::Image>();
  profile.male = male.gameObject().getComponent<engine::Image>();
  profile.female->preserveAspect = true;
  profile.male->preserveAspect = true;
  button(world, editor, "Save", onCard(parts.layout, {0.15f, 0.74f, 0.48f, 0.92f}), "button",
         "SAVE", profile, "setUserNameAndGender");
  auto& close = area(world, editor, "Close", onCard(parts.layout, {0.52f, 0.74f, 0.85f, 0.92f}));
  image(close, "button_orange");
  text(area(world, close, "Label", {0.05f, 0.1f, 0.95f, 0.9f}), "CLOSE", 22).bold = true;
  close.addComponent<engine::Button>().onClick([&editor] { editor.SetActive(false); });

  auto& alert =
      area(world, editor, "NoNameAlert", onCard(parts.layout, {0.1f, 0.33f, 0.9f, 0.38f}), false);
  text(alert, "Please enter a name", 18).color = {255, 80, 80, 255};
  profile.noNameAlert = &alert;
  auto& saveFailed =
      area(world, editor, "SaveFailed", onCard(parts.layout, {0.1f, 0.33f, 0.9f, 0.38f}), false);
  text(saveFailed, "Not saved. Please try again.", 18).color = {255, 80, 80, 255};
  profile.saveFailedAlert = &saveFailed;

  // A confirmation that goes by itself, where the lobby's notices show; it takes no taps from
  // what lies beneath.
  auto& updated =
      area(world, *parts.canvas, "ProfileUpdated", lobbyNoticeArea(parts.layout), false);
  tint(updated, kNoticePaper).raycastTarget = false;
  updated.addComponent<engine::Notice>();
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

void buildMenuEntries(engine::World& /*world*/, MainSceneParts& parts) {
  auto* list = parts.menu->findChild("Scroll/Content");
  float y = kRowGap;
  for (const char* name : kRows) {
    auto* row = list->findChild(name);
    bool bound = false;
    for (auto& entry : parts.menuEntries) {
      if (entry.row != name || !entry.target)
        continue;
      auto* pressable = row->getComponent<engine::Button>();
      if (!pressable)
        pressable = &row->addComponent<engine::Button>();
      pressable->bind(*entry.target, entry.method);
      bound = true;
    }
    if (!bound)
      continue;
    auto* rect = row->getComponent<engine::RectTransform>();
    rect->anchorMin.y = y;
    rect->anchorMax.y = y + kRowHeight;
    row->SetActive(true);
    y += kRowHeight + kRowGap;
  }
}

void buildMenuAndProfile(engine::World& world, MainSceneParts& parts) {
  buildMenu(world, parts);
  buildProfileEditor(world, parts);
}

}  // namespace lottamo::scene
