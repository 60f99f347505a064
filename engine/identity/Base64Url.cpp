/*
 * Converts between bytes and unpadded base64url by way of OpenSSL's standard base64, swapping the
 * two differing characters and removing or restoring the padding around each call.
 */
#include "engine/identity/Base64Url.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::string base64UrlEncode(std::string_view bytes) {
  // Four characters for every three bytes, rounded up. EVP_EncodeBlock also writes a closing NUL,
  // which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  while (!out.empty() && out.back() == '=')
    out.pop_back();
  std::replace(out.begin(), out.end(), '+', '-');
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
  // One leftover character carries six bits, too few for a byte.
  if (text.size() % 4 == 1)
    return std::nullopt;
  std::string standard(text);
  for (char& c : standard) {
    if (c == '-')
      c = '+';
    else if (c == '_')
      c = '/';
    else if (!std::isalnum(static_cast<unsigned char>(c)))
      return std::nullopt;
  }
  const std::size_t padding = (4 - standard.size() % 4) % 4;
  standard.append(padding, '=');
  std::string out(standard.size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(standard.data()),
                                      static_cast<int>(standard.size()));
  if (written < 0)
    return std::nullopt;
  // The decoder counts padding as zero bytes: "QQ" becomes "QQ==", yields 3, and less 2 leaves one
  // byte.
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace engine
