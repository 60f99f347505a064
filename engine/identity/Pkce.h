#pragma once
// The secrets of one OAuth 2.0 sign-in by a native app: the PKCE code verifier and its S256
// challenge (RFC 7636), the state that ties the redirect to this request, and the OpenID
// Connect nonce that ties the id token to it. All drawn from the system's random source.
#include <string>
#include <string_view>

namespace engine {

struct Pkce {
  std::string verifier;   // 43 base64url characters (32 random bytes)
  std::string challenge;  // base64url of the verifier's SHA-256

  static Pkce make();
};

// 32 random bytes as base64url text.
std::string randomToken();
// base64url(SHA-256(verifier)).
std::string pkceChallenge(std::string_view verifier);
// Compares without telling where two texts differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace engine
