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

  engine::GameObject* gameLobbyPanel = nullptr;
  engine::GameObject* TicketPanel = nullptr;
  engine::GameObject* gamePanel = nullptr;
  engine::GameObject* userDetails = nullptr;
  engine::GameObject* loadingPanel = nullptr;
  engine::GameObject* loadingForTicket = nullptr;
  engine::GameObject* gamePageLoading = nullptr;
  engine::GameObject* noNetworkPanel = nullptr;
  engine::GameObject* prizePanelForUserDetails = nullptr;
  engine::GameObject* prizeListPanel = nullptr;
  engine::Animator* menuPanelAnimator = nullptr;
  engine::GameObject* menuCloseRaycaster = nullptr;
  engine::Animator* onlinePanelAnimator = nullptr;
  engine::GameObject* onlinePlayerListCloseRaycaster = nullptr;

  // Result panels.
  engine::GameObject* normalGameWinningPanel = nullptr;
  engine::GameObject* normalGameLossPanel = nullptr;
  engine::GameObject* realGameWinPanel = nullptr;
  engine::GameObject* realGameLossPanel = nullptr;
  engine::Image* WinnerAvatarNormalLocal = nullptr;
  engine::Image* WinnerAvatarRealLocal = nullptr;
  engine::Image* WinnerAvatarNormal = nullptr;
  engine::Text* winnerName_normal = nullptr;
  engine::Image* WinnerAvatar_real = nullptr;
  engine::Text* winnerName_real = nullptr;
  engine::Text* coinEarnText = nullptr;
  engine::Text* coinT = nullptr;
  engine::Text* cashT = nullptr;
  engine::GameObject* withCashObject = nullptr;
  std::array<engine::Sprite, 2> avatars;  // gender 0, gender 1
  engine::Sprite defaultAvatar;
  engine::Sprite defaultEmptyProfile;

  // Collaborators of the result panels; each is skipped while absent.
  SoundManager* soundManagerCs = nullptr;
  GlobalImageHandler* GlobalImageHandlerCS = nullptr;
  NumberOfBingos* NumberOfBingosCs = nullptr;
  BingoBallUiManager* BingoBallUiManagerCs = nullptr;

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
