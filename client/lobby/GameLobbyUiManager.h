#pragma once
// The lobby controller on "MainCanvas": it takes the client from the title to a signed-in lobby
// (the stored session decides between the sign-in choice, signing in again by identifier and
// reusing a valid token), registers guests, fills the account bar, runs the version check, and
// puts the schedule's display lists on the two rows of tiles. It owns the maps from tile key to
// tile; the lists themselves belong to the schedule.
//
// Features this client does not have yet (the store page) are no-ops that say so in the debug
// log; the real-prize reminder is an optional link.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/account/SignInLanding.h"
#include "client/lobby/GameListSink.h"
#include "client/lobby/RealGameReminder.h"
#include "client/panels/BalanceRefresher.h"
#include "client/panels/LobbyCallPreview.h"
#include "client/panels/LobbyGamesReset.h"
#include "client/records/AccountDetails.h"
#include "client/records/BingoGame.h"
#include "client/records/RandomCall.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class FaceBookManager;
class Adverts;
class GamePanelManagement;
class GoogleLogin;
class GameSchedule;
class GlobalImageHandler;
class DailyGift;
class LoginManager;
class MoneyHandler;
class NetworkManager;
class NormalPrizeItem;
class PersistentData;
class PurchaseReconciler;
class PlaceHolderAnimation;
class RealPrizeItem;
class SocketHandler;
class UserDataManagement;
class WebService;

