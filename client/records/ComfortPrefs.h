#pragma once
// The player's comforts beyond the game's own rules, each kept in the settings store of the
// device. Every default leaves the game as it is: no automatic daubs or hints, the usual balls and
// colours, full volumes. Keyboard play only answers keys, so it is on.
#include "client/records/Prefs.h"

namespace lottamo {

struct ComfortPrefs {
  // Daubs every called number on the cards by itself, in games that allow daub assist.
  static constexpr IntPref kAutoDaub{"comfortAutoDaub", 0};
  // Each card says how many numbers it still needs, and the card nearest to BINGO comes first.
  static constexpr IntPref kCardHints{"comfortCardHints", 0};
  // The line that completed a card lights up.
  static constexpr IntPref kWinningLine{"comfortWinningLine", 0};
  // Arrows, Tab, Space, B and Esc play the game page.
  static constexpr IntPref kKeyboardPlay{"comfortKeyboardPlay", 1};
  // Balls told apart without red and green, each column's face of its own shape.
  static constexpr IntPref kSafeBalls{"comfortSafeBalls", 0};
  // Every text on a plate of its opposite.
  static constexpr IntPref kHighContrast{"comfortHighContrast", 0};
  // Volumes, 0 to 100, under the one sound switch.
  static constexpr IntPref kCallVolume{"comfortCallVolume", 100};
  static constexpr IntPref kMusicVolume{"comfortMusicVolume", 100};
  static constexpr IntPref kEffectsVolume{"comfortEffectsVolume", 100};

  static bool on(const engine::SettingsStore& store, IntPref pref) {
    return Prefs::read(store, pref) != 0;
  }
};

}  // namespace lottamo
