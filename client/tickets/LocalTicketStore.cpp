/*
 * Keeps four JSON objects in the settings store, each with game keys as member names. The saving
 * methods mostly follow one pattern: prune the value, read it again, change one game's member and
 * write the whole object back. Tickets, counts, completion marks and pending purchases are
 * separate values, so a method that writes one leaves the others as they were; saveOwnedTickets is
 * the one that brings tickets and count into line together. The reading methods are const and work
 * on whatever is stored, expired games included.
 */
#include "client/tickets/LocalTicketStore.h"

#include <chrono>

#include "client/records/DateTimeText.h"
#include "client/records/JsonRead.h"
#include "client/records/ParseFailure.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"

namespace lottamo {

namespace {

constexpr std::int32_t kTicketLoadingCompleted = 1;

// A stored value that is missing or not an object reads as an empty object.
Json readObject(const engine::SettingsStore& store, TextPref pref) {
  Json value = jsonread::parse(Prefs::read(store, pref));
  return value.is_object() ? value : Json::object();
}

// The UTC start named by a game key, when it names one.
std::optional<UtcTime> startOf(const std::string& gameKey) {
  // A key must split into exactly three parts: "7#D#T" gives the text "D T" to parse. The schedule
  // id plays no part in the start time.
  const auto parts = textparse::split(gameKey, '#');
  if (parts.size() != 3)
    return std::nullopt;
  const auto parsedStart = parseDateTime(parts[1] + " " + parts[2]);
  if (!parsedStart)
    return std::nullopt;
  return parsedStart->asUtc();
}

}  // namespace

// Both arguments are kept as references, so the store and the clock must outlive this object.
LocalTicketStore::LocalTicketStore(engine::SettingsStore& store, const engine::DeviceClock& clock)
    : store_(store), clock_(clock) {}

// startOf and countsByTileKey split this text at "#" again, so the separator and the order of the
// parts must change in all three places together.
std::string LocalTicketStore::gameKey(const std::string& scheduleId, const std::string& gameDate,
                                      const std::string& gameTime) {
  return scheduleId + "#" + gameDate + "#" + gameTime;
}

std::string LocalTicketStore::gameKey(const BingoGame& game) {
  return gameKey(game.schedule_id, game.date_string, game.time_string);
}

// Rewrites the stored value, so a caller that changes the same value must read it after pruning; a
// copy read earlier would bring the dropped games back when written.
void LocalTicketStore::prune(TextPref pref) {
  Json stored = readObject(store_, pref);
  if (stored.empty())
    return;
  // In whole seconds: a stored start in the year 9999 is far past what nanoseconds can count.
  const auto now = std::chrono::floor<std::chrono::seconds>(clock_.utcNow());
  for (auto it = stored.begin(); it != stored.end();) {
    const auto start = startOf(it.key());
    // The comparison is strict: a game 12.0 minutes past its start stays and one at 12.5 goes. A
    // start in the future gives a negative age and stays.
    const bool expired =
        !start ||
        std::chrono::duration<double, std::ratio<60>>(now - *start).count() > kKeepMinutes;
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = expired ? stored.erase(it) : std::next(it);
  }
  Prefs::write(store_, pref, stored.dump());
}

void LocalTicketStore::deleteSavedTickets() {
  prune(Prefs::kSavedTickets);
}

void LocalTicketStore::deleteSavedTicketCount() {
  prune(Prefs::kPurchasedData);
}

void LocalTicketStore::deleteLoadingCompletedGames() {
  prune(Prefs::kLoadingCompletedGames);
}

void LocalTicketStore::deletePendingPurchases() {
  prune(Prefs::kPendingPurchases);
}

void LocalTicketStore::savePendingPurchase(const BingoGame& game) {
  deletePendingPurchases();
  Json pending = readObject(store_, Prefs::kPendingPurchases);
  // Only the member name matters here; pendingPurchases never looks at the value.
  pending[gameKey(game)] = 1;
  Prefs::write(store_, Prefs::kPendingPurchases, pending.dump());
}

void LocalTicketStore::deletePendingPurchase(const std::string& key) {
  Json pending = readObject(store_, Prefs::kPendingPurchases);
  // erase returns how many members it removed, so an unknown key causes no write.
  if (pending.erase(key))
    Prefs::write(store_, Prefs::kPendingPurchases, pending.dump());
}

std::vector<std::string> LocalTicketStore::pendingPurchases() const {
  std::vector<std::string> keys;
  const Json pending = readObject(store_, Prefs::kPendingPurchases);
  for (auto it = pending.begin(); it != pending.end(); ++it)
    keys.push_back(it.key());
  return keys;
}

// Builds the game's tickets from nothing, so earlier ones that are not in dealtTickets disappear.
// With none owned, the game is removed from both the tickets and the counts; with three, the count
// is 3; with four, the game is also marked complete.
void LocalTicketStore::saveOwnedTickets(const BingoGame& game,
                                        const std::vector<BingoTicket>& dealtTickets) {
  const std::string key = gameKey(game);
  deleteSavedTickets();
  Json saved = readObject(store_, Prefs::kSavedTickets);
  Json owned = Json::object();
  for (const auto& ticket : dealtTickets)
    if (ticket.purchased)
      owned[std::to_string(ticket.ticket_id)] = ticket.cell_numbers_string;
  // Counted from the object, not the list, so two tickets with the same id count once.
  const auto count = static_cast<std::int32_t>(owned.size());
  if (count > 0)
    saved[key] = std::move(owned);
  else
    saved.erase(key);
  Prefs::write(store_, Prefs::kSavedTickets, saved.dump());
  if (count >= kMostTickets)
    saveLoadingCompletedGames(key);
  deleteSavedTicketCount();
  Json counts = readObject(store_, Prefs::kPurchasedData);
  if (count > 0)
    counts[key] = count;
  else
    counts.erase(key);
  Prefs::write(store_, Prefs::kPurchasedData, counts.dump());
}

// Adds to the tickets already stored for the game, replacing one only when its id is the same. The
// count is not touched; setPurchasedData stores that.
void LocalTicketStore::saveTicketsLocally(const std::vector<std::int32_t>& ticketIdsLocal,
                                          const std::vector<BingoTicket>& bingoTicketsLocal,
                                          const BingoGame& bingoGameLocal) {
  deleteSavedTickets();
  Json saved = readObject(store_, Prefs::kSavedTickets);
  // A reference into saved, so the changes below reach the object that is written. A game not
  // stored yet starts as null and is turned into an object.
  Json& game = saved[gameKey(bingoGameLocal)];
  if (!game.is_object())
    game = Json::object();
  // Stops at the shorter list: three tickets with two ids store the first two.
  for (std::size_t i = 0; i < bingoTicketsLocal.size() && i < ticketIdsLocal.size(); ++i)
    game[std::to_string(ticketIdsLocal[i])] = bingoTicketsLocal[i].cell_numbers_string;
  Prefs::write(store_, Prefs::kSavedTickets, saved.dump());
}

void LocalTicketStore::saveTicketsLocally(const BingoGame& bingoGameLocal,
                                          const std::vector<BingoTicket>& bingoTicketsLocal,
                                          bool loadingCompleted) {
  deleteSavedTickets();
  Json saved = readObject(store_, Prefs::kSavedTickets);
  const std::string key = gameKey(bingoGameLocal);
  for (const auto& ticket : bingoTicketsLocal) {
    if (!ticket.purchased)
      continue;
    // Looked up only for an owned ticket, so a list without any adds no empty game. Tickets stored
    // earlier stay beside the new ones.
    Json& game = saved[key];
    if (!game.is_object())
      game = Json::object();
    game[std::to_string(ticket.ticket_id)] = ticket.cell_numbers_string;
  }
  Prefs::write(store_, Prefs::kSavedTickets, saved.dump());
  if (loadingCompleted)
    saveLoadingCompletedGames(key);
}

void LocalTicketStore::saveLoadingCompletedGames(const std::string& key) {
  deleteLoadingCompletedGames();
  Json completed = readObject(store_, Prefs::kLoadingCompletedGames);
  completed[key] = kTicketLoadingCompleted;
  Prefs::write(store_, Prefs::kLoadingCompletedGames, completed.dump());
}

// Replaces the game's count with the given number and does not add to it.
void LocalTicketStore::setPurchasedData(const std::string& scheduleIdLocal,
                                        const std::string& gamedateLocal,
                                        const std::string& timeLocal,
                                        std::int32_t ticketCountLocal) {
  deleteSavedTicketCount();
  Json counts = readObject(store_, Prefs::kPurchasedData);
  counts[gameKey(scheduleIdLocal, gamedateLocal, timeLocal)] = ticketCountLocal;
  Prefs::write(store_, Prefs::kPurchasedData, counts.dump());
}

// Does not prune, so a game past its keeping time still reads as complete until a later write
// drops it.
bool LocalTicketStore::isLoadingCompleted(const BingoGame& game) const {
  const Json completed = readObject(store_, Prefs::kLoadingCompletedGames);
  return jsonread::equalsNumber(completed, gameKey(game), kTicketLoadingCompleted);
}

std::vector<BingoTicket> LocalTicketStore::ticketsFromLocalStorage(
    const BingoGame& bingoGameLocal) const {
  std::vector<BingoTicket> tickets;
  const Json saved = readObject(store_, Prefs::kSavedTickets);
  const auto game = saved.find(gameKey(bingoGameLocal));
  if (game == saved.end() || !game->is_object())
    return tickets;
  for (auto it = game->begin(); it != game->end(); ++it) {
    // The try block is inside the loop, so a bad member costs only itself.
    try {
      tickets.emplace_back(it.key(), jsonread::textOf(it.value()));
    } catch (const ParseFailure&) {
      // A member whose name is not a ticket id cannot be played; the others still can.
    }
  }
  return tickets;
}

std::int32_t LocalTicketStore::savedTicketCount(const BingoGame& game) const {
  return jsonread::int32(readObject(store_, Prefs::kPurchasedData), gameKey(game));
}

std::map<std::string, std::int32_t> LocalTicketStore::countsByTileKey() const {
  std::map<std::string, std::int32_t> counts;
  const Json stored = readObject(store_, Prefs::kPurchasedData);
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    const auto parts = textparse::split(it.key(), '#');
    if (parts.size() < 2)
      continue;
    // The time is left out: "7#D#T" is filed under "7D". Counts are assigned, not summed, so a
    // later member with the same schedule and date replaces the earlier one.
    counts[parts[0] + parts[1]] = jsonread::intOf(it.value());
  }
  return counts;
}

}  // namespace lottamo
