#pragma once
// The checks of the prize claim's contact form: an e-mail whose first at sign and first full stop
// both stand after its first character, and a phone and a country that are not empty.
#include <string_view>

namespace lottamo {

bool validClaimEmail(std::string_view email);
bool validClaimContact(std::string_view email, std::string_view phone, std::string_view country);

}  // namespace lottamo
