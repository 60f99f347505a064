/*
 * Escapes text byte by byte into one output string; both public functions share appendEncoded and
 * differ in how a space is written.
 */
#include "engine/net/http/UrlEncoding.h"

namespace engine {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void appendEncoded(std::string& out, std::string_view text, bool spaceAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    // char may be signed, and a negative value would make c >> 4 index before kHex. For example
    // '+' is 0x2B and gives %2B.
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out += ch;
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
}

}  // namespace

std::string percentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEncoded(out, text, false);
  return out;
}

std::string formUrlEncode(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty first pair has written its '=', so out is empty only before the first pair.
    if (!out.empty())
      out += '&';
    appendEncoded(out, name, true);
    out += '=';
    appendEncoded(out, value, true);
  }
  return out;
}

}  // namespace engine
