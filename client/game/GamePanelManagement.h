#pragma once
// The switch for the app's top-level panels (lobby, ticket page, game page) and their loading
// overlays, on "MainCanvas". Every feature goes through it rather than toggling these panels
// itself, so the rules about which loader may cover which page live in one place. It keeps no
// state beyond the panels' own active flags.
//
// It also shows the four result panels of a game (win or loss, classic or real-prize), with the
// winnings, the winner's first name and picture, and the context the emoji reactions read.
#include <array>
#include <string>

#include "client/net/NoNetworkIndicator.h"
#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/GameObject.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class BingoBallUiManager;
class GlobalImageHandler;
class NumberOfBingos;
class SoundManager;

class GamePanelManagement : public engine::Component, public NoNetworkIndicator {
 public:
  static constexpr const char* kOn = "ON";
  static constexpr const char* kOff = "OFF";
  static constexpr const char* kGamePage = "GAMEPAGE";
  static constexpr const char* kWin = "WIN";

  engine::Required<engine::GameObject> gameLobbyPanel{this, "gameLobbyPanel"};
  engine::Required<engine::GameObject> TicketPanel{this, "TicketPanel"};
  engine::Required<engine::GameObject> gamePanel{this, "gamePanel"};
  engine::Required<engine::GameObject> userDetails{this, "userDetails"};
  engine::Required<engine::GameObject> loadingPanel{this, "loadingPanel"};
  engine::Required<engine::GameObject> loadingForTicket{this, "loadingForTicket"};
  engine::Required<engine::GameObject> gamePageLoading{this, "gamePageLoading"};
  engine::Required<engine::GameObject> noNetworkPanel{this, "noNetworkPanel"};
  engine::Optional<engine::GameObject> prizePanelForUserDetails{this, "prizePanelForUserDetails"};
  engine::Optional<engine::GameObject> prizeListPanel{this, "prizeListPanel"};
  engine::Required<engine::Animator> menuPanelAnimator{this, "menuPanelAnimator"};
  engine::Required<engine::GameObject> menuCloseRaycaster{this, "menuCloseRaycaster"};
  engine::Optional<engine::Animator> onlinePanelAnimator{this, "onlinePanelAnimator"};
  engine::Optional<engine::GameObject> onlinePlayerListCloseRaycaster{this, "onlinePlayerListCloseRaycaster"};

  // Result panels.
  engine::Required<engine::GameObject> normalGameWinningPanel{this, "normalGameWinningPanel"};
  engine::Required<engine::GameObject> normalGameLossPanel{this, "normalGameLossPanel"};
  engine::Required<engine::GameObject> realGameWinPanel{this, "realGameWinPanel"};
  engine::Required<engine::GameObject> realGameLossPanel{this, "realGameLossPanel"};
  engine::Required<engine::Image> WinnerAvatarNormalLocal{this, "WinnerAvatarNormalLocal"};
  engine::Required<engine::Image> WinnerAvatarRealLocal{this, "WinnerAvatarRealLocal"};
  engine::Required<engine::Image> WinnerAvatarNormal{this, "WinnerAvatarNormal"};
  engine::Required<engine::Text> winnerName_normal{this, "winnerName_normal"};
  engine::Required<engine::Image> WinnerAvatar_real{this, "WinnerAvatar_real"};
  engine::Required<engine::Text> winnerName_real{this, "winnerName_real"};
  engine::Required<engine::Text> coinEarnText{this, "coinEarnText"};
  engine::Required<engine::Text> coinT{this, "coinT"};
  engine::Required<engine::Text> cashT{this, "cashT"};
  engine::Required<engine::GameObject> withCashObject{this, "withCashObject"};
  std::array<engine::Sprite, 2> avatars;  // gender 0, gender 1
  engine::Sprite defaultAvatar;
  engine::Sprite defaultEmptyProfile;

  // Collaborators of the result panels; each is skipped while absent.
  engine::Required<SoundManager> soundManagerCs{this, "soundManagerCs"};
  engine::Required<GlobalImageHandler> GlobalImageHandlerCS{this, "GlobalImageHandlerCS"};
  engine::Required<NumberOfBingos> NumberOfBingosCs{this, "NumberOfBingosCs"};
  engine::Required<BingoBallUiManager> BingoBallUiManagerCs{this, "BingoBallUiManagerCs"};

  GamePanelManagement();

  void startOnGoingGame();
  void showGameLobby();
  void showGameLobby(int unused);
  void closeTicketPanel();
  void LoaderManager(const std::string& status);
  void LoaderManager(const std::string& status, const std::string& page);
  void ticketLoading(const std::string& status);
  void onlyInGamePage(const std::string& status);
  void onlyInGameWin(const std::string& status);
  void showLoader(const std::string& status);
  void noNetworkIndicator(const std::string& status) override;
  void handleMenuPanel(int status);
  void handleOnlinePlayerPanel(int status);
  void showPrizePanelForClaim();
  void showPrizeList();

  // Result panels; `data` is a parsed winner event.
  void ShowWinpanel_normal(const Json& data);
  void ShowLosspanel_normal(const Json& data);
  void ShowWinpanel_real(const Json& data);
  void ShowLosspanel_real(const Json& data);
  // The text before the first blank.
  static std::string DateSplitter(const std::string& data);
  // The first two blank-separated words joined without a blank.
  static std::string splitter(const std::string& data);
  // A money amount as the win panel writes it: two decimals, halves to the even digit, no
  // trailing zeros.
  static std::string moneyText(double amount);
  // Which result panel is up: "win", "loss" or "" (for tests and the autoplayer).
  std::string resultShown() const;

 private:
  // Sets the reaction context; true when the event is for the game on the page and the lobby
  // is not showing, so the panel may open.
  bool prepareResult(const Json& data, bool win, int window);
  void showOwnPicture(engine::Image* target);
  void showWinnerPicture(const Json& data, engine::Image* target);
  void finishResult(engine::GameObject* panel, int sound);

  // Applies "ON"/"OFF" to a panel; any other word leaves it as it is.
  static void applyStatus(engine::GameObject* panel, const std::string& status);
  static bool shown(const engine::GameObject* panel);
};

}  // namespace lottamo
