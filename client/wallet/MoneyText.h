#pragma once
// How the wallet writes and reads amounts of money. Amounts on the labels are plain decimal
// texts; the server's prize texts carry four decimal places ("2.5000"), and whether one holds any
// money is decided by its number, never by comparing texts.
#include <optional>
#include <string>
#include <string_view>

namespace lottamo::money {

// General format with up to seven significant digits, as a float prints: 10, 12.5, 9.99.
std::string general(double amount);
// Two decimals (a half goes to the even digit), without trailing zeros: 10, 9.5, 9.99.
std::string twoDecimals(double amount);
// `amount` taken to two decimals, halves to the even digit.
double roundedToCents(double amount);
// The number a label or a prize text shows; none for a text that is not one.
std::optional<double> read(std::string_view text);
// Whether a prize's money text holds money: a number above 0. "0.0000", "0" and "0.00" hold none,
// and so does a text that is no number.
bool holdsMoney(std::string_view text);

}  // namespace lottamo::money
