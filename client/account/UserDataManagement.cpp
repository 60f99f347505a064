#include "client/account/UserDataManagement.h"

#include <chrono>

#include "client/account/FirstWord.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

void setActive(engine::GameObject* object, bool active) {
  if (object)
    object->SetActive(active);
}

void show(engine::Image* image, const engine::Sprite& sprite) {
  if (image)
    sprite.applyTo(*image);
}

}  // namespace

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

const engine::Sprite& UserDataManagement::avatarFor(std::int64_t gender) const {
  return gender == 1 ? gender_selection[2] : gender_selection[0];
}

void UserDataManagement::showAvatar(std::int64_t gender) {
  show(playerAvatar, avatarFor(gender));
  for (auto* image : tripleImage)
    show(image, avatarFor(gender));
}

void UserDataManagement::loader(const char* status) {
  if (GamePanelManagementCs)
    GamePanelManagementCs->LoaderManager(status);
}

void UserDataManagement::setUserGender(std::int64_t gender) {
  gender_ = gender;
  if (gender == 1) {
    show(female, gender_selection[0]);
    show(male, gender_selection[3]);
  } else {
    show(female, gender_selection[1]);
    show(male, gender_selection[2]);
  }
}

void UserDataManagement::setDataForUserEdit() {
  auto& store = *context(*this).store;
  if (Prefs::typeUser(store) == "GUEST") {
    const std::string name = store.getString(Prefs::kName.key, "Guest");
    if (playerNameInput)
      playerNameInput->text = firstWord(name);
    setUserGender(Prefs::gender(store));
    setActive(playerDetailPanel, true);
  }
  if (GamePanelManagementCs)
    GamePanelManagementCs->handleMenuPanel(0);
}

void UserDataManagement::setUserNameAndGender() {
  auto& ctx = context(*this);
  const std::string name = playerNameInput ? playerNameInput->text : std::string();
  if (name.empty()) {
    setActive(noNameAlert, true);
    loader(GamePanelManagement::kOff);
    return;
  }
  if (!webServiceCS) {
    ctx.log->warning("no REST client for the profile update");
    return;
  }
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
    return;
  }
  if (updateGuestUser(result) != "success") {
    ctx.log->info("----------------------user data update error");
    loader(GamePanelManagement::kOff);
    return;
  }
  Prefs::setName(*ctx.store, name);
  Prefs::setGender(*ctx.store, gender);
  if (playerName)
    playerName->text = firstWord(name);
  showAvatar(gender);
  setActive(playerDetailPanel, false);
  loader(GamePanelManagement::kOff);
  if (!(realAd && realAd->activeInHierarchy()))
    setActive(updateToaster, true);
}

std::string UserDataManagement::updateGuestUser(const std::string& reply) {
  const Json json = Json::parse(reply, nullptr, /*allow_exceptions=*/false);
  return jsonread::equalsText(json, "result", "success") ? "success" : "error";
}

void UserDataManagement::clearUserData() {
  auto& ctx = context(*this);
  ctx.store->deleteAll();
  ctx.store->flush();
  setActive(loginTypePanel, true);
  setActive(gameLobbyPanel, false);
  if (GamePanelManagementCs)
    GamePanelManagementCs->handleMenuPanel(0);
  Invoke("resetAvatar", 2);
  if (bingoCount) {
    bingoCount->text = "0";
    bingoCount->gameObject().SetActive(false);
  }
  if (cashValue)
    cashValue->text = "0";
}

void UserDataManagement::setDefaultAvatar() {
  show(userImageInMenu, defaultAvatar);
  for (auto* image : tripleImage)
    show(image, defaultAvatar);
}

void UserDataManagement::setFemaleAvatar() {
  setDefaultAvatar();
}

void UserDataManagement::resetAvatar() {
  show(userImageInMenu, defaultAvatar);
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
  if (!account.email.empty()) {
    Prefs::setUseremail(*ctx.store, account.email);
    Prefs::setUsername(*ctx.store, account.email);
  }
  Prefs::setExpiryTime(*ctx.store, localNow(*ctx.clock) + std::chrono::seconds(account.expiry));
  ctx.store->flush();
}

}  // namespace lottamo