class GameLobbyUiManager : public engine::Component,
                           public GameListSink,
                           public LobbyGamesReset,
                           public LobbyCallPreview,
                           public SignInLanding,
                           public BalanceRefresher {
 public:
  // A reminder is set only for a game at least this far ahead, two minutes before it starts.
  static constexpr double kReminderLeadMs = 120000;

  // Sign-in and account bar.
  engine::Required<engine::GameObject> UserDetailWindow{this, "UserDetailWindow"};
  engine::Required<engine::GameObject> GameLobbyWindow{this, "GameLobbyWindow"};
  engine::Required<engine::GameObject> gameTitle{this, "gameTitle"};
  engine::Required<engine::Text> currentUser{this, "currentUser"};
  engine::Required<engine::Text> currentUserCoins{this, "currentUserCoins"};
  std::int32_t client_version = 0;  // 0: the build settings' version
  engine::Required<engine::GameObject> close_button{this, "close_button"};
  engine::Required<engine::GameObject> update_button{this, "update_button"};
  engine::Required<engine::GameObject> versionPanel{this, "versionPanel"};
  engine::Required<engine::Image> update_image{this, "update_image"};
  // Shown when signing in fails for want of an answer, with a button that tries again.
  engine::Required<engine::GameObject> signInNotice{this, "signInNotice"};

  // Lobby screen.
  std::vector<NormalPrizeItem*> normalGame_cards;
  std::vector<RealPrizeItem*> realGame_cards;
  std::map<std::string, NormalPrizeItem*> normalGamesDictionary;
  std::map<std::string, RealPrizeItem*> realprizeGamesDictionary;
  bool setLocalNotificationOnce = false;
  engine::Required<engine::GameObject> loadingTitleScreen{this, "loadingTitleScreen"};
  engine::Required<engine::GameObject> realGameAd{this, "realGameAd"};
  bool isViewedRealGameAd = false;
  engine::Required<engine::GameObject> gamePanel{this, "gamePanel"};
  // The local reminder before a real-prize game; no scene has one yet.
  engine::Optional<RealGameReminder> LocalNotificationCs{this, "LocalNotificationCs"};

  // Collaborators.
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<SocketHandler> socketHandlerCs{this, "socketHandlerCs"};
  engine::Required<GameSchedule> gameScheduleCs{this, "gameScheduleCs"};
  engine::Required<NetworkManager> NetworkManagerCs{this, "NetworkManagerCs"};
  engine::Required<LoginManager> LoginManagerCs{this, "LoginManagerCs"};
  engine::Required<UserDataManagement> UserDataManagementCs{this, "UserDataManagementCs"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<PlaceHolderAnimation> PlaceHolderAnimationCs{this, "PlaceHolderAnimationCs"};
  engine::Required<GlobalImageHandler> GlobalImageHandlerCS{this, "GlobalImageHandlerCS"};
  engine::Required<PersistentData> PersistentDataCS{this, "PersistentDataCS"};
  engine::Required<FaceBookManager> FaceBookManagerCs{this, "FaceBookManagerCs"};
  engine::Required<GoogleLogin> GoogleLoginCs{this, "GoogleLoginCs"};
  engine::Required<PurchaseReconciler> purchaseReconcilerCs{this, "purchaseReconcilerCs"};
  engine::Required<MoneyHandler> moneyHandlerCs{this, "moneyHandlerCs"};
  engine::Required<DailyGift> DailyGiftCs{this, "DailyGiftCs"};
  engine::Required<Adverts> AdManagementCs{this, "AdManagementCs"};

  GameLobbyUiManager();

  void Awake() override;

  // Start-up and sign-in.
  void StartLottamo();
  int checkLoginType();
  void tryLoadingApplication();
  int check_login_validity_improved();
  void loginImproved(const std::string& useremail);
  void guestLoginApiCall();
  void userDetails();
  // The account's balances asked for again, quietly: a game that ended without this page
  // hearing how (cut short and paid back, say) may have changed them.
  void refreshBalances();
  void askBalances(std::function<void(const AccountDetails& account)> done) override;
  void successLogin();
  // The sign-in notice's button: the step that failed, once more.
  void retrySignIn();
  // A Facebook or Google account signed in: the live channel, the account bar, the stored
  // session and the lobby, as for any sign-in.
  void loginAsFb(const AccountDetails& account) override;
  void loginAsGmail(const AccountDetails& account) override;
  void showMoneyAndDailyGift(const AccountDetails& account) override;
  void updateUserAccountUi(const AccountDetails& account);
  engine::Task<> version_check();
  void checkExtraLogins() {}

  // Lobby screen.
  void updateGameListUi(const std::vector<BingoGame>& gamelist,
                        std::string_view subcomponent) override;
  void updateNormalGameUi(const std::vector<BingoGame>& gamelist);
  void updateRealGameUi(const std::vector<BingoGame>& gamelist);
  void setPlayerCountDictionary(const std::string& scheduleId, const std::string& gameDate,
                                const std::string& playerCount) override;
  void closeAnimationPlaceholder() override;
  // Back from a finished game: both upcoming lists in force again.
  void resetGamesWhenGameOver() override;
  double notificationMilliSeconds(const std::string& gameDate, const std::string& gameTime) const;
  void stopLottamoTitle();
  void resetPanels();
  engine::Task<> resetClassicAndReal();
  void showRealAd();
  engine::Task<> retrieve_texture(std::string image_url, bool update_needed);

  // Call preview: hands a call state to the tile of its game (0 classic, 1 real-prize).
  void setRandomCalls(const RandomCall& randomCall, int gameType) override;

 private:
  // Sign-in replies carry the token; they are parsed, never logged.
  std::optional<AccountDetails> readAccount(const std::string& reply) const;
  void onSignedIn(const AccountDetails& account);
  // Signs in by account identifier; `retry` repeats the attempt from the notice when no answer
  // came, `accountUnknown` runs when the server does not know the account.
  void signIn(const std::string& useremail, std::function<void()> retry,
              std::function<void()> accountUnknown);
  void registerGuest();
  void signInFailed(std::function<void()> retry);
  void showSignInChoice();
  void setVersionButtons(int option);
  void loader(const char* status);
  // A feature this client does not have yet: the debug log says what was skipped.
  void notBuilt(std::string_view what) const;
  void resetNormalTiles();
  void resetRealTiles();

  std::function<void()> retrySignIn_;
};

}  // namespace lottamo
