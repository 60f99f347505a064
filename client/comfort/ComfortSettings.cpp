/*
 * The settings store is the one source of truth here: a switch or volume button writes its setting
 * there, and apply then reads all of them back and pushes them to the display options, the board,
 * the audio sources and the play helpers. Start runs the same apply, so stored choices and fresh
 * changes take one path. Opening the panel goes the other way and fills the widgets from the
 * store. The switches and volumes have to be added before the panel is opened.
 */
#include "client/comfort/ComfortSettings.h"

#include <algorithm>
#include <array>

#include "client/game/KeyboardPlay.h"
#include "client/game/PlayAssist.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/media/SoundManager.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/ComfortPrefs.h"
#include "client/session/ClientContext.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Wiring.h"
#include "engine/ui/DisplayOptions.h"

namespace lottamo {

namespace {

constexpr const char* kLetters[5] = {"B", "I", "N", "G", "O"};
// The board's called cells in each palette: the balls' colours (assets/pictures/make.sh).
constexpr std::array<engine::Color, 5> kColumnColours{{{0x15, 0x65, 0xc0, 0xff},
                                                       {0xc6, 0x28, 0x28, 0xff},
                                                       {0x8e, 0x24, 0xaa, 0xff},
                                                       {0x2e, 0x7d, 0x32, 0xff},
                                                       {0xb3, 0x4d, 0x00, 0xff}}};
constexpr std::array<engine::Color, 5> kSafeColumnColours{{{0x00, 0x5a, 0x8c, 0xff},
                                                           {0xb3, 0x50, 0x00, 0xff},
                                                           {0x7a, 0x3d, 0x6a, 0xff},
                                                           {0x00, 0x70, 0x5a, 0xff},
                                                           {0x26, 0x26, 0x26, 0xff}}};

}  // namespace

ComfortSettings::ComfortSettings() {
  registerMethod(kOpen, [this] { open(); });
  registerMethod(kClose, [this] { panel->SetActive(false); });
}

void ComfortSettings::addSwitch(IntPref pref, engine::Toggle& toggle) {
  switches.push_back({pref, &toggle});
  toggle.onValueChanged([this, pref](bool on) {
    // The write comes first because apply takes its values from the store, not from the toggle.
    Prefs::write(*context(*this).store, pref, on ? 1 : 0);
    apply();
  });
}

void ComfortSettings::addVolume(IntPref pref, engine::Text& value, const std::string& name) {
  volumes.push_back({pref, &value, name + "Softer", name + "Louder"});
  // The buttons keep an index and not a reference, because a later push_back can move the vector's
  // elements. The name "music" would register "musicSofter" and "musicLouder".
  const std::size_t index = volumes.size() - 1;
  registerMethod(volumes.back().softer, [this, index] { change(volumes[index], -kVolumeStep); });
  registerMethod(volumes.back().louder, [this, index] { change(volumes[index], kVolumeStep); });
}

void ComfortSettings::checkConnections(engine::WiringReport& report) const {
  // The lists are public, so an entry can get in without its widget; open and showValues would
  // then dereference a null pointer.
  for (auto& s : switches)
    if (!s.toggle)
      report.fault(*this,
                   std::string("the switch of '") + std::string(s.pref.key) + "' is not set");
  for (auto& v : volumes)
    if (!v.value)
      report.fault(*this,
                   std::string("the volume of '") + std::string(v.pref.key) + "' is not set");
}

void ComfortSettings::Start() {
  apply();
}

void ComfortSettings::open() {
  panels->handleMenuPanel(0);
  const auto& store = *context(*this).store;
  // Set without notifying, or filling in the panel would run each switch's listener, which writes
  // the setting and applies everything again.
  for (auto& s : switches)
    s.toggle->setIsOnWithoutNotify(ComfortPrefs::on(store, s.pref));
  showValues();
  panel->SetActive(true);
}

void ComfortSettings::change(const Volume& volume, int by) {
  auto& store = *context(*this).store;
  // At 95 a step up stores 100 and at 5 a step down stores 0. A stored value outside the range is
  // brought back into it by the first press.
  const auto now = std::clamp<std::int64_t>(Prefs::read(store, volume.pref) + by, 0, 100);
  Prefs::write(store, volume.pref, now);
  apply();
  showValues();
}

void ComfortSettings::showValues() {
  const auto& store = *context(*this).store;
  for (auto& v : volumes)
    v.value->text = std::to_string(Prefs::read(store, v.pref));
}

void ComfortSettings::apply() {
  const auto& store = *context(*this).store;
  auto& display = engine::displayOptions(world());
  display.highContrast = ComfortPrefs::on(store, ComfortPrefs::kHighContrast);
  const bool safe = ComfortPrefs::on(store, ComfortPrefs::kSafeBalls);
  for (const char* letter : kLetters) {
    const std::string ball = std::string("ball_") + letter;
    if (safe)
      display.spriteStandIns[ball] = std::string("ball_safe_") + letter;
    else
      display.spriteStandIns.erase(ball);
  }
  board->columnColours = safe ? kSafeColumnColours : kColumnColours;

  auto& device = engine::audioDeviceOf(world());
  auto volume = [&](IntPref pref) {
    // The range is enforced here too, since a stored value need not have come from change. The
    // cast precedes the division, so 70 gives 0.7 where integer division would give 0.
    return static_cast<float>(std::clamp<std::int64_t>(Prefs::read(store, pref), 0, 100)) / 100;
  };
  device.setVolume(sounds->audio->sourceName(), volume(ComfortPrefs::kCallVolume));
  device.setVolume(sounds->MainGameBg->sourceName(), volume(ComfortPrefs::kMusicVolume));
  device.setVolume(sounds->otherAudio->sourceName(), volume(ComfortPrefs::kEffectsVolume));
  device.setVolume(sounds->soundEffects->sourceName(), volume(ComfortPrefs::kEffectsVolume));

  assist->refresh();
  keyboard->refresh();
}

}  // namespace lottamo
