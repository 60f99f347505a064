/*
 * Accepts or refuses the claim form's contact fields by simple position and emptiness tests.
 */
#include "client/wallet/ClaimForm.h"

namespace lottamo {

bool validClaimEmail(std::string_view email) {
  const auto at = email.find('@');
  const auto stop = email.find('.');
  // The two signs may stand in either order: "a.b@c" passes, "@a.b" does not. npos is the largest
  // size, so a missing sign needs its own test.
  return !email.empty() && at != std::string_view::npos && at > 0 &&
         stop != std::string_view::npos && stop > 0;
}

bool validClaimContact(std::string_view email, std::string_view phone, std::string_view country) {
  return validClaimEmail(email) && !phone.empty() && !country.empty();
}

}  // namespace lottamo
