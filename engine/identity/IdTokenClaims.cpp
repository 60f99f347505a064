/*
 * Reads the claims out of a compact JWT: the text is split at its dots, the middle part is decoded
 * and parsed, and the known claims are copied out. Every malformed input ends as nullopt, never as
 * an exception from the parser.
 */
#include "engine/identity/IdTokenClaims.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/identity/Base64Url.h"

namespace engine {
namespace {

// A claim of another type counts as missing, so {"sub":5} yields an empty subject and read()
// refuses the token.
std::string textOf(const nlohmann::json& claims, const char* key) {
  auto it = claims.find(key);
  return it != claims.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

std::optional<IdTokenClaims> IdTokenClaims::read(std::string_view token) {
  const auto first = token.find('.');
  const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
  // Exactly two dots are required: "a.b" has no second one, "a.b.c.d" has a third.
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
    return std::nullopt;
  const auto payload = base64UrlDecode(token.substr(first + 1, second - first - 1));
  if (!payload)
    return std::nullopt;
  // Bad JSON gives a discarded value, which is not an object either, so one check covers both.
  const auto claims = nlohmann::json::parse(*payload, nullptr, /*allow_exceptions=*/false);
  if (!claims.is_object())
    return std::nullopt;
  IdTokenClaims out;
  out.issuer = textOf(claims, "iss");
  out.subject = textOf(claims, "sub");
  out.name = textOf(claims, "name");
  out.picture = textOf(claims, "picture");
  out.nonce = textOf(claims, "nonce");
  // The standard allows one string or an array of them; other elements are skipped.
  if (auto aud = claims.find("aud"); aud != claims.end()) {
    if (aud->is_string())
      out.audiences.push_back(aud->get<std::string>());
    else if (aud->is_array())
      for (const auto& a : *aud)
        if (a.is_string())
          out.audiences.push_back(a.get<std::string>());
  }
  if (out.subject.empty())
    return std::nullopt;
  return out;
}

bool IdTokenClaims::isFor(std::string_view clientId) const {
  return std::find(audiences.begin(), audiences.end(), clientId) != audiences.end();
}

}  // namespace engine
