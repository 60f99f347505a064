#pragma once
// One ticket card on the game page: its 24 number cells (the centre is free), the daub mask,
// the daub-assist highlight, the BINGO button and the claim it sends. The mask starts at the
// free centre and only grows by daubs until the next game.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/records/BingoTicket.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace lottamo {

class Adverts;
class CellOnClick;
class GameLiveEvents;
class GamePageTicketUiManager;
class GamePanelManagement;
class RecentBingoCallTable;
class WebService;

class GameTicketProps : public engine::Component {
 public:
  static constexpr const char* kRequestFailed = "Request failed";

  std::int32_t userPattern = 4096;
  BingoTicket bingoTicket;
  // The 24 number cells in position order, skipping the centre.
  std::vector<engine::Text*> cellsInGamePage;
  std::vector<CellOnClick*> cellClicks;
  std::unordered_map<std::string, engine::Animator*> animatorDictionary;
  engine::Required<engine::GameObject> bingoButton{this, "bingoButton"};
  engine::Required<engine::GameObject> toasterPanel{this, "toasterPanel"};
  engine::Required<engine::Text> toastText{this, "toastText"};
  engine::Required<engine::GameObject> gameOverPanel{this, "gameOverPanel"};
  engine::Required<engine::Text> coinUiText{this, "coinUiText"};

  // Collaborators, wired by the scene.
  engine::Required<GamePageTicketUiManager> GamePageTicketUiManagerCs{this,
                                                                      "GamePageTicketUiManagerCs"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<RecentBingoCallTable> RecentBingoCallTableCs{this, "RecentBingoCallTableCs"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<GameLiveEvents> gameLiveEventsCs{this, "gameLiveEventsCs"};
  engine::Required<Adverts> AdManagementCs{this, "AdManagementCs"};

  GameTicketProps();

  void OnEnable() override;

  void setDataForGameTicket(const BingoTicket& ticket);
  void setTouchCellsInGame(std::int32_t pattern);
  void receivingBingoCallsInGamePage(const std::string& _key);
  void enableBingoButton();
  void bingoCall();
  // A claim's answer, as the service sent it.
  void onClaimAnswer(const std::string& result);
  // "Request failed" on the page, with the loader off and the BINGO button left to tap.
  void claimNotAnswered();

  // Queries for tests and the autoplayer.
  bool showsBingo() const;
  bool isDaubed(int position) const { return (userPattern >> position) & 1; }
  // The numbers of this card that are called and not yet daubed, as call keys.
  std::vector<std::string> daubableNumbers() const;
  // The cell of a position (0-24, not 12), or null.
  CellOnClick* cellAt(int position) const;

 private:
  std::unordered_map<std::string, engine::Text*> textDictionary_;
};

}  // namespace lottamo
