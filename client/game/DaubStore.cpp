/*
 * Keeps daub masks in one JSON object under a single settings key. Both methods read that object
 * afresh, so nothing is cached between calls. save drops outdated games, replaces one game's entry
 * and writes the whole object back; masks only reads, and does not look at an entry's age.
 */
#include "client/game/DaubStore.h"

#include <chrono>

#include "client/records/JsonRead.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"

namespace lottamo {

namespace {

// Any stored value that is not an object counts as no games, and the next save overwrites it.
Json readObject(const engine::SettingsStore& store) {
  Json value = jsonread::parse(Prefs::read(store, Prefs::kSavedDaubs));
  return value.is_object() ? value : Json::object();
}

std::int64_t secondsNow(const engine::DeviceClock& clock) {
  return std::chrono::floor<std::chrono::seconds>(clock.utcNow()).time_since_epoch().count();
}

}  // namespace

DaubStore::DaubStore(engine::SettingsStore& store, const engine::DeviceClock& clock)
    : store_(store), clock_(clock) {}

void DaubStore::save(const std::string& gameId,
                     const std::map<std::int32_t, std::int32_t>& masksByTicket) {
  const auto now = secondsNow(clock_);
  // Three hours are 10800 seconds; a game written exactly that long ago is still kept.
  const auto oldest = now - static_cast<std::int64_t>(kKeepHours * 3600);
  Json stored = readObject(store_);
  for (auto it = stored.begin(); it != stored.end();) {
    // The object test comes first, so "at" is read only from an object and damaged entries are
    // dropped too.
    const bool old = !it->is_object() || jsonread::float64(*it, "at") < static_cast<double>(oldest);
    // erase returns the next entry; advancing the erased iterator would be invalid.
    it = old ? stored.erase(it) : std::next(it);
  }
  Json cards = Json::object();
  for (const auto& [ticket, mask] : masksByTicket)
    cards[std::to_string(ticket)] = mask;
  stored[gameId] = Json{{"at", now}, {"cards", std::move(cards)}};
  Prefs::write(store_, Prefs::kSavedDaubs, stored.dump());
}

std::map<std::int32_t, std::int32_t> DaubStore::masks(const std::string& gameId) const {
  std::map<std::int32_t, std::int32_t> masks;
  const Json stored = readObject(store_);
  const auto game = stored.find(gameId);
  if (game == stored.end() || !game->is_object() || !game->contains("cards") ||
      !(*game)["cards"].is_object())
    return masks;
  for (const auto& [ticket, mask] : (*game)["cards"].items()) {
    const auto id = textparse::toInt32(ticket);
    // A damaged card is skipped alone, and the game's other cards are still returned.
    if (id && mask.is_number_integer())
      masks[*id] = jsonread::intOf(mask);
  }
  return masks;
}

}  // namespace lottamo
