#pragma once
// Base64url without padding (RFC 4648 section 5), as JWTs and PKCE write it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string base64UrlEncode(std::string_view bytes);
// Nothing when `text` is not unpadded base64url.
std::optional<std::string> base64UrlDecode(std::string_view text);

}  // namespace engine
