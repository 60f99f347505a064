#pragma once
// The online players of the open game, a strip of player cards on the game page. Cards are added
// one at a time, each 0.1 s after the previous card's picture was set (or could not be, so that a
// picture that fails does not hold up the others), and the strip follows the newest. Players are
// known by their player key: each gets one card, and the cards of players who left go.
// Showing the strip empties it; the game page queues its game's players when it opens a game,
// and the strip then lists them.
#include <deque>
#include <map>
#include <set>
#include <string>

#include "client/media/OnlinePlayerListReports.h"
#include "client/records/JsonRead.h"
#include "client/records/OnlinePlayers.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo {

class PlayerCard;

class OnlinePlayerList : public engine::Component, public OnlinePlayerListReports {
 public:
  static constexpr double kNextCardSeconds = 0.1;
  static constexpr double kScrollSeconds = 0.2;

  struct Queued {
    std::string key;
    OnlinePlayers player;
  };

  std::deque<Queued> PlayerData;
  // Player keys queued or shown since the strip was last shown.
  std::set<std::string> listedKeys;
  bool isListed = false;
  bool canTriggerList = true;
  engine::Required<engine::GameObject> contentPlayercardListobj{this, "contentPlayercardListobj"};
  engine::Required<engine::ScrollRect> onlinePlayerListScrollRect{this,
                                                                  "onlinePlayerListScrollRect"};
  engine::Prefab playerCard;

  OnlinePlayerList();

  void OnEnable() override;
  void listOnlinePlayers(const std::string& key, const std::string& name,
                         const std::string& imageUrl, int gender);
  void listOnlinePlayersSingle(const std::string& key, const std::string& name,
                               const std::string& imageUrl, int gender);
  void ListPlayersFromQueue();
  void UpdateInList();
  void UpdateUISuccess() override;
  void UpdateUIError() override;
  void resetList();
  void mostWinnerListScrollRectsetIt();
  // Drops the cards and queued players whose keys the game's whole list no longer has.
  void keepOnly(const Json& participants);

  // The cards shown, by player key.
  const std::map<std::string, PlayerCard*>& cards() const { return cards_; }

  void checkConnections(engine::WiringReport& report) const override;

 private:
  bool queue(const std::string& key, const std::string& name, const std::string& imageUrl,
             int gender);
  // The next card in a moment, unless one is on its way already.
  void listNextSoon();

  std::map<std::string, PlayerCard*> cards_;
};

}  // namespace lottamo
