// Start-up and sign-in of the lobby controller.
#include <chrono>
#include <utility>

#include "client/account/FaceBookManager.h"
#include "client/account/GoogleLogin.h"
#include "client/account/LoginManager.h"
#include "client/account/UserDataManagement.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/PurchaseReconciler.h"
#include "client/net/NetworkManager.h"
#include "client/net/NetworkProbe.h"
#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/panels/Adverts.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/records/DateTimeText.h"
#include "client/records/FirstWord.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "client/wallet/DailyGift.h"
#include "client/wallet/MoneyHandler.h"

namespace lottamo {

namespace {

WebForm signInForm(const ClientContext& ctx) {
  return {{"id", std::to_string(Constants::app_key_index)}, {"secret", ctx.constants.app_key}};
}

}  // namespace

void GameLobbyUiManager::StartLottamo() {
  if (!NetworkManagerCs->isNetworkReady()) {
    GamePanelManagementCs->noNetworkIndicator(GamePanelManagement::kOn);
    return;
  }
  switch (checkLoginType()) {
    case 0:
      tryLoadingApplication();
      break;
    case 2:
      GoogleLoginCs->OnSignIn();
      tryLoadingApplication();
      break;
    case 1:
      if (FaceBookManagerCs->checkFBLogin()) {
        FaceBookManagerCs->loadSavedDataFb();
        tryLoadingApplication();
      } else {
        FaceBookManagerCs->facebookLogout();
      }
      break;
    default:
      UserDetailWindow->SetActive(true);
      break;
  }
  gameTitle->SetActive(false);
  StartCoroutine(version_check());
}

int GameLobbyUiManager::checkLoginType() {
  const std::string type = Prefs::typeUser(*context(*this).store);
  if (type == "GUEST")
    return 0;
  if (type == "FACEBOOK")
    return 1;
  if (type == "GOOGLE")
    return 2;
  return 4;
}

void GameLobbyUiManager::tryLoadingApplication() {
  auto& ctx = context(*this);
  StartCoroutine(isNetworkAvailable(*this, [this](bool reachable) {
    if (reachable)
      world().setScreenSleepAllowed(false);
  }));
  switch (check_login_validity_improved()) {
    case 1:
      loginImproved(Prefs::useremail(*ctx.store));
      break;
    case 2:
      socketHandlerCs->initialize_socket(Prefs::accessToken(*ctx.store));
      userDetails();
      break;
    default:
      // A sign-in type without a usable session: nothing can be loaded, so the player chooses
      // how to sign in again instead of facing an empty screen.
      gameTitle->SetActive(false);
      loader(GamePanelManagement::kOff);
      UserDetailWindow->SetActive(true);
      break;
  }
}

int GameLobbyUiManager::check_login_validity_improved() {
  auto& ctx = context(*this);
  const std::string stored = Prefs::expiryTime(*ctx.store);
  if (stored.empty())
    return 0;
  auto expiry = readStoredDateTime(stored, *ctx.clock);
  if (!expiry) {
    // A damaged expiry says nothing about the account: with its identifier the player signs in
    // again to the same account, rather than being asked to start a new one.
    if (!Prefs::useremail(*ctx.store).empty()) {
      ctx.log->warning("stored session expiry cannot be read; signing in again");
      return 1;
    }
    ctx.log->warning("stored session expiry cannot be read; session check aborted");
    return 0;
  }
  return *expiry - localNow(*ctx.clock) <= std::chrono::seconds(0) ? 1 : 2;
}

std::optional<AccountDetails> GameLobbyUiManager::readAccount(const std::string& reply) const {
  const Json json = jsonread::parse(reply);
  if (!json.is_object()) {
    context(*this).log->warning("account reply is not a JSON object");
    return std::nullopt;
  }
  return AccountDetails(json);
}

void GameLobbyUiManager::loginImproved(const std::string& useremail) {
  signIn(
      useremail, [this, useremail] { loginImproved(useremail); }, [this] { showSignInChoice(); });
}

void GameLobbyUiManager::signIn(const std::string& useremail, std::function<void()> retry,
                                std::function<void()> accountUnknown) {
  auto& ctx = context(*this);
  auto form = signInForm(ctx);
  form.emplace_back("email", useremail);
  StartCoroutine(webServiceCS->executeWebservice(
      webServiceCS->services().LOGIN_URL, std::move(form),
      [this, retry = std::move(retry),
       accountUnknown = std::move(accountUnknown)](const WebReply& reply) {
        if (reply.failed()) {
          context(*this).log->info(" webservice error ");
          // The server no longer knows the account: the player chooses again; the identifier
          // stays, so a guest sign-in still finds this account first.
          reply.sessionRefused() ? accountUnknown() : signInFailed(retry);
          return;
        }
        auto account = readAccount(reply.text);
        if (!account)
          return signInFailed(retry);
        loader(GamePanelManagement::kOff);
        onSignedIn(*account);
      }));
}

void GameLobbyUiManager::guestLoginApiCall() {
  auto& ctx = context(*this);
  signInNotice->SetActive(false);
  loader(GamePanelManagement::kOn);
  // A guest who signed in on this device before is signed in to that account again (a lost or
  // damaged session must not cost the coins); only an account the server does not know gives way
  // to a new one.
  const auto known = Prefs::useremail(*ctx.store);
  if (!known.empty() && Prefs::typeUser(*ctx.store) == "GUEST") {
    signIn(
        known, [this] { guestLoginApiCall(); }, [this] { registerGuest(); });
    return;
  }
  registerGuest();
}

void GameLobbyUiManager::registerGuest() {
  auto& ctx = context(*this);
  loader(GamePanelManagement::kOn);
  StartCoroutine(webServiceCS->executeWebservice(
      webServiceCS->services().GUEST_LOGIN_URL, signInForm(ctx), [this](const WebReply& reply) {
        auto& ctx = context(*this);
        loader(GamePanelManagement::kOff);
        if (reply.failed()) {
          ctx.log->info(" webservice error ");
          return signInFailed([this] { guestLoginApiCall(); });
        }
        auto account = readAccount(reply.text);
        if (!account)
          return signInFailed([this] { guestLoginApiCall(); });
        onSignedIn(*account);
        Prefs::setTypeUser(*ctx.store, "GUEST");
        // The service's name for the guest, so the menu and the profile editor offer it.
        Prefs::setName(*ctx.store, account->name.empty() ? "GUEST" : account->name);
        Prefs::setUsername(*ctx.store, account->email);
        Prefs::setGender(*ctx.store, 0);
        UserDataManagementCs->setFemaleAvatar();
        ctx.store->flush();
        LoginManagerCs->loginType("GUEST");
      }));
}

void GameLobbyUiManager::signInFailed(std::function<void()> retry) {
  gameTitle->SetActive(false);
  loader(GamePanelManagement::kOff);
  retrySignIn_ = std::move(retry);
  signInNotice->SetActive(true);
}

void GameLobbyUiManager::retrySignIn() {
  signInNotice->SetActive(false);
  if (auto retry = std::exchange(retrySignIn_, {}))
    retry();
}

void GameLobbyUiManager::showSignInChoice() {
  gameTitle->SetActive(false);
  loader(GamePanelManagement::kOff);
  signInNotice->SetActive(false);
  GameLobbyWindow->SetActive(false);
  UserDetailWindow->SetActive(true);
}

void GameLobbyUiManager::onSignedIn(const AccountDetails& account) {
  auto& ctx = context(*this);
  // Registered first, so no later line can carry it.
  if (!account.token.empty())
    ctx.log->addSecret(account.token);
  socketHandlerCs->initialize_socket(account.token);
  updateUserAccountUi(account);
  UserDataManagementCs->saveUserdataLocally(account);
  // With the account's token stored, the service can say what an unanswered purchase bought.
  purchaseReconcilerCs->reconcilePurchases();
  showMoneyAndDailyGift(account);
  successLogin();
}

void GameLobbyUiManager::loginAsFb(const AccountDetails& account) {
  onSignedIn(account);
}

void GameLobbyUiManager::loginAsGmail(const AccountDetails& account) {
  onSignedIn(account);
}

void GameLobbyUiManager::userDetails() {
  StartCoroutine(webServiceCS->executeWebserviceUserDetails(
      webServiceCS->services().USER_DETAILS, [this](const WebReply& reply) {
        auto& ctx = context(*this);
        if (reply.failed()) {
          ctx.log->info(" webservice error ");
          // The stored token is not the server's any more, whatever its stored expiry says: sign
          // in again by the account's identifier, as for an expired session.
          if (reply.sessionRefused())
            return loginImproved(Prefs::useremail(*ctx.store));
          return signInFailed([this] { userDetails(); });
        }
        auto account = readAccount(reply.text);
        if (!account)
          return signInFailed([this] { userDetails(); });
        updateUserAccountUi(*account);
        showMoneyAndDailyGift(*account);
        purchaseReconcilerCs->reconcilePurchases();
        // The loader stays until the first games reach the tiles.
        loader(GamePanelManagement::kOn);
        GameLobbyWindow->SetActive(true);
      }));
}

void GameLobbyUiManager::refreshBalances() {
  askBalances({});
}

void GameLobbyUiManager::askBalances(std::function<void(const AccountDetails& account)> done) {
  StartCoroutine(webServiceCS->executeWebserviceUserDetails(
      webServiceCS->services().USER_DETAILS, [this, done](const WebReply& reply) {
        auto account = reply.failed() ? std::nullopt : readAccount(reply.text);
        if (!account) {
          context(*this).log->warning("the balances could not be refreshed");
          return;
        }
        updateUserAccountUi(*account);
        if (done)
          done(*account);
      }));
}

void GameLobbyUiManager::successLogin() {
  signInNotice->SetActive(false);
  UserDetailWindow->SetActive(false);
  GameLobbyWindow->SetActive(true);
}

void GameLobbyUiManager::updateUserAccountUi(const AccountDetails& account) {
  currentUser->text = firstWord(account.name);
  UserDataManagementCs->showPlayerName(account.name);
  currentUserCoins->text = std::to_string(account.coins);
  AdManagementCs->CoinCheckInvokeStart();
}

void GameLobbyUiManager::showMoneyAndDailyGift(const AccountDetails& account) {
  moneyHandlerCs->setMoneyvalueinUI(account.getMoney());
  DailyGiftCs->CheckDailyGiftExpiryTime(account.getDailyGiftExpiryDate());
}

}  // namespace lottamo
