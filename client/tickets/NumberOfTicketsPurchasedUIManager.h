#pragma once
// Writes on the lobby tiles how many tickets the player holds for each game. It reads the stored
// counts when the lobby scene starts, takes each new count from the ticket page, and sits between
// the schedule and the lobby screen so that the counts follow the games whenever a row is bound
// anew.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/lobby/GameListSink.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class NormalPrizeItem;
class RealPrizeItem;

class NumberOfTicketsPurchasedUIManager : public engine::Component, public GameListSink {
 public:
  void Start() override;

  // `key` is the tile key: schedule id followed directly by the game date.
  void addNewEntry(const std::string& key, std::int32_t ticketCount);
  void updatePurchasedTicket();

  // The lobby screen, which every schedule call is passed on to first.
  void updateGameListUi(const std::vector<BingoGame>& gamelist,
                        std::string_view subcomponent) override;
  void setPlayerCountDictionary(const std::string& scheduleId, const std::string& gameDate,
                                const std::string& playerCount) override;
  void closeAnimationPlaceholder() override;

  std::map<std::string, std::int32_t> purchasedData;
  std::vector<NormalPrizeItem*> normalGames;
  std::vector<RealPrizeItem*> realGames;
  engine::Required<GameListSink> lobby{this, "lobby"};
};

}  // namespace lottamo
