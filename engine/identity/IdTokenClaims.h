#pragma once
// The claims of an OpenID Connect id token that the app reads: who signed in and for whom the
// token was made. The signature is not checked here: the token comes straight from the
// provider's token endpoint over verified TLS, and the game server, which relies on it, checks
// the signature against the provider's published keys itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct IdTokenClaims {
  std::string issuer;
  std::vector<std::string> audiences;
  std::string subject;
  std::string name;
  std::string picture;
  std::string nonce;

  // Nothing when `token` is not a JWT with a JSON object of claims and a subject.
  static std::optional<IdTokenClaims> read(std::string_view token);
  bool isFor(std::string_view clientId) const;
};

}  // namespace engine
