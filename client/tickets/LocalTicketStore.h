#pragma once
// The tickets the player owns, kept on the device per scheduled game: the tickets themselves
// ("savedTickets"), how many are owned ("purchasedData"), whether the stored ones are complete
// ("loadingCompletedGames") and the purchases sent but not yet answered ("pendingPurchases"),
// each one JSON object text in the settings store, keyed by
// the game key (schedule id "#" UTC date "#" UTC time). Every write first drops the entries of
// games that started more than twelve minutes ago; reads never prune.
//
// A plain object over the settings store and the device clock, not a component: the ticket page
// writes through it, and the game page and the lobby tiles read through it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/records/BingoGame.h"
#include "client/records/BingoTicket.h"
#include "client/records/Prefs.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/SettingsStore.h"

namespace lottamo {

class LocalTicketStore {
 public:
  // Entries live this long after their game's scheduled start.
  static constexpr double kKeepMinutes = 12.0;
  static constexpr std::int32_t kMostTickets = 4;

  LocalTicketStore(engine::SettingsStore& store, const engine::DeviceClock& clock);

  static std::string gameKey(const std::string& scheduleId, const std::string& gameDate,
                             const std::string& gameTime);
  static std::string gameKey(const BingoGame& game);

  // After a purchase: ticket i is stored under ids[i]; tickets without an id are not stored.
  void saveTicketsLocally(const std::vector<std::int32_t>& ticketIdsLocal,
                          const std::vector<BingoTicket>& bingoTicketsLocal,
                          const BingoGame& bingoGameLocal);
  // After the service dealt tickets: every owned one under its own id; optionally marks the game
  // complete.
  void saveTicketsLocally(const BingoGame& bingoGameLocal,
                          const std::vector<BingoTicket>& bingoTicketsLocal, bool loadingCompleted);
  void saveLoadingCompletedGames(const std::string& key);
  void setPurchasedData(const std::string& scheduleIdLocal, const std::string& gamedateLocal,
                        const std::string& timeLocal, std::int32_t ticketCountLocal);

  // A purchase is written down before it is sent and crossed out once its answer is stored; one
  // still written down when the client starts again may have been paid for without the answer
  // ever arriving, and is settled by asking the service what this player owns.
  void savePendingPurchase(const BingoGame& game);
  void deletePendingPurchase(const std::string& key);
  // The game keys of the purchases sent and not answered.
  std::vector<std::string> pendingPurchases() const;
  // What the service says this player owns for a game: its tickets and their count, the game
  // complete when all four are owned. The service's word replaces what was stored.
  void saveOwnedTickets(const BingoGame& game, const std::vector<BingoTicket>& dealtTickets);

  // Pruning of each stored value.
  void deleteSavedTickets();
  void deleteSavedTicketCount();
  void deleteLoadingCompletedGames();
  void deletePendingPurchases();

  bool isLoadingCompleted(const BingoGame& game) const;
  // The owned tickets of a game in stored order; a member that is not a ticket is skipped.
  std::vector<BingoTicket> ticketsFromLocalStorage(const BingoGame& bingoGameLocal) const;
  std::int32_t savedTicketCount(const BingoGame& game) const;
  // Every stored count by tile key (schedule id followed directly by the game date).
  std::map<std::string, std::int32_t> countsByTileKey() const;

 private:
  // Drops the members of games more than twelve minutes past their start (and members whose key
  // names no start, which could never be dropped otherwise); writes back unless it was empty.
  void prune(TextPref pref);

  engine::SettingsStore& store_;
  const engine::DeviceClock& clock_;
};

}  // namespace lottamo
