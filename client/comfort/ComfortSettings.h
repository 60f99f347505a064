#pragma once
// The player's comforts (ComfortPrefs) and the settings panel that changes them: switches for
// automatic daubs, card hints, the winning line, keyboard play, the colour-blind-safe balls and
// high contrast, and the volumes of calls, music and effects under the one sound switch. Each
// change is kept in the settings store and takes effect at once; at start the stored choices
// are applied.
#include <vector>

#include "client/records/Prefs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace lottamo {

class GamePanelManagement;
class KeyboardPlay;
class PlayAssist;
class RecentBingoCallTable;
class SoundManager;

class ComfortSettings : public engine::Component {
 public:
  static constexpr const char* kOpen = "openSettings";
  static constexpr const char* kClose = "closeSettings";
  static constexpr int kVolumeStep = 10;

  // A switch of the panel and the setting it holds.
  struct Switch {
    IntPref pref;
    engine::Toggle* toggle = nullptr;
  };
  // A volume of the panel: its setting, the label of its value, and the methods of its buttons.
  struct Volume {
    IntPref pref;
    engine::Text* value = nullptr;
    std::string softer, louder;
  };
  std::vector<Switch> switches;
  std::vector<Volume> volumes;

  engine::Required<engine::GameObject> panel{this, "panel"};
  engine::Required<SoundManager> sounds{this, "sounds"};
  engine::Required<PlayAssist> assist{this, "assist"};
  engine::Required<KeyboardPlay> keyboard{this, "keyboard"};
  engine::Required<RecentBingoCallTable> board{this, "board"};
  engine::Required<GamePanelManagement> panels{this, "panels"};

  ComfortSettings();

  // Registers the volume buttons' methods; the scene calls it once the volumes are listed.
  void addVolume(IntPref pref, engine::Text& value, const std::string& name);
  void addSwitch(IntPref pref, engine::Toggle& toggle);

  void Start() override;
  void checkConnections(engine::WiringReport& report) const override;

  // Everything the stored choices decide, applied to the page, the window and the speakers.
  void apply();

 private:
  void open();
  void change(const Volume& volume, int by);
  void showValues();
};

}  // namespace lottamo
