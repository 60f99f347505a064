/*
 * Copies the stored sign-in type into the session at start, writes each new type to both places,
 * and for a guest switches the linked buttons.
 */
#include "client/account/LoginManager.h"

#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

void setActive(engine::GameObject* object, bool active) {
  if (object)
    object->SetActive(active);
}

}  // namespace

void LoginManager::Start() {
  auto& ctx = context(*this);
  ctx.vars.loginType = Prefs::typeUserOrGuest(*ctx.store);
}

void LoginManager::loginType(const std::string& Type) {
  auto& ctx = context(*this);
  ctx.vars.loginType = Type;
  Prefs::setTypeUser(*ctx.store, Type);
  // Other types leave these buttons alone; `GoogleLogin`, for example, shows its sign-out button
  // itself.
  if (Type != "GUEST")
    return;
  setActive(facebookLoginButton, true);
  setActive(googleLoginButton, true);
  for (engine::GameObject* button : {facebookLogoutButton.get(), googleLogoutButton.get(),
                                     menuFacebookLogoutButton.get(), menuGoogleLogoutButton.get()})
    setActive(button, false);
}

}  // namespace lottamo
