#pragma once
// Records how the player signs in ("GUEST", "FACEBOOK", "GOOGLE") in the session and the store,
// and shows the sign-in and sign-out buttons that fit it. It signs nobody in itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class LoginManager : public engine::Component {
 public:
  // A guest can still move to Facebook or Google, and has no account to sign out of.
  engine::Optional<engine::GameObject> facebookLoginButton{this, "facebookLoginButton"};
  engine::Optional<engine::GameObject> googleLoginButton{this, "googleLoginButton"};
  engine::Optional<engine::GameObject> facebookLogoutButton{this, "facebookLogoutButton"};
  engine::Optional<engine::GameObject> googleLogoutButton{this, "googleLogoutButton"};
  engine::Optional<engine::GameObject> menuFacebookLogoutButton{this, "menuFacebookLogoutButton"};
  engine::Optional<engine::GameObject> menuGoogleLogoutButton{this, "menuGoogleLogoutButton"};

  void Start() override;
  void loginType(const std::string& Type);
};

}  // namespace lottamo
