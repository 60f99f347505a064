/*
 * Gives each sign-in error a fixed text code and builds results through three factories, so that
 * status, error and user fit together.
 */
#include "engine/identity/IdentityProvider.h"

namespace engine {

const char* signInErrorCode(SignInError error) {
  // There is no default, so compilers can warn when a new enumerator lacks a case; the return
  // after the switch catches values outside the enum.
  switch (error) {
    case SignInError::None:
      return "NONE";
    case SignInError::SignInRequired:
      return "SIGN_IN_REQUIRED";
    case SignInError::InProgress:
      return "IN_PROGRESS";
    case SignInError::BrowserUnavailable:
      return "BROWSER_UNAVAILABLE";
    case SignInError::Timeout:
      return "TIMEOUT";
    case SignInError::StateMismatch:
      return "STATE_MISMATCH";
    case SignInError::Refused:
      return "REFUSED";
    case SignInError::Network:
      return "NETWORK_ERROR";
    case SignInError::BadAnswer:
      return "BAD_ANSWER";
    case SignInError::Internal:
      return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

SignInResult SignInResult::success(IdentityUser user) {
  SignInResult r;
  r.status = SignInStatus::Success;
  r.user = std::move(user);
  return r;
}

// The error stays None, as cancelling is no failure; ok() is still false.
SignInResult SignInResult::canceled() {
  SignInResult r;
  r.status = SignInStatus::Canceled;
  r.message = "the player cancelled the sign-in";
  return r;
}

SignInResult SignInResult::failed(SignInError error, std::string message) {
  // The user stays empty, so no half-read identity travels with a failure.
  SignInResult r;
  r.status = SignInStatus::Failed;
  r.error = error;
  r.message = std::move(message);
  return r;
}

}  // namespace engine
