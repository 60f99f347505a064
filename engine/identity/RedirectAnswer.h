#pragma once
// What the browser brought back to the app's loopback redirect at the end of a sign-in, and the
// page the browser shows for it. Pure functions: the listener's thread picks the page with them
// and the main thread acts on the same reading.
#include <string>
#include <string_view>

namespace engine {

struct RedirectAnswer {
  enum class Kind {
    Code,           // the person agreed: an authorization code for this request
    Denied,         // the person cancelled at the provider
    ProviderError,  // the provider refused the request
    StateMismatch,  // not the answer to this request (or a forged one)
    Malformed,      // neither a code nor an error, or a parameter twice
  };
  Kind kind = Kind::Malformed;
  std::string code;   // Code only
  std::string error;  // the provider's error code (Denied, ProviderError)
};

// Reads the redirect's request target; `expectedState` is this request's state, compared in
// constant time. A code or an error counts only with the expected state.
RedirectAnswer readRedirect(std::string_view target, std::string_view expectedState);

// The HTML page for the browser: signed in, cancelled or not finished, and in every case that the
// player may close the page and return to `appName`. Nothing of the request is echoed.
std::string redirectPage(const RedirectAnswer& answer, std::string_view providerTitle,
                         std::string_view appName);

}  // namespace engine
