/*
 * Keeps the player's name, gender and session in the settings store and paints them on the menu,
 * the triple-win panel and the guest's editor. The editor's choice lives in gender_ until a save:
 * setUserNameAndGender sends it with the typed name, and onProfileUpdated changes store and menu
 * only once the reply says success. Sign-out empties the store first, then resets what the screens
 * still show.
 */
#include "client/account/UserDataManagement.h"

#include <chrono>

#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/records/DateTimeText.h"
#include "client/records/FirstWord.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

// clearUserData starts "resetAvatar" by this text through Invoke, so the registered name and the
// one used there must stay equal.
UserDataManagement::UserDataManagement() {
  registerMethod("setUserGender(0)", [this] { setUserGender(0); });
  registerMethod("setUserGender(1)", [this] { setUserGender(1); });
  registerMethod("setDataForUserEdit", [this] { setDataForUserEdit(); });
  registerMethod("setUserNameAndGender", [this] { setUserNameAndGender(); });
  registerMethod("clearUserData", [this] { clearUserData(); });
  registerMethod("resetAvatar", [this] { resetAvatar(); });
}

void UserDataManagement::Start() {
  const auto gender = Prefs::gender(*context(*this).store);
  showAvatar(gender);
  setUserGender(gender);
}

// Only 1 picks the male avatar at index 2; 0, 2 or a negative number falls to index 0.
const engine::Sprite& UserDataManagement::avatarFor(std::int64_t gender) const {
  return gender == 1 ? gender_selection[2] : gender_selection[0];
}

void UserDataManagement::showAvatar(std::int64_t gender) {
  avatarFor(gender).applyTo(*playerAvatar);
  for (auto* image : tripleImage)
    avatarFor(gender).applyTo(*image);
}

void UserDataManagement::loader(const char* status) {
  GamePanelManagementCs->LoaderManager(status);
}

// Changes the editor's selection and its two buttons, not the store. With 1 the female button
// takes plain picture 0 and the male button takes selected picture 3.
void UserDataManagement::setUserGender(std::int64_t gender) {
  gender_ = gender;
  if (gender == 1) {
    gender_selection[0].applyTo(*female);
    gender_selection[3].applyTo(*male);
  } else {
    gender_selection[1].applyTo(*female);
    gender_selection[2].applyTo(*male);
  }
}

void UserDataManagement::showOwnPicture(bool own) {
  playerAvatar->gameObject().SetActive(!own);
}

void UserDataManagement::showPlayerName(const std::string& name) {
  playerName->text = firstWord(name);
}

void UserDataManagement::setDataForUserEdit() {
  auto& store = *context(*this).store;
  if (Prefs::typeUser(store) == "GUEST") {
    const std::string name = store.getString(Prefs::kName.key, "Guest");
    playerNameInput->text = firstWord(name);
    // Starts again from the stored gender, dropping a choice left by an editor that was closed
    // without saving.
    setUserGender(Prefs::gender(store));
    saveFailedAlert->SetActive(false);
    playerDetailPanel->SetActive(true);
  }
  // Stands outside the guest check, so the menu closes for the other account types too.
  GamePanelManagementCs->handleMenuPanel(0);
}

void UserDataManagement::setUserNameAndGender() {
  const std::string name = playerNameInput->text;
  saveFailedAlert->SetActive(false);
  if (name.empty()) {
    noNameAlert->SetActive(true);
    loader(GamePanelManagement::kOff);
    return;
  }
  // The reply handler gets copies of the name and gender that were sent, so a choice changed
  // during the request cannot be stored by its answer.
  const std::int64_t gender = gender_;
  WebForm form{{"name", name}, {"gender", std::to_string(gender)}};
  loader(GamePanelManagement::kOn);
  StartCoroutine(webServiceCS->executeWebserviceGuestUserDetails(
      webServiceCS->services().UPDATEPROFILE, std::move(form),
      [this, name, gender](const std::string& result) { onProfileUpdated(result, name, gender); }));
}

void UserDataManagement::onProfileUpdated(const std::string& result, const std::string& name,
                                          std::int64_t gender) {
  auto& ctx = context(*this);
  if (result == Constants::ERROR) {
    ctx.log->info(" webservice error ");
    loader(GamePanelManagement::kOff);
    saveFailedAlert->SetActive(true);
    return;
  }
  // A reply that arrives can still be a refusal. Both failure paths return before the store is
  // touched and leave the editor open for another try.
  if (updateGuestUser(result) != "success") {
    ctx.log->info("----------------------user data update error");
    loader(GamePanelManagement::kOff);
    saveFailedAlert->SetActive(true);
    return;
  }
  // The whole name is stored but only its first word is shown: "Bob Stone" appears as "Bob".
  Prefs::setName(*ctx.store, name);
  Prefs::setGender(*ctx.store, gender);
  playerName->text = firstWord(name);
  showAvatar(gender);
  playerDetailPanel->SetActive(false);
  loader(GamePanelManagement::kOff);
  if (!realAd->activeInHierarchy())
    updateToaster->SetActive(true);
}

std::string UserDataManagement::updateGuestUser(const std::string& reply) {
  const Json json = jsonread::parse(reply);
  return jsonread::equalsText(json, "result", "success") ? "success" : "error";
}

void UserDataManagement::clearUserData() {
  auto& ctx = context(*this);
  ctx.store->deleteAll();
  ctx.store->flush();
  forgetPreviousPlayer();
  loginTypePanel->SetActive(true);
  gameLobbyPanel->SetActive(false);
  GamePanelManagementCs->handleMenuPanel(0);
  // The menu picture goes back to the default 2 seconds later, while the labels below are reset at
  // once.
  Invoke("resetAvatar", 2);
  showOwnPicture(false);
  bingoCount->text = "0";
  bingoCount->gameObject().SetActive(false);
  cashValue->text = "0";
}

void UserDataManagement::forgetPreviousPlayer() {
  for (auto* view : playerBoundViews)
    view->forgetPlayer();
}

void UserDataManagement::setDefaultAvatar() {
  defaultAvatar.applyTo(*userImageInMenu);
  for (auto* image : tripleImage)
    defaultAvatar.applyTo(*image);
}

void UserDataManagement::setFemaleAvatar() {
  setDefaultAvatar();
}

void UserDataManagement::resetAvatar() {
  defaultAvatar.applyTo(*userImageInMenu);
}

std::string UserDataManagement::getUserToken() const {
  return Prefs::accessToken(*context(*this).store);
}

void UserDataManagement::saveUserdataLocally(const AccountDetails& account) {
  auto& ctx = context(*this);
  if (!account.token.empty()) {
    ctx.log->addSecret(account.token);
    Prefs::setAccessToken(*ctx.store, account.token);
  }
  // The email is kept under two keys, useremail and username; an empty one leaves both as they
  // were.
  if (!account.email.empty()) {
    Prefs::setUseremail(*ctx.store, account.email);
    Prefs::setUsername(*ctx.store, account.email);
  }
  // Written even when token and email are empty. The expiry counts seconds from the local time
  // now, so 3600 stores a moment one hour ahead.
  Prefs::setExpiryTime(*ctx.store, localNow(*ctx.clock) + std::chrono::seconds(account.expiry));
  ctx.store->flush();
}

}  // namespace lottamo
