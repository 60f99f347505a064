#pragma once
// The desktop's identity provider: the provider's sign-in page in the system browser, OAuth 2.0
// authorization code with PKCE (S256) and a state check, and the redirect back to a one-shot
// listener on 127.0.0.1 at a random port (RFC 8252). The code is exchanged at the provider's token
// endpoint through the engine's HttpTransport; the id token's audience and nonce are checked. The
// session (access token, refresh token, the person) is kept in a SettingsStore under
// "identity.<name>." keys, so a later start can sign in silently with the refresh token, or with
// the access token while it lasts.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/identity/BrowserLauncher.h"
#include "engine/identity/IdentityProvider.h"
#include "engine/net/http/HttpTransport.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

struct IdentityEndpoints {
  std::string name;   // "facebook", "google": the stored keys' prefix
  std::string title;  // "Facebook": named on the page the browser shows at the end
  std::string clientId;
  std::string authorizeUrl;
  std::string tokenUrl;
  std::string apiUrl;     // base of apiGet; empty: there is no profile API
  std::string revokeUrl;  // empty: disconnect only forgets the session here
  std::string scope = "openid";
  bool offlineAccess = false;  // ask for a refresh token, for silent sign-ins
};

struct DesktopIdentityOptions {
  std::string appName;  // named on the page the browser shows at the end
  // How long the player may take on the provider's page, in real seconds.
  double timeoutSeconds = 300;
};

class DesktopIdentityProvider : public IdentityProvider {
 public:
  // Everything given must outlive the provider; the tasks it hands out must end before it dies.
  DesktopIdentityProvider(IdentityEndpoints endpoints, DesktopIdentityOptions options,
                          HttpTransport& http, MainThreadQueue& queue, const Scheduler& scheduler,
                          SettingsStore& store, const DeviceClock& clock, BrowserLauncher& browser);

  const std::string& name() const override { return endpoints_.name; }
  Task<SignInResult> signIn() override;
  Task<SignInResult> signInSilently() override;
  bool isSignedIn() const override;
  std::optional<IdentityUser> currentUser() const override;
  Task<HttpResponse> apiGet(std::string pathAndQuery) override;
  void signOut() override;
  Task<bool> disconnect() override;

 private:
  struct Session;

  std::string authorizeAddress(const std::string& challenge, const std::string& state,
                               const std::string& nonce, const std::string& redirectUri) const;
  // Reads the token endpoint's answer; stores and returns the session it gives.
  SignInResult acceptTokens(const HttpResponse& response, const std::string& expectedNonce,
                            const std::string& previousRefreshToken);
  std::optional<Session> load() const;
  void save(const Session& session);
  bool accessLasts(const Session& session) const;
  std::string key(const char* field) const;

  IdentityEndpoints endpoints_;
  DesktopIdentityOptions options_;
  HttpTransport& http_;
  MainThreadQueue& queue_;
  const Scheduler& scheduler_;
  SettingsStore& store_;
  const DeviceClock& clock_;
  BrowserLauncher& browser_;
  bool busy_ = false;
  std::string idToken_;  // of the last sign-in in this process; never stored
};

}  // namespace engine
