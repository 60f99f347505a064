#pragma once
// Records how the player signs in ("GUEST", "FACEBOOK", "GOOGLE") in the session and the store,
// and shows the sign-in and sign-out buttons that fit it. It signs nobody in itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace lottamo {

class LoginManager : public engine::Component {
 public:
  // A guest can still move to Facebook or Google, and has no account to sign out of.
  engine::GameObject* facebookLoginButton = nullptr;
  engine::GameObject* googleLoginButton = nullptr;
  engine::GameObject* facebookLogoutButton = nullptr;
  engine::GameObject* googleLogoutButton = nullptr;
  engine::GameObject* menuFacebookLogoutButton = nullptr;
  engine::GameObject* menuGoogleLogoutButton = nullptr;

  void Start() override;
  void loginType(const std::string& Type);
};

}  // namespace lottamo
