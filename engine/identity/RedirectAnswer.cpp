/*
 * Turns the redirect's query into one verdict and builds the page that matches it. The checks run
 * in a fixed order: readable query, no repeated parameter, matching state, then error or code.
 * Each early return leaves the kind decided so far, which starts as Malformed. The page is chosen
 * from the kind alone, and its variable text passes through the HTML escaping.
 */
#include "engine/identity/RedirectAnswer.h"

#include <optional>

#include "engine/identity/Pkce.h"
#include "engine/identity/QueryText.h"

namespace engine {
namespace {

// The one value of `name`; nothing when absent, and `twice` set when it comes more than once.
std::optional<std::string> only(const HttpFields& fields, std::string_view name, bool& twice) {
  // The last value wins when a name repeats, but the caller drops the answer in that case. `twice`
  // is set and never cleared here, so one flag can gather the result of several calls.
  std::optional<std::string> value;
  for (const auto& [key, text] : fields) {
    if (key != name)
      continue;
    if (value)
      twice = true;
    value = text;
  }
  return value;
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  // Going character by character over the input means the '&' of an entity just written is not
  // escaped again: "<b" becomes "&lt;b".
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

RedirectAnswer readRedirect(std::string_view target, std::string_view expectedState) {
  RedirectAnswer answer;
  const auto fields = queryOf(target);
  if (!fields)
    return answer;
  bool twice = false;
  const auto state = only(*fields, "state", twice);
  const auto code = only(*fields, "code", twice);
  const auto error = only(*fields, "error", twice);
  if (twice)
    return answer;
  // The state is checked before error and code are looked at, so an answer with a missing or wrong
  // state carries neither of them to the caller.
  if (!state || !sameSecret(*state, expectedState)) {
    answer.kind = RedirectAnswer::Kind::StateMismatch;
    return answer;
  }
  // An error takes precedence when a code comes along with it. With no error and a missing or
  // empty code, the kind stays Malformed.
  if (error) {
    answer.kind = *error == "access_denied" ? RedirectAnswer::Kind::Denied
                                            : RedirectAnswer::Kind::ProviderError;
    answer.error = *error;
  } else if (code && !code->empty()) {
    answer.kind = RedirectAnswer::Kind::Code;
    answer.code = *code;
  }
  return answer;
}

std::string redirectPage(const RedirectAnswer& answer, std::string_view providerTitle,
                         std::string_view appName) {
  std::string headline;
  switch (answer.kind) {
    case RedirectAnswer::Kind::Code:
      headline = "You are signed in with " + std::string(providerTitle) + ".";
      break;
    case RedirectAnswer::Kind::Denied:
      headline = "Sign-in was cancelled.";
      break;
    default:
      headline = "Sign-in did not finish.";
  }
  const std::string back = "You may close this page and return to " + std::string(appName) + ".";
  return "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
         escapeHtml(appName) +
         "</title>\n<style>body{font-family:sans-serif;max-width:28rem;margin:4rem "
         "auto;padding:0 1rem}</style></head>\n<body><h1>" +
         escapeHtml(headline) + "</h1>\n<p>" + escapeHtml(back) + "</p></body></html>\n";
}

}  // namespace engine
