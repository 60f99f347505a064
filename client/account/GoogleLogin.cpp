/*
 * Drives a Google sign-in from the first tap to a stored game session. `authenticate` gets a
 * result from the provider and hands it to `OnAuthenticationFinished`, which keeps the id, name,
 * picture address and id token in members that the later steps read. The stored user type then
 * picks the path: "GOOGLE" refreshes only the picture, anything else goes through the account
 * check, the questions and the registration to `onRegistered`. Slow steps run as coroutines, and
 * the sign-in, check and picture tasks keep ids so that they can be replaced or stopped.
 */
#include "client/account/GoogleLogin.h"

#include <algorithm>
#include <chrono>

#include "client/account/LoginManager.h"
#include "client/account/ProfilePicture.h"
#include "client/account/SignInLanding.h"
#include "client/account/SocialSession.h"
#include "client/account/SocialSignInTexts.h"
#include "client/account/UserDataManagement.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/NumberOfBingos.h"
#include "client/media/GlobalImageHandler.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/net/HttpAwait.h"
#include "engine/net/live/LiveBackoff.h"
#include "engine/net/live/LiveChannel.h"

namespace lottamo {

namespace {

// The live channel's reconnection delays, for the account check sent again.
engine::LiveBackoff accountCheckBackoff() {
  // A default-constructed options object supplies the delays, so they are the declared defaults
  // and not the settings of a running channel.
  const engine::LiveChannelOptions live;
  return engine::LiveBackoff(live.reconnect_initial, live.reconnect_max, live.reconnect_jitter);
}

// A picture that fails is fetched again after a fifth of a second, then after pauses that double
// up to a minute: a server that keeps failing is not asked five times a second for as long as the
// player plays.
constexpr double kFirstPictureRetrySeconds = 0.2;
// Doubling gives 0.2, 0.4, 0.8 and so on up to 51.2; the next step would be 102.4, so the cap
// makes it 60 from there on.
constexpr double kMostPictureRetrySeconds = 60;

}  // namespace

// The scene's controls find these methods by the registered string. The "(0)" and "(1)" are part
// of the names, and each lambda supplies the matching argument itself, so a renamed string breaks
// its control.
GoogleLogin::GoogleLogin() {
  registerMethod("OnSignIn", [this] { OnSignIn(); });
  registerMethod("OnSignOut", [this] { OnSignOut(); });
  registerMethod("OnDisconnect", [this] { OnDisconnect(); });
  registerMethod("enableGenderPanel", [this] { enableGenderPanel(); });
  registerMethod("GmailLoginFromRegisteredUser(0)", [this] { GmailLoginFromRegisteredUser(0); });
  registerMethod("GmailLoginFromRegisteredUser(1)", [this] { GmailLoginFromRegisteredUser(1); });
  registerMethod("cancelSignIn", [this] { cancelSignIn(); });
  // Declining is the question's own close control: nothing is sent.
  registerMethod("closeLinkingQuestion", [this] { ifUserExistTextPanel->SetActive(false); });
  registerMethod("closeSuccessPanel", [this] { SUCCESS_PANEL->SetActive(false); });
}

// A stored "GOOGLE" type means the game session already exists: the saved picture is loaded at
// once while the silent sign-in runs, and no loader blocks the player. Otherwise the browser
// sign-in starts behind the loader.
void GoogleLogin::OnSignIn() {
  auto& store = *context(*this).store;
  if (Prefs::typeUser(store) == "GOOGLE") {
    StartCoroutine(authenticate(/*silently=*/true));
    googleLogoutButton->SetActive(true);
    Loading->SetActive(false);
    setUserProfileImageFromLocal(Prefs::proPicUrl(store));
    return;
  }
  AddStatusText("Calling SignIn");
  Loading->SetActive(true);
  // A second tap replaces the sign-in still waiting, so two results cannot both start an account
  // check.
  StopCoroutine(signInTask_);
  signInTask_ = StartCoroutine(authenticate(/*silently=*/false));
}

void GoogleLogin::OnSignInSilently() {
  AddStatusText("Calling SignIn Silently");
  StartCoroutine(authenticate(/*silently=*/true));
}

void GoogleLogin::OnGamesSignIn() {
  // The desktop has no games sign-in of its own: the browser sign-in stands for it.
  AddStatusText("Calling Games SignIn");
  StartCoroutine(authenticate(/*silently=*/false));
}

// The outcome is reported through `OnAuthenticationFinished`, never returned. A silent attempt may
// be followed by one browser attempt, whose result takes the same route; there is no loop, so a
// second failure ends here.
engine::Task<> GoogleLogin::authenticate(bool silently) {
  auto& google = *context(*this).google;
  auto signIn = silently ? google.signInSilently() : google.signIn();
  const engine::SignInResult result = co_await signIn;
  OnAuthenticationFinished(result);
  // What the stored sign-in can no longer renew, the player renews in the browser; a provider
  // that could not be reached is tried again at the next start.
  if (silently && result.error == engine::SignInError::SignInRequired &&
      Prefs::typeUser(*context(*this).store) == "GOOGLE") {
    AddStatusText("Calling SignIn");
    auto again = google.signIn();
    OnAuthenticationFinished(co_await again);
  }
}

// Failure and cancellation return before any member is assigned, so an earlier sign-in's id, name
// and token stay as they were. Both also lower the loader, which would otherwise keep covering the
// screen.
void GoogleLogin::OnAuthenticationFinished(const engine::SignInResult& result) {
  if (result.status == engine::SignInStatus::Failed) {
    AddStatusText(std::string("Got Error: ") + engine::signInErrorCode(result.error) + " " +
                  result.message);
    Loading->SetActive(false);
    return;
  }
  if (result.status == engine::SignInStatus::Canceled) {
    AddStatusText("Canceled");
    Loading->SetActive(false);
    return;
  }
  // The stored id carries the provider's prefix: user id "2002" becomes "google2002", the form the
  // requests send.
  GoogleID = socialAccountId(SocialProvider::Google, result.user.userId);
  GoogleUsername = result.user.displayName;
  imageURL = result.user.pictureUrl;
  idToken_ = result.user.idToken;
  playerDetailsPanel->SetActive(false);
  auto& store = *context(*this).store;
  if (Prefs::typeUser(store) == "GOOGLE") {
    // A returning player's silent sign-in only brings the picture up to date.
    setUserProfileImage(imageURL);
    // The new address is saved and flushed so that the next start's `OnSignIn` loads this picture
    // and not the older one.
    Prefs::setProPicUrl(store, imageURL);
    store.flush();
    googleLogoutButton->SetActive(true);
    Loading->SetActive(false);
  } else {
    Loading->SetActive(true);
    checkUserIsRegisterInDatabase(GoogleID, GoogleUsername);
  }
  panelManager->handleMenuPanel(0);
}

// Takes the id and name as arguments but stores them too, because the questions and the
// registration read the members. Stopping the earlier check first leaves a single retry loop
// running.
void GoogleLogin::checkUserIsRegisterInDatabase(const std::string& GID,
                                                const std::string& display_name) {
  GoogleID = GID;
  GoogleUsername = display_name;
  Loading->SetActive(true);
  StopCoroutine(accountCheckTask_);
  accountCheckTask_ = StartCoroutine(accountCheck(GID));
}

// Repeats until the reply is something other than `Constants::ERROR`, or until the task is
// stopped. The id is taken by value because the coroutine outlives the call that started it.
engine::Task<> GoogleLogin::accountCheck(std::string GID) {
  auto backoff = accountCheckBackoff();
  for (;;) {
    std::string reply;
    // The form is built again on each pass, since the request below moves it away.
    WebForm form{{"fbid", GID}, {"id_token", idToken_}};
    // The callback writes into a local by reference; this holds because the coroutine stays
    // suspended in the same pass until the request is done.
    auto check = webServiceCS->executeWebserviceFbCheck(
        webServiceCS->services().FBCheck, std::move(form),
        [&reply](const std::string& answer) { reply = answer; });
    co_await check;
    if (reply != Constants::ERROR) {
      onAccountCheck(reply);
      co_return;
    }
    const engine::WaitForSecondsRealtime pause{
        std::chrono::duration<double>(backoff.next()).count()};
    co_await pause;
  }
}

// The sign-in may be waiting for the browser or for the account check, so both tasks are stopped,
// whichever is active.
void GoogleLogin::cancelSignIn() {
  StopCoroutine(signInTask_);
  StopCoroutine(accountCheckTask_);
  signInTask_ = accountCheckTask_ = 0;
  Loading->SetActive(false);
  AddStatusText("Canceled");
}

// Turns the server's reply into the next panel. The loader goes down first, so an empty answer
// simply ends the flow with nothing open.
void GoogleLogin::onAccountCheck(const std::string& reply) {
  const std::string answer = checkFbUserExist(reply);
  Loading->SetActive(false);
  if (answer.empty())
    return;
  auto& store = *context(*this).store;
  // The type alone does not prove a guest session, because signing out also writes "GUEST"; a
  // stored email is needed as well.
  const bool guest = Prefs::typeUser(store) == "GUEST" && !Prefs::useremail(store).empty();
  if (!asksLinkingQuestion(answer, guest)) {
    // Nobody is signed in here: there is no progress to ask about, only the gender.
    enableGenderPanel();
    return;
  }
  ifUserExistText->text = linkingQuestionText(SocialProvider::Google, answer, GoogleUsername);
  ifUserExistTextPanel->SetActive(true);
}

// Reached from the linking question's confirmation, or directly when no question is needed. It
// hides both earlier panels either way, so it does not matter which one was open.
void GoogleLogin::enableGenderPanel() {
  mustLoginPanel->SetActive(false);
  ifUserExistTextPanel->SetActive(false);
  userNameTextInGenderPanel->text = genderQuestionText(GoogleUsername);
  genderSelectionPanel->SetActive(true);
}

void GoogleLogin::GmailLoginFromRegisteredUser(int gender_) {
  genderSelectionPanel->SetActive(false);
  registerNewUser(GoogleID, GoogleUsername, gender_);
  Loading->SetActive(true);
}

void GoogleLogin::registerNewUser(const std::string& G_id, const std::string& display_name,
                                  int gender) {
  auto form = registrationForm(context(*this), "gmailid", G_id, "gmailname", display_name, gender,
                               idToken_);
  StartCoroutine(webServiceCS->executeWebserviceNewGmailUser(
      webServiceCS->services().GMAIL_LOGIN, std::move(form),
      [this](const std::string& reply) { onRegistered(reply); }));
}

void GoogleLogin::onRegistered(const std::string& reply) {
  auto& ctx = context(*this);
  // A failed request and a reply that yields no account both end up as an empty optional, and the
  // stored session is not touched in either case.
  const auto social = reply == Constants::ERROR ? std::nullopt : readSocialAccount(reply);
  if (!social) {
    AddStatusText("webservice error");
    Loading->SetActive(false);
    return;
  }
  // The previous player's data goes before the new session is stored, so the removal works on the
  // old values and not on those written next.
  deleteKeysPreference();
  storeSocialSession(ctx, *social, "GOOGLE", imageURL);
  lobby->showMoneyAndDailyGift(social->account);
  lobby->loginAsGmail(social->account);
  setUserProfileImage(imageURL);
  // Records "GOOGLE" as the type, which makes later calls of `OnSignIn` take the silent path.
  loginManager->loginType("GOOGLE");
  AddStatusText("API CALL SUCCESS");
  googleLogoutButton->SetActive(true);
  numberOfBingos->enableIt();
  SUCCESS_PANEL->SetActive(true);
  Loading->SetActive(false);
  mustLoginPanel->SetActive(false);
  loginForCashPanel->SetActive(false);
}

// Clears the previous player in three places: the stored keys, the patterns held in memory and the
// user data component.
void GoogleLogin::deleteKeysPreference() {
  Prefs::removePreviousPlayerKeys(*context(*this).store);
  gameLiveEvents->user_patterns.clear();
  userDataManagement->forgetPreviousPlayer();
}

// Returns to the default avatar, then loads the picture into the profile image and every entry of
// `tripleImage`. `setUserProfileImageFromLocal` skips the avatar step and fills the profile image
// only.
void GoogleLogin::setUserProfileImage(const std::string& url) {
  userDataManagement->setDefaultAvatar();
  std::vector<engine::Image*> images{userProfile.get()};
  images.insert(images.end(), tripleImage.begin(), tripleImage.end());
  startPictureDownload(url, std::move(images));
}

void GoogleLogin::setUserProfileImageFromLocal(const std::string& url) {
  startPictureDownload(url, {userProfile.get()});
}

void GoogleLogin::startPictureDownload(const std::string& url, std::vector<engine::Image*> images) {
  // Runs even when the new address is empty, so asking for no picture still ends an older
  // download.
  StopCoroutine(pictureTask_);
  pictureTask_ = StartCoroutine(downloadPicture(url, std::move(images)));
}

// Both parameters are copies that live as long as the coroutine, but the images are plain pointers
// and must outlive the download.
engine::Task<> GoogleLogin::downloadPicture(std::string url, std::vector<engine::Image*> images) {
  // A player without a picture keeps the avatar; there is nothing to fetch.
  if (url.empty())
    co_return;
  auto& http = *context(*this).http;
  for (double pause = kFirstPictureRetrySeconds;;
       pause = std::min(pause * 2, kMostPictureRetrySeconds)) {
    auto request = engine::HttpRequest::get(url);
    request.maxBodyBytes = GlobalImageHandler::kMaxPictureBytes;
    const engine::HttpResponse response = co_await engine::awaitResponse(http, request);
    // False covers a failed response as well as bytes that are not a picture, and either one leads
    // to another try.
    if (showProfilePicture(response, images)) {
      userDataManagement->showOwnPicture(true);
      co_return;
    }
    const engine::WaitForSeconds wait{pause};
    co_await wait;
  }
}

void GoogleLogin::OnSignOut() {
  auto& ctx = context(*this);
  AddStatusText("Calling SignOut");
  // Stopped first, so a late response cannot put the old player's picture back after the data is
  // cleared.
  StopCoroutine(pictureTask_);
  pictureTask_ = 0;
  fblogOutBtn_->SetActive(false);
  glogOutBtn_->SetActive(false);
  ctx.google->signOut();
  userDataManagement->clearUserData();
  Prefs::setTypeUser(*ctx.store, "GUEST");
  // Flushed here so that the cleared data and the "GUEST" type reach storage together, before the
  // buttons change.
  ctx.store->flush();
  googleLogoutButton->SetActive(false);
  loginManager->loginType("GUEST");
}

void GoogleLogin::OnDisconnect() {
  AddStatusText("Calling Disconnect");
  // The component is passed as a parameter and not captured: parameters are copied into the
  // coroutine frame, while captures live in the lambda object, which is gone once this statement
  // ends.
  StartCoroutine([](GoogleLogin* self) -> engine::Task<> {
    auto disconnect = context(*self).google->disconnect();
    co_await disconnect;
  }(this));
}

void GoogleLogin::AddStatusText(const std::string& text) {
  // Dropping the oldest line before adding keeps the queue at five at most. Each line is shown
  // with a newline in front, so the text starts with an empty line.
  if (messages.size() >= kStatusLines)
    messages.pop_front();
  messages.push_back(text);
  std::string shown;
  for (const auto& line : messages)
    shown += "\n" + line;
  statusText->text = shown;
}

}  // namespace lottamo
