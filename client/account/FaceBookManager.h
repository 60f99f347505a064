#pragma once
// Facebook sign-in: the provider's sign-in in the browser, the person's id, name and gender from
// the Graph API, the account check ("fbcheck"), the question of what becomes of the guest's
// progress, registration with the bonus ("newFBLoginWithBonus"), the profile name and picture
// from Facebook, and sign-out. Every request that names the Facebook id carries the provider's
// id token beside it, so the service can check who signed in. The lobby controller finishes the
// sign-in (SignInLanding::loginAsFb).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GameLiveEvents;
class GamePanelManagement;
class NumberOfBingos;
class SignInLanding;
class UserDataManagement;
class WebService;

class FaceBookManager : public engine::Component {
 public:
  // Kept between the steps of a sign-in: "fb" and the user id, the name, the gender text.
  std::string fbId;
  std::string userName;
  std::string Gender;

  engine::Required<engine::Image> profilePicture{this, "profilePicture"};
  engine::Required<engine::Text> profileName{this, "profileName"};
  std::vector<engine::Image*> tripleImage;
  engine::Required<engine::GameObject> fbLogOutButton{this, "fbLogOutButton"};
  engine::Required<engine::GameObject> fblogOutBtn_{this, "fblogOutBtn_"};
  engine::Required<engine::GameObject> glogOutBtn_{this, "glogOutBtn_"};
  // The sign-in choice, the linking question and the two windows that ask to sign in.
  engine::Required<engine::GameObject> userDetailsPanel{this, "userDetailsPanel"};
  engine::Required<engine::GameObject> userExistWindow{this, "userExistWindow"};
  engine::Required<engine::Text> ifUserExistText{this, "ifUserExistText"};
  engine::Required<engine::GameObject> mustSigninWindow{this, "mustSigninWindow"};
  engine::Required<engine::GameObject> loginForCashPanel{this, "loginForCashPanel"};
  engine::Required<engine::GameObject> SUCCESS_PANEL{this, "SUCCESS_PANEL"};
  engine::Required<engine::GameObject> loading{this, "loading"};
  // Shown when the service did not finish a sign-in the player made at the provider.
  engine::Required<engine::GameObject> signInFailedNotice{this, "signInFailedNotice"};

  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<SignInLanding> lobby{this, "lobby"};
  engine::Required<UserDataManagement> userDataManagement{this, "userDataManagement"};
  engine::Required<GamePanelManagement> panelManager{this, "panelManager"};
  engine::Required<NumberOfBingos> numberOfBingos{this, "numberOfBingos"};
  engine::Required<GameLiveEvents> gameLiveEvents{this, "gameLiveEvents"};

  FaceBookManager();

  // The Facebook control: signs in, or signs the browser session out when one is kept.
  void facebookLogin();
  // The linking question's confirming control.
  void fbLoginFromRegisteredUser();
  void facebookLogout();
  // Whether Facebook still has this device's sign-in.
  bool checkFBLogin() const;
  // A returning player: name and picture five seconds after start.
  void loadSavedDataFb();
  void fbUserInit();
  void retrieve_Data();
  void checkUserIsRegisterInDatabase(const std::string& fb_id, const std::string& display_name,
                                     const std::string& gender);
  void registerNewUser(const std::string& fb_id, const std::string& display_name, int gender);
  void disableLoading();
  void deleteKeysPreference();
  // The loader's cancel control: stops the sign-in in progress.
  void cancelSignIn();

 private:
  engine::Task<> signIn();
  void onAccountCheck(const std::string& reply);
  void onRegistered(const std::string& reply);
  // A sign-in that got no account from the service: told, the loader off and the provider
  // signed out.
  void signInNotFinished();
  engine::Task<> retrieve_first_name(std::string userId);
  engine::Task<> retrieve_pro_pic_url(std::string userId);
  engine::Task<> retrieve_pro_pic();

  // The id token of the sign-in in progress: the proof sent beside the Facebook id.
  std::string idToken_;
  std::uint64_t signInTask_ = 0;
};

}  // namespace lottamo
