/*
 * Makes the random secrets of a sign-in and compares them, using OpenSSL for randomness, hashing
 * and comparison.
 */
#include "engine/identity/Pkce.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

#include "engine/identity/Base64Url.h"

namespace engine {

std::string randomToken() {
  std::array<unsigned char, 32> bytes{};
  // RAND_bytes returns 1 on success only. Throwing keeps the zero-filled buffer from ever becoming
  // a token.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("the system's random source failed");
  return base64UrlEncode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string pkceChallenge(std::string_view verifier) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
  return base64UrlEncode({reinterpret_cast<const char*>(digest.data()), digest.size()});
}

Pkce Pkce::make() {
  Pkce pkce;
  pkce.verifier = randomToken();
  pkce.challenge = pkceChallenge(pkce.verifier);
  return pkce;
}

bool sameSecret(std::string_view a, std::string_view b) {
  // Sizes come first because CRYPTO_memcmp reads a.size() bytes from both; its running time does
  // not depend on where they differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine
