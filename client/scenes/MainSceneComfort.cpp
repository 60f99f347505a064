// The settings panel of the player's comforts, opened from the side menu ("Settings"):
//   "MainCanvas/SettingsPanel"                     the panel, modal over the lobby
//   ".../Card/AutoDaub" .. ".../Card/HighContrast"  switches (Toggle), each with its "Label"
//   ".../Card/CallVolume" .. ".../Card/EffectsVolume"  a volume: "Softer", "Value", "Louder"
//   ".../Card/CloseButton"                          closes the panel
#include "client/comfort/ComfortSettings.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/ComfortPrefs.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "engine/ui/Toggle.h"

#include <tuple>

namespace lottamo::scene {

namespace {

// Builds the settings panel once, as the scene is put together, and hands its controls to a
// ComfortSettings component on the canvas. Two tables drive the rows: each entry becomes a switch
// or a volume row, placed by its running index and registered with the setting it changes. From
// then on taps go to that component, which also opens and closes the panel. The sounds, assist,
// keyboard and board it steers are copied from the shared parts, so the game page must be built
// first.
const engine::Color kModalShade{0, 0, 0, 170};
const engine::Color kInk{0x1a, 0x1f, 0x4d, 0xff};
const engine::Color kRowColour{236, 233, 246, 255};

// A row of the panel: its object's name, its caption and the setting it changes.
struct Row {
  // For a volume this is also the start of its buttons' method names, so renaming a row changes
  // what the buttons call.
  const char* name;
  const char* caption;
  IntPref pref;
};

const Row kSwitches[] = {
    {"AutoDaub", "Daub called numbers by themselves", ComfortPrefs::kAutoDaub},
    {"CardHints", "Show what each card needs", ComfortPrefs::kCardHints},
    {"WinningLine", "Light up the winning line", ComfortPrefs::kWinningLine},
    {"KeyboardPlay", "Play with the keyboard", ComfortPrefs::kKeyboardPlay},
    {"SafeBalls", "Colour-blind-safe balls", ComfortPrefs::kSafeBalls},
    {"HighContrast", "High contrast", ComfortPrefs::kHighContrast},
};

const Row kVolumes[] = {
    {"CallVolume", "Calls", ComfortPrefs::kCallVolume},
    {"MusicVolume", "Music", ComfortPrefs::kMusicVolume},
    {"EffectsVolume", "Effects", ComfortPrefs::kEffectsVolume},
};

// Fractions of the card's height. Nine rows fit: index 8 spans 0.77 to 0.842, just above the close
// button at 0.86, while a tenth would run from 0.85 into it.
constexpr float kTop = 0.13f, kRow = 0.072f, kGap = 0.008f;

Anchors rowAt(int index) {
  const float y = kTop + index * (kRow + kGap);
  return {0.06f, y, 0.94f, y + kRow};
}

}  // namespace

void buildComfort(engine::World& world, MainSceneParts& parts) {
  auto& panel = area(world, *parts.canvas, "SettingsPanel", {0, 0, 1, 1}, false);
  tint(panel, kModalShade);
  auto& card = area(world, panel, "Card", inDialog(parts.layout, {0.2f, 0.05f, 0.8f, 0.95f}));
  image(card, "panel");
  auto& title = text(area(world, card, "Title", {0.1f, 0.02f, 0.9f, 0.11f}), "SETTINGS", 28);
  title.bold = true;
  title.color = kInk;

  // On the canvas, so the stored choices are applied at start, before the panel ever shows.
  auto& settings = parts.canvas->addComponent<ComfortSettings>();
  // These pointers are taken as they stand now; buildGamePage sets assist, keyboard and board, and
  // a later change to parts would not reach the component.
  settings.panel = &panel;
  settings.sounds = parts.sounds;
  settings.assist = parts.assist;
  settings.keyboard = parts.keyboard;
  settings.board = parts.board;
  settings.panels = parts.panels;

  // Runs on through both loops, so the switches take rows 0 to 5 and the volumes 6 to 8.
  int index = 0;
  for (auto& row : kSwitches) {
    auto& object = area(world, card, row.name, rowAt(index++));
    tint(object, kRowColour);
    auto& toggle = object.addComponent<engine::Toggle>();
    auto& label = text(area(world, object, "Label", {0.12f, 0, 0.98f, 1}), row.caption, 18,
                       engine::TextAlign::Left);
    label.color = kInk;
    settings.addSwitch(row.pref, toggle);
  }
  for (auto& row : kVolumes) {
    auto& object = area(world, card, row.name, rowAt(index++));
    tint(object, kRowColour);
    text(area(world, object, "Label", {0.04f, 0, 0.5f, 1}), row.caption, 18,
         engine::TextAlign::Left)
        .color = kInk;
    auto& value = text(area(world, object, "Value", {0.66f, 0, 0.8f, 1}), "100", 18);
    value.color = kInk;
    value.bold = true;
    // Registered under the row's name, which the two buttons below repeat: "CallVolume" and
    // "Softer" give the method "CallVolumeSofter".
    settings.addVolume(row.pref, value, row.name);
    for (auto [name, where, symbol] :
         {std::tuple{"Softer", Anchors{0.52f, 0.08f, 0.64f, 0.92f}, "-"},
          std::tuple{"Louder", Anchors{0.82f, 0.08f, 0.94f, 0.92f}, "+"}}) {
      auto& press = button(world, object, name, where, "button_square_blue", symbol, settings,
                           std::string(row.name) + name);
      // Keeps the square art from stretching, as the button's area follows the row's shape.
      press.gameObject().getComponent<engine::Image>()->preserveAspect = true;
    }
  }
  button(world, card, "CloseButton", {0.35f, 0.86f, 0.65f, 0.95f}, "button_orange", "CLOSE",
         settings, ComfortSettings::kClose);

  parts.menuEntries.push_back({"Settings", &settings, ComfortSettings::kOpen});
}

}  // namespace lottamo::scene
