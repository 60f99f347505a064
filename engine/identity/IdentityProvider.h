#pragma once
// Signing a person in with an outside identity provider (Facebook, Google), in place of the
// phone's identity SDKs: an interactive sign-in, a silent one from what is stored, the signed-in
// person, the provider's profile API, sign-out and disconnect. Implementations:
// DesktopIdentityProvider (the provider's page in the system browser) and
// ScriptedIdentityProvider (tests answer by hand).
//
// Main thread only. The tasks are started and awaited by a component's task; they end silently
// with it.
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/net/http/HttpResponse.h"

namespace engine {

struct IdentityUser {
  std::string userId;       // the provider's id of the person
  std::string displayName;  // as the provider gives it; may be empty
  std::string pictureUrl;   // may be empty
  // The provider's signed statement of who signed in (an OpenID Connect id token), for a server
  // to check for itself; empty when the last sign-in brought none. A secret: never logged.
  std::string idToken;
};

enum class SignInStatus { Success, Canceled, Failed };

// Why a sign-in failed, in the manner of the identity SDKs' status codes.
enum class SignInError {
  None,
  SignInRequired,      // nothing stored that a silent sign-in could use
  InProgress,          // another sign-in has not ended yet
  BrowserUnavailable,  // the browser command could not be started
  Timeout,             // the player never came back from the provider's page
  StateMismatch,       // the redirect was not the answer to this sign-in
  Refused,             // the provider refused (a bad code, a revoked grant)
  Network,             // the provider could not be reached
  BadAnswer,           // the provider's answer made no sense
  Internal,            // no redirect listener could be opened
};

const char* signInErrorCode(SignInError error);

struct SignInResult {
  SignInStatus status = SignInStatus::Failed;
  IdentityUser user;                      // Success only
  SignInError error = SignInError::None;  // Failed only
  std::string message;                    // for a status line; never holds a token

  bool ok() const { return status == SignInStatus::Success; }
  static SignInResult success(IdentityUser user);
  static SignInResult canceled();
  static SignInResult failed(SignInError error, std::string message);
};

class IdentityProvider {
 public:
  virtual ~IdentityProvider() = default;

  // "facebook" or "google": which provider this is.
  virtual const std::string& name() const = 0;
  // The provider's sign-in page, shown to the player; ends when the player comes back, cancels or
  // runs out of time. A success is stored for later silent sign-ins.
  virtual Task<SignInResult> signIn() = 0;
  // Without the player: the stored session, renewed with the provider when it can be. Fails with
  // SignInRequired when nothing stored can be used (then the stored session is forgotten); an
  // unreachable provider fails with Network and keeps it.
  virtual Task<SignInResult> signInSilently() = 0;
  // Whether a stored session may still be used or renewed.
  virtual bool isSignedIn() const = 0;
  // The person of the stored session.
  virtual std::optional<IdentityUser> currentUser() const = 0;
  // A GET of the provider's profile API, `pathAndQuery` relative to its base (for example
  // "me?fields=name,gender"), with the session's access token in the Authorization header.
  // Without a session it fails with status 401 and sends nothing.
  virtual Task<HttpResponse> apiGet(std::string pathAndQuery) = 0;
  // Forgets the stored session on this device.
  virtual void signOut() = 0;
  // Ends the app's grant at the provider as well; signed out here either way. False when the
  // provider could not be told.
  virtual Task<bool> disconnect() = 0;
};

}  // namespace engine
