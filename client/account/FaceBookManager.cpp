/*
 * Runs a Facebook sign-in as a chain of steps, each started by the answer to the one before:
 * browser sign-in, profile request, account check, an optional question to a guest, registration,
 * then the stored session and the lobby. The first two steps live in one coroutine; the later ones
 * are reply callbacks that share the id, name, gender and id token kept in fields. A failure after
 * the browser step goes through signInNotFinished, which also signs out at the provider. Name and
 * picture are fetched separately, after registration or for a returning player.
 */
#include "client/account/FaceBookManager.h"

#include "client/account/ProfilePicture.h"
#include "client/account/SignInLanding.h"
#include "client/account/SocialSession.h"
#include "client/account/SocialSignInTexts.h"
#include "client/account/UserDataManagement.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/NumberOfBingos.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/records/FirstWord.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

// Appended to a user id or to "me". It already opens the query string, so further parameters join
// with an ampersand.
constexpr const char* kPicture = "/picture?type=square&height=284&width=284";

engine::IdentityProvider& facebookOf(const engine::Component& c) {
  return *context(c).facebook;
}

bool answered(const engine::HttpResponse& r) {
  return !r.transportError && r.status >= 200 && r.status < 300;
}

}  // namespace

// Invoke starts methods by these names, as with "disableLoading" and "fbUserInit" below, so a
// renamed entry must be renamed there too.
FaceBookManager::FaceBookManager() {
  registerMethod("facebookLogin", [this] { facebookLogin(); });
  registerMethod("fbLoginFromRegisteredUser", [this] { fbLoginFromRegisteredUser(); });
  registerMethod("facebookLogout", [this] { facebookLogout(); });
  registerMethod("fbUserInit", [this] { fbUserInit(); });
  registerMethod("disableLoading", [this] { disableLoading(); });
  // Declining is the question's own close control: nothing is sent.
  registerMethod("closeLinkingQuestion", [this] { userExistWindow->SetActive(false); });
  registerMethod("closeSuccessPanel", [this] { SUCCESS_PANEL->SetActive(false); });
  registerMethod("cancelSignIn", [this] { cancelSignIn(); });
}

// Stops the previous attempt first, so a second tap starts over instead of leaving two sign-in
// coroutines waiting.
void FaceBookManager::facebookLogin() {
  StopCoroutine(signInTask_);
  signInTask_ = StartCoroutine(signIn());
}

void FaceBookManager::cancelSignIn() {
  StopCoroutine(signInTask_);
  signInTask_ = 0;
  loading->SetActive(false);
}

engine::Task<> FaceBookManager::signIn() {
  auto& facebook = facebookOf(*this);
  auto& log = *context(*this).log;
  // With a provider session kept, the same control is a sign-out and the attempt ends here;
  // signing in again takes another tap.
  if (facebook.isSignedIn()) {
    facebook.signOut();
    co_return;
  }
  loading->SetActive(true);
  const engine::SignInResult result = co_await facebook.signIn();
  // The player cancelled or the browser step failed. This is logged but shows no failure notice,
  // unlike the failures further down.
  if (!result.ok()) {
    loading->SetActive(false);
    log.info("Facebook sign-in ended: " + result.message);
    co_return;
  }
  // Kept in a field because both the account check and the later registration send it.
  idToken_ = result.user.idToken;
  const engine::HttpResponse answer =
      co_await facebook.apiGet(result.user.userId + "?fields=name,gender");
  // With exceptions off, malformed JSON gives a discarded value that is not an object, so bad text
  // and a failed request both end in the check below.
  const Json profile =
      answered(answer) ? Json::parse(answer.body, nullptr, /*allow_exceptions=*/false) : Json{};
  if (!profile.is_object() || jsonread::text(profile, "id").empty()) {
    log.info("Facebook profile not read");
    signInNotFinished();
    co_return;
  }
  panelManager->handleMenuPanel(0);
  loading->SetActive(true);
  checkUserIsRegisterInDatabase(
      socialAccountId(SocialProvider::Facebook, jsonread::text(profile, "id")),
      jsonread::text(profile, "name"), jsonread::text(profile, "gender"));
}

void FaceBookManager::checkUserIsRegisterInDatabase(const std::string& fb_id,
                                                    const std::string& display_name,
                                                    const std::string& gender) {
  // The linking question may wait for a tap, and its handler takes no arguments, so the details
  // must outlive this call.
  fbId = fb_id;
  userName = display_name;
  Gender = gender;
  WebForm form{{"fbid", fb_id}, {"id_token", idToken_}};
  StartCoroutine(webServiceCS->executeWebserviceFbCheck(
      webServiceCS->services().FBCheck, std::move(form),
      [this](const std::string& reply) { onAccountCheck(reply); }));
}

void FaceBookManager::onAccountCheck(const std::string& reply) {
  // A transport error and a reply without a known meaning both become the empty answer, which ends
  // the sign-in.
  const std::string answer = reply == Constants::ERROR ? "" : checkFbUserExist(reply);
  if (answer.empty())
    return signInNotFinished();
  auto& store = *context(*this).store;
  // Counts as a guest only if a login is stored as well; the type alone is not enough.
  const bool guest = Prefs::typeUser(store) == "GUEST" && !Prefs::useremail(store).empty();
  userDetailsPanel->SetActive(false);
  mustSigninWindow->SetActive(false);
  if (!asksLinkingQuestion(answer, guest)) {
    // Nobody is signed in here: there is no progress to ask about.
    fbLoginFromRegisteredUser();
    return;
  }
  ifUserExistText->text = linkingQuestionText(SocialProvider::Facebook, answer, userName);
  userExistWindow->SetActive(true);
  // The loader goes off 0.4 seconds after the question appears.
  Invoke("disableLoading", 0.4);
}

