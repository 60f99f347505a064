#pragma once
// The player's profile on this device: display name and avatar choice (by gender: 1 male, any
// other value female), the avatar pictures in the menu and on the triple-win panel, the guest's
// profile editor with its update request, storing the session after a sign-in, and forgetting
// the player on sign-out. The stored keys are the truth; this keeps only the editor's selection.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/account/PlayerBoundView.h"
#include "client/records/AccountDetails.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GamePanelManagement;
class WebService;

class UserDataManagement : public engine::Component {
 public:
  // [0] female avatar, [1] female button selected, [2] male avatar, [3] male button selected.
  std::array<engine::Sprite, 4> gender_selection;
  engine::Sprite defaultAvatar;
  engine::Required<engine::Image> female{this, "female"};
  engine::Required<engine::Image> male{this, "male"};
  engine::Required<engine::InputField> playerNameInput{this, "playerNameInput"};
  engine::Required<engine::Text> playerName{this, "playerName"};
  engine::Required<engine::Image> playerAvatar{this, "playerAvatar"};
  engine::Required<engine::Image> userImageInMenu{this, "userImageInMenu"};
  // The triple-win panel's three pictures, when the scene has that panel.
  std::vector<engine::Image*> tripleImage;
  engine::Required<engine::GameObject> playerDetailPanel{this, "playerDetailPanel"};
  engine::Required<engine::GameObject> noNameAlert{this, "noNameAlert"};
  // Told in the editor when the server did not save the profile, so the player saves again.
  engine::Required<engine::GameObject> saveFailedAlert{this, "saveFailedAlert"};
  engine::Required<engine::GameObject> updateToaster{this, "updateToaster"};
  engine::Required<engine::GameObject> realAd{this, "realAd"};
  engine::Required<engine::GameObject> loginTypePanel{this, "loginTypePanel"};
  engine::Required<engine::GameObject> gameLobbyPanel{this, "gameLobbyPanel"};
  // The wallet's money label; reset on sign-out.
  engine::Required<engine::Text> cashValue{this, "cashValue"};
  // The player's bingo count in the menu; reset on sign-out.
  engine::Required<engine::Text> bingoCount{this, "bingoCount"};

  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  // What other screens keep of the player, forgotten with the player's stored keys.
  std::vector<PlayerBoundView*> playerBoundViews;

  UserDataManagement();

  void Start() override;

  void setUserGender(std::int64_t gender);
  void setDataForUserEdit();
  void setUserNameAndGender();
  void clearUserData();
  // The previous player's things other screens still show go, as their stored keys do.
  void forgetPreviousPlayer();
  void setDefaultAvatar();
  void setFemaleAvatar();
  // The menu's avatar lies over its profile picture: it steps aside while the picture is the
  // player's own (from Facebook or Google) and comes back when the player signs out.
  void showOwnPicture(bool own);
  // The player's name (its first word) on the menu, as the account bar shows it.
  void showPlayerName(const std::string& name);
  void resetAvatar();
  std::string getUserToken() const;
  void saveUserdataLocally(const AccountDetails& account);

  // "success" for a reply object whose "result" is the text "success", else "error".
  static std::string updateGuestUser(const std::string& reply);

  std::int64_t selectedGender() const { return gender_; }

 private:
  const engine::Sprite& avatarFor(std::int64_t gender) const;
  void showAvatar(std::int64_t gender);
  void onProfileUpdated(const std::string& result, const std::string& name, std::int64_t gender);
  void loader(const char* status);

  std::int64_t gender_ = 0;
};

}  // namespace lottamo
