#pragma once
// Who takes part in each running game, on the "socket" object: the whole list when it changes
// ("PlayerImagesWhole") and single newcomers ("PlayerImagesSingleImproved"), kept per game key
// whether or not that game is open. Players are known by the player key the server gives, so
// two guests without pictures are two players. When the open game's whole list comes, the panel
// drops the players who left.
#include <map>
#include <string>

#include "client/game/OnlinePlayersFeed.h"
#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class OnlinePlayerList;
class SocketHandler;

class OnlinePlayersLiveEvents : public engine::Component, public OnlinePlayersFeed {
 public:
  static constexpr const char* kGuestPicture = "GUEST_PRO_PIC_URL";

  // Game key -> { player key -> the participant's JSON text }.
  std::map<std::string, Json> participantsDictionary;

  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};
  engine::Required<OnlinePlayerList> onlinePlayerList{this, "onlinePlayerList"};

  void Awake() override;

  void PlayerImagesWhole(const Json& e);
  void playerImagesSingle(const Json& e);
  void playerImagesUI(const std::string& key) override;
  void addParticipant(const std::string& gameKey, const std::string& playerKey,
                      const Json& participant);
  void insertSinglePlayerToOnlinePlayerList(const std::string& gameKey,
                                            const std::string& playerKey);

 private:
  bool isOpen(const std::string& gameKey) const;
};

}  // namespace lottamo
