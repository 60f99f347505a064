#pragma once
// The four result panels of a game (win or loss, classic or real-prize), on "MainCanvas": the
// winnings, the winner's first name and picture, the bingo count, and the context the emoji
// reactions read. A winner event opens the panel of its kind through it.
#include <array>
#include <string>

#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class BingoBallUiManager;
class GamePanelManagement;
class GlobalImageHandler;
class NumberOfBingos;
class SoundManager;

class GameResultPanels : public engine::Component {
 public:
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

  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<SoundManager> soundManagerCs{this, "soundManagerCs"};
  engine::Required<GlobalImageHandler> GlobalImageHandlerCS{this, "GlobalImageHandlerCS"};
  engine::Required<NumberOfBingos> NumberOfBingosCs{this, "NumberOfBingosCs"};
  engine::Required<BingoBallUiManager> BingoBallUiManagerCs{this, "BingoBallUiManagerCs"};

  // Result panels; `data` is a parsed winner event.
  void ShowWinpanel_normal(const JsonView& data);
  void ShowLosspanel_normal(const JsonView& data);
  void ShowWinpanel_real(const JsonView& data);
  void ShowLosspanel_real(const JsonView& data);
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
  bool prepareResult(const JsonView& data, bool win, int window);
  void showOwnPicture(engine::Image& target);
  void showWinnerPicture(const JsonView& data, engine::Image& target);
  void finishResult(engine::GameObject& panel, int sound);
};

}  // namespace lottamo
