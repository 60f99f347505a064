/*
 * Signs a person in with a provider and keeps the resulting session in the settings store.
 * signIn() sends the browser to the provider, waits for the redirect and trades its code for
 * tokens; signInSilently() uses what is stored, and trades the refresh token if there is one. Both
 * trades end in acceptTokens(), which checks the answer before it saves anything. The other
 * methods load the session from the store on each call, so the store decides who is signed in, and
 * only the id token lives in memory. busy_ lets one sign-in of either kind run at a time.
 */
#include "engine/identity/DesktopIdentityProvider.h"

#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/identity/IdTokenClaims.h"
#include "engine/identity/Pkce.h"
#include "engine/identity/RedirectAnswer.h"
#include "engine/net/HttpAwait.h"
#include "engine/net/loopback/LoopbackRedirectListener.h"

namespace engine {

// save() writes all of this except user.idToken, so a session that comes from load() has that
// field empty and callers fill it from idToken_.
struct DesktopIdentityProvider::Session {
  std::string accessToken;
  std::int64_t accessExpires = 0;  // seconds since the epoch, UTC
  std::string refreshToken;
  IdentityUser user;
};

namespace {

constexpr const char* kRedirectPath = "/callback";

// Clears a flag when the task that set it ends, however it ends.
struct BusyFlag {
  bool& flag;
  explicit BusyFlag(bool& f) : flag(f) { flag = true; }
  // Destroying a suspended coroutine destroys its locals too, so a sign-in that is stopped halfway
  // also frees the flag for the next one.
  ~BusyFlag() { flag = false; }
};

// A value of another type counts as absent: a numeric access_token reads as empty and is then
// reported as a missing token.
std::string textOf(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

std::int64_t secondsNow(const DeviceClock& clock) {
  return std::chrono::duration_cast<std::chrono::seconds>(clock.utcNow().time_since_epoch())
      .count();
}

const HttpHeaders& acceptJson() {
  static const HttpHeaders headers{{"Accept", "application/json"}};
  return headers;
}

}  // namespace

DesktopIdentityProvider::DesktopIdentityProvider(IdentityEndpoints endpoints,
                                                 DesktopIdentityOptions options,
                                                 HttpTransport& http, MainThreadQueue& queue,
                                                 const Scheduler& scheduler, SettingsStore& store,
                                                 const DeviceClock& clock, BrowserLauncher& browser)
    : endpoints_(std::move(endpoints)),
      options_(std::move(options)),
      http_(http),
      queue_(queue),
      scheduler_(scheduler),
      store_(store),
      clock_(clock),
      browser_(browser) {}

std::string DesktopIdentityProvider::authorizeAddress(const std::string& challenge,
                                                      const std::string& state,
                                                      const std::string& nonce,
                                                      const std::string& redirectUri) const {
  HttpFields query{{"response_type", "code"},
                   {"client_id", endpoints_.clientId},
                   {"redirect_uri", redirectUri},
                   {"scope", endpoints_.scope},
                   {"state", state},
                   {"code_challenge", challenge},
                   {"code_challenge_method", "S256"},
                   {"nonce", nonce}};
  if (endpoints_.offlineAccess)
    query.emplace_back("access_type", "offline");
  std::string url = endpoints_.authorizeUrl;
  // An authorize address that already has a query is continued with &, otherwise the first field
  // gets ?. So /auth gives /auth?response_type=code&client_id=..., and /auth?p=1 gives
  // /auth?p=1&response_type=code&...
  char joiner = url.find('?') == std::string::npos ? '?' : '&';
  for (const auto& [name, value] : query) {
    url += joiner + percentEncode(name) + '=' + percentEncode(value);
    joiner = '&';
  }
  return url;
}

Task<SignInResult> DesktopIdentityProvider::signIn() {
  // Nothing suspends between this check and setting the flag, so two tasks on the main thread
  // cannot both pass.
  if (busy_)
    co_return SignInResult::failed(SignInError::InProgress, "a sign-in is already in progress");
  BusyFlag busy(busy_);
  // Three values are made fresh for each attempt: the verifier goes out with the code exchange,
  // the state has to return in the redirect, and the nonce has to return inside the id token.
  const Pkce pkce = Pkce::make();
  const std::string state = randomToken();
  const std::string nonce = randomToken();
  std::unique_ptr<LoopbackRedirectListener> listener;
  try {
    // The listener must exist before the browser opens, because its port is part of the redirect
    // address. The callback holds its own copies of the state and the names shown on the page.
    listener = std::make_unique<LoopbackRedirectListener>(
        queue_, kRedirectPath,
        [state, title = endpoints_.title, app = options_.appName](const std::string& target) {
          return redirectPage(readRedirect(target, state), title, app);
        });
  } catch (const std::exception& e) {
    co_return SignInResult::failed(SignInError::Internal, e.what());
  }
  const std::string redirectUri = listener->redirectUri();
  if (!browser_.open(authorizeAddress(pkce.challenge, state, nonce, redirectUri)))
    co_return SignInResult::failed(SignInError::BrowserUnavailable,
                                   "the browser could not be opened");

  // Unscaled time keeps the limit in real seconds, even while the game is paused or slowed. A
  // sign-in that starts at 12 with a limit of 300 ends at 312.
  const double deadline = scheduler_.unscaledTime() + options_.timeoutSeconds;
  // A named awaiter: g++ 12 destroys a temporary one twice in this frame.
  const WaitUntil backOrLate{
      [&] { return listener->received().has_value() || scheduler_.unscaledTime() >= deadline; }};
  co_await backOrLate;
  // The answer is looked at before the clock, so one that arrives in the same frame as the
  // deadline still counts.
  if (!listener->received())
    co_return SignInResult::failed(SignInError::Timeout,
                                   "the sign-in page was not finished in time");
  // The page in the browser was built from the same readRedirect() call, so what the player reads
  // there agrees with this result.
  const RedirectAnswer answer = readRedirect(*listener->received(), state);
  // The port closes before the token exchange begins. The answer has to be read first, since
  // received() belongs to the listener.
  listener.reset();
  switch (answer.kind) {
    case RedirectAnswer::Kind::Code:
      break;
    case RedirectAnswer::Kind::Denied:
      co_return SignInResult::canceled();
    case RedirectAnswer::Kind::StateMismatch:
      co_return SignInResult::failed(SignInError::StateMismatch,
                                     "the browser's answer was not for this sign-in");
    case RedirectAnswer::Kind::ProviderError:
      co_return SignInResult::failed(SignInError::Refused,
                                     "the provider refused the sign-in (" + answer.error + ")");
    case RedirectAnswer::Kind::Malformed:
      co_return SignInResult::failed(SignInError::BadAnswer,
                                     "the browser came back without an answer");
  }
  // OAuth wants the redirect address repeated exactly as in the authorize request. The verifier
  // leaves the app here for the first time; until now the provider has seen only its challenge.
  const HttpFields form{{"grant_type", "authorization_code"},
                        {"code", answer.code},
                        {"redirect_uri", redirectUri},
                        {"client_id", endpoints_.clientId},
                        {"code_verifier", pkce.verifier}};
  HttpResponse response =
      co_await awaitResponse(http_, HttpRequest::postForm(endpoints_.tokenUrl, form, acceptJson()));
  co_return acceptTokens(response, nonce, "");
}

SignInResult DesktopIdentityProvider::acceptTokens(const HttpResponse& response,
                                                   const std::string& expectedNonce,
                                                   const std::string& previousRefreshToken) {
  // This comes before the body is read, since a gateway's error page is no answer from the
  // provider. The stored session is left alone, so the player can try again later.
  if (response.transportError || response.status >= 500 || response.status == 0)
    return SignInResult::failed(SignInError::Network, "the provider could not be reached");
  // Without exceptions a broken body gives a discarded value, for which is_object() is false, so
  // an HTML page ends up as BadAnswer below.
  const auto body = nlohmann::json::parse(response.body, nullptr, /*allow_exceptions=*/false);
  if (response.status >= 400) {
    const std::string error = body.is_object() ? textOf(body, "error") : std::string{};
    return SignInResult::failed(
        SignInError::Refused,
        "the provider refused the sign-in" + (error.empty() ? std::string{} : " (" + error + ")"));
  }
  if (!body.is_object())
    return SignInResult::failed(SignInError::BadAnswer, "the provider's answer is not JSON");
  Session session;
  session.accessToken = textOf(body, "access_token");
  const std::string idToken = textOf(body, "id_token");
  const auto claims = IdTokenClaims::read(idToken);
  if (session.accessToken.empty() || !claims)
    return SignInResult::failed(SignInError::BadAnswer, "the provider sent no tokens");
  if (!claims->isFor(endpoints_.clientId))
    return SignInResult::failed(SignInError::BadAnswer, "the id token is for another app");
  // A refresh passes an empty nonce, which skips this check, because no authorize request with a
  // nonce preceded it.
  if (!expectedNonce.empty() && !sameSecret(claims->nonce, expectedNonce))
    return SignInResult::failed(SignInError::BadAnswer, "the id token is not for this sign-in");
  const auto expiresIn = body.find("expires_in");
  // The lifetime is turned into a point in time so that it survives a restart: 3600 received at
  // 1728000000 is stored as 1728003600. A missing or non-integer lifetime counts as one hour.
  session.accessExpires =
      secondsNow(clock_) + (expiresIn != body.end() && expiresIn->is_number_integer()
                                ? expiresIn->get<std::int64_t>()
                                : 3600);
  session.refreshToken = textOf(body, "refresh_token");
  // A provider may leave the refresh token out when the old one stays valid. Storing the empty
  // text would end silent sign-ins after the first refresh.
  if (session.refreshToken.empty())
    session.refreshToken = previousRefreshToken;
  session.user = {claims->subject, claims->name, claims->picture, idToken};
  // Every check has passed by now; the early returns above leave both the store and idToken_ as
  // they were.
  save(session);
  idToken_ = idToken;
  return SignInResult::success(session.user);
}

Task<SignInResult> DesktopIdentityProvider::signInSilently() {
  if (busy_)
    co_return SignInResult::failed(SignInError::InProgress, "a sign-in is already in progress");
  BusyFlag busy(busy_);
  const auto session = load();
  if (!session)
    co_return SignInResult::failed(SignInError::SignInRequired, "no stored sign-in");
  // With no refresh token there is nothing to ask the provider, so the access token's lifetime
  // alone decides. After a restart the user returned here has an empty id token.
  if (session->refreshToken.empty()) {
    if (accessLasts(*session)) {
      IdentityUser user = session->user;
      user.idToken = idToken_;
      co_return SignInResult::success(user);
    }
    signOut();
    co_return SignInResult::failed(SignInError::SignInRequired, "the stored sign-in has expired");
  }
  const HttpFields form{{"grant_type", "refresh_token"},
                        {"refresh_token", session->refreshToken},
                        {"client_id", endpoints_.clientId}};
  HttpResponse response =
      co_await awaitResponse(http_, HttpRequest::postForm(endpoints_.tokenUrl, form, acceptJson()));
  // Only these two statuses erase the session. Others, such as 403 or 503, go to acceptTokens(),
  // which reports the failure and keeps what is stored.
  if (response.status == 400 || response.status == 401) {
    signOut();
    co_return SignInResult::failed(SignInError::SignInRequired,
                                   "the provider no longer knows the stored sign-in");
  }
  co_return acceptTokens(response, "", session->refreshToken);
}

bool DesktopIdentityProvider::isSignedIn() const {
  const auto session = load();
  // A refresh token is enough even when the access token has run out. In that state apiGet() still
  // answers 401 until signInSilently() has fetched a new token.
  return session && (!session->refreshToken.empty() || accessLasts(*session));
}

std::optional<IdentityUser> DesktopIdentityProvider::currentUser() const {
  const auto session = load();
  // Expiry is not looked at here, so a person can be known while isSignedIn() is already false.
  if (!session)
    return std::nullopt;
  IdentityUser user = session->user;
  user.idToken = idToken_;
  return user;
}

Task<HttpResponse> DesktopIdentityProvider::apiGet(std::string pathAndQuery) {
  const auto session = load();
  // The 401 is made here without a request, so callers handle an expired session just as they
  // would a refusal by the server. Nothing is refreshed on the way.
  if (!session || !accessLasts(*session) || endpoints_.apiUrl.empty())
    co_return HttpResponse::withStatus(401);
  HttpHeaders headers = acceptJson();
  headers.emplace_back("Authorization", "Bearer " + session->accessToken);
  co_return co_await awaitResponse(
      http_, HttpRequest::get(endpoints_.apiUrl + pathAndQuery, std::move(headers)));
}

void DesktopIdentityProvider::signOut() {
  // These must stay the same fields that save() writes; one left out would outlive the sign-out.
  for (const char* field :
       {"access_token", "access_expires", "refresh_token", "user_id", "name", "picture"})
    store_.deleteKey(key(field));
  store_.flush();
  idToken_.clear();
}

Task<bool> DesktopIdentityProvider::disconnect() {
  // The session is copied out before signOut() erases it, since the tokens are needed for the
  // request. Erasing comes before the wait, so the person is forgotten here even if the provider
  // never answers.
  const auto session = load();
  signOut();
  if (!session || endpoints_.revokeUrl.empty())
    co_return !session || endpoints_.revokeUrl.empty();
  // The refresh token is preferred because it is the longer-lived grant. The reference points into
  // session, which stays in the coroutine's frame across the wait.
  const std::string& token =
      session->refreshToken.empty() ? session->accessToken : session->refreshToken;
  const HttpFields form{{"token", token}};
  HttpResponse response = co_await awaitResponse(
      http_, HttpRequest::postForm(endpoints_.revokeUrl, form, acceptJson()));
  // False means only that the provider did not confirm; the local session is gone either way.
  co_return !response.transportError && response.status >= 200 && response.status < 300;
}

std::optional<DesktopIdentityProvider::Session> DesktopIdentityProvider::load() const {
  Session session;
  session.user.userId = store_.getString(key("user_id"));
  session.accessToken = store_.getString(key("access_token"));
  // Without both a person and an access token there is no session, so a half-written one is
  // treated as signed out.
  if (session.user.userId.empty() || session.accessToken.empty())
    return std::nullopt;
  session.accessExpires = store_.getInt(key("access_expires"));
  session.refreshToken = store_.getString(key("refresh_token"));
  session.user.displayName = store_.getString(key("name"));
  session.user.pictureUrl = store_.getString(key("picture"));
  return session;
}

void DesktopIdentityProvider::save(const Session& session) {
  store_.setString(key("access_token"), session.accessToken);
  store_.setInt(key("access_expires"), session.accessExpires);
  store_.setString(key("refresh_token"), session.refreshToken);
  store_.setString(key("user_id"), session.user.userId);
  store_.setString(key("name"), session.user.displayName);
  store_.setString(key("picture"), session.user.pictureUrl);
  store_.flush();
}

bool DesktopIdentityProvider::accessLasts(const Session& session) const {
  // The comparison is strict: a token stored to expire at 1728003600 is already over in that
  // second.
  return secondsNow(clock_) < session.accessExpires;
}

std::string DesktopIdentityProvider::key(const char* field) const {
  return "identity." + endpoints_.name + "." + field;
}

}  // namespace engine
