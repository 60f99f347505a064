#include "client/wallet/MoneyText.h"

#include <cmath>
#include <cstdio>

#include "client/game/GameResultPanels.h"
#include "client/records/TextParse.h"

namespace lottamo::money {

std::string general(double amount) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", amount);
  return buffer;
}

double roundedToCents(double amount) {
  // rint rounds halves to the even digit in the default rounding mode.
  return std::rint(amount * 100) / 100;
}

std::string twoDecimals(double amount) {
  return GameResultPanels::moneyText(amount);
}

std::optional<double> read(std::string_view text) {
  return textparse::toDouble(text);
}

bool holdsMoney(std::string_view text) {
  const auto amount = read(text);
  return amount && *amount > 0;
}

}  // namespace lottamo::money
