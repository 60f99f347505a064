#pragma once
// The daubs of the games played on this device ("savedDaubs" in the settings store), so that a
// client killed in the middle of a game finds its cards as they were: per game id, each card's
// daub mask by its ticket id, and when they were written. Games written more than three hours
// ago are dropped at the next write. A plain object over the settings store and the device clock;
// the game page writes through it and reads from it when the process holds no daubs of its own.
#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/SettingsStore.h"

namespace lottamo {

class DaubStore {
 public:
  static constexpr double kKeepHours = 3.0;

  DaubStore(engine::SettingsStore& store, const engine::DeviceClock& clock);

  // Replaces the masks stored for the game.
  void save(const std::string& gameId, const std::map<std::int32_t, std::int32_t>& masksByTicket);
  // The stored masks by ticket id; empty when none are stored or the value is damaged.
  std::map<std::int32_t, std::int32_t> masks(const std::string& gameId) const;

 private:
  engine::SettingsStore& store_;
  const engine::DeviceClock& clock_;
};

}  // namespace lottamo