void FaceBookManager::fbLoginFromRegisteredUser() {
  // Only the exact text "male" gives 1. Any other text, or a profile without a gender, gives 0.
  registerNewUser(fbId, userName, Gender == "male" ? 1 : 0);
  loading->SetActive(false);
}

void FaceBookManager::registerNewUser(const std::string& fb_id, const std::string& display_name,
                                      int gender) {
  auto form =
      registrationForm(context(*this), "fbid", fb_id, "fbname", display_name, gender, idToken_);
  StartCoroutine(webServiceCS->executeWebserviceNewFbUser(
      webServiceCS->services().FBLogin, std::move(form),
      [this](const std::string& reply) { onRegistered(reply); }));
}

void FaceBookManager::onRegistered(const std::string& reply) {
  auto& ctx = context(*this);
  const auto social = reply == Constants::ERROR ? std::nullopt : readSocialAccount(reply);
  if (!social)
    return signInNotFinished();
  // The previous player's data goes before the new session is stored, so the removal cannot touch
  // what the next line saves.
  deleteKeysPreference();
  storeSocialSession(ctx, *social, "FACEBOOK", "");
  userExistWindow->SetActive(false);
  lobby->showMoneyAndDailyGift(social->account);
  loading->SetActive(false);
  lobby->loginAsFb(social->account);
  retrieve_Data();
  fbLogOutButton->SetActive(true);
  numberOfBingos->enableIt();
  ctx.vars.loginType = "FACEBOOK";
  SUCCESS_PANEL->SetActive(true);
  mustSigninWindow->SetActive(false);
  loginForCashPanel->SetActive(false);
}

// Clears what the last player left in three places: the stored preferences, the live game's
// patterns and the user data component.
void FaceBookManager::deleteKeysPreference() {
  Prefs::removePreviousPlayerKeys(*context(*this).store);
  gameLiveEvents->user_patterns.clear();
  userDataManagement->forgetPreviousPlayer();
}

// Does nothing when the provider has no user. Otherwise three independent coroutines start, so one
// failed request does not hold back the others.
void FaceBookManager::retrieve_Data() {
  const auto user = facebookOf(*this).currentUser();
  if (!user)
    return;
  StartCoroutine(retrieve_first_name(user->userId));
  StartCoroutine(retrieve_pro_pic_url(user->userId));
  StartCoroutine(retrieve_pro_pic());
}

// Takes the id by value: the caller's user object is gone by the time this coroutine resumes after
// its request.
engine::Task<> FaceBookManager::retrieve_first_name(std::string userId) {
  const engine::HttpResponse answer =
      co_await facebookOf(*this).apiGet(userId + "?fields=name,gender");
  const Json profile =
      answered(answer) ? Json::parse(answer.body, nullptr, /*allow_exceptions=*/false) : Json{};
  if (profile.is_object() && profile.contains("name"))
    profileName->text = firstWord(jsonread::text(profile, "name"));
}

engine::Task<> FaceBookManager::retrieve_pro_pic_url(std::string userId) {
  // With redirect=false the Graph API answers with JSON that holds the picture's address, instead
  // of redirecting to the image.
  const engine::HttpResponse answer =
      co_await facebookOf(*this).apiGet(userId + kPicture + "&redirect=false");
  const Json body =
      answered(answer) ? Json::parse(answer.body, nullptr, /*allow_exceptions=*/false) : Json{};
  // Each level is checked before it is read, since indexing a const JSON object by a missing key
  // is not allowed.
  if (!body.is_object() || !body.contains("data") || !body["data"].is_object())
    co_return;
  const std::string url = jsonread::text(body["data"], "url");
  if (url.empty())
    co_return;
  auto& store = *context(*this).store;
  Prefs::setProPicUrl(store, url);
  store.flush();
}

engine::Task<> FaceBookManager::retrieve_pro_pic() {
  // Set before the request, so the default avatar shows while waiting and stays if no picture
  // comes.
  userDataManagement->setDefaultAvatar();
  const engine::HttpResponse answer =
      co_await facebookOf(*this).apiGet(std::string("me") + kPicture);
  // One download fills the profile picture and all of tripleImage.
  std::vector<engine::Image*> images{profilePicture.get()};
  images.insert(images.end(), tripleImage.begin(), tripleImage.end());
  if (showProfilePicture(answer, images))
    userDataManagement->showOwnPicture(true);
}

void FaceBookManager::signInNotFinished() {
  // The sign-in began signed out at the provider and ends so: a provider's session with no
  // account here would turn the player's next tap of the button into a sign-out, not a new try.
  facebookOf(*this).signOut();
  loading->SetActive(false);
  signInFailedNotice->SetActive(true);
}

void FaceBookManager::facebookLogout() {
  facebookOf(*this).signOut();
  fblogOutBtn_->SetActive(false);
  glogOutBtn_->SetActive(false);
  userDataManagement->clearUserData();
}

bool FaceBookManager::checkFBLogin() const {
  return facebookOf(*this).isSignedIn();
}

void FaceBookManager::loadSavedDataFb() {
  // The five seconds run from this call; fbUserInit then shows the sign-out button and requests
  // name and picture.
  Invoke("fbUserInit", 5);
}

void FaceBookManager::fbUserInit() {
  fbLogOutButton->SetActive(true);
  retrieve_Data();
}

void FaceBookManager::disableLoading() {
  loading->SetActive(false);
}

}  // namespace lottamo
