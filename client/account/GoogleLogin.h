#pragma once
// Google sign-in: interactive in the browser the first time, silent at later starts, then the
// account check ("fbcheck" with "google" and the user id), the question of what becomes of the
// guest's progress, the gender question (Google gives none), registration ("gmaillogin") and the
// profile picture; sign-out and disconnect. Every request that names the Google id carries the
// provider's id token beside it. A failed account check is sent again after the live channel's
// backoff until it is answered or the player cancels. The last five status lines show in
// `statusText`.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/identity/IdentityProvider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GameLiveEvents;
class GamePanelManagement;
class LoginManager;
class NumberOfBingos;
class SignInLanding;
class UserDataManagement;
class WebService;

class GoogleLogin : public engine::Component {
 public:
  static constexpr std::size_t kStatusLines = 5;

  // Kept between the steps: "google" and the user id, the display name, the picture's address.
  std::string GoogleID;
  std::string GoogleUsername;
  std::string imageURL;
  std::deque<std::string> messages;

  engine::Required<engine::Image> userProfile{this, "userProfile"};
  std::vector<engine::Image*> tripleImage;
  engine::Required<engine::GameObject> googleLogoutButton{this, "googleLogoutButton"};
  engine::Required<engine::GameObject> fblogOutBtn_{this, "fblogOutBtn_"};
  engine::Required<engine::GameObject> glogOutBtn_{this, "glogOutBtn_"};
  engine::Required<engine::GameObject> playerDetailsPanel{this, "playerDetailsPanel"};
  engine::Required<engine::GameObject> ifUserExistTextPanel{this, "ifUserExistTextPanel"};
  engine::Required<engine::Text> ifUserExistText{this, "ifUserExistText"};
  engine::Required<engine::GameObject> genderSelectionPanel{this, "genderSelectionPanel"};
  engine::Required<engine::Text> userNameTextInGenderPanel{this, "userNameTextInGenderPanel"};
  engine::Required<engine::GameObject> mustLoginPanel{this, "mustLoginPanel"};
  engine::Required<engine::GameObject> loginForCashPanel{this, "loginForCashPanel"};
  engine::Required<engine::GameObject> SUCCESS_PANEL{this, "SUCCESS_PANEL"};
  engine::Required<engine::GameObject> Loading{this, "Loading"};
  engine::Required<engine::Text> statusText{this, "statusText"};

  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<SignInLanding> lobby{this, "lobby"};
  engine::Required<LoginManager> loginManager{this, "loginManager"};
  engine::Required<UserDataManagement> userDataManagement{this, "userDataManagement"};
  engine::Required<GamePanelManagement> panelManager{this, "panelManager"};
  engine::Required<NumberOfBingos> numberOfBingos{this, "numberOfBingos"};
  engine::Required<GameLiveEvents> gameLiveEvents{this, "gameLiveEvents"};

  GoogleLogin();

  // The Google control, and the start of a returning Google player.
  void OnSignIn();
  void OnSignInSilently();
  void OnGamesSignIn();
  void OnAuthenticationFinished(const engine::SignInResult& result);
  void checkUserIsRegisterInDatabase(const std::string& GID, const std::string& display_name);
  // The loader's cancel control: stops the sign-in in progress, the repeating account check too.
  void cancelSignIn();
  // The linking question's confirming control.
  void enableGenderPanel();
  // The gender choices, 0 or 1.
  void GmailLoginFromRegisteredUser(int gender_);
  void registerNewUser(const std::string& G_id, const std::string& display_name, int gender);
  void setUserProfileImage(const std::string& url);
  void setUserProfileImageFromLocal(const std::string& url);
  void OnSignOut();
  void OnDisconnect();
  void AddStatusText(const std::string& text);
  void deleteKeysPreference();

 private:
  engine::Task<> authenticate(bool silently);
  engine::Task<> accountCheck(std::string GID);
  void onAccountCheck(const std::string& reply);
  void onRegistered(const std::string& reply);
  // The own picture's download, one at a time: a newer one or a sign-out ends the one before.
  void startPictureDownload(const std::string& url, std::vector<engine::Image*> images);
  engine::Task<> downloadPicture(std::string url, std::vector<engine::Image*> images);

  std::string idToken_;
  std::uint64_t signInTask_ = 0;
  std::uint64_t accountCheckTask_ = 0;
  std::uint64_t pictureTask_ = 0;
};

}  // namespace lottamo
