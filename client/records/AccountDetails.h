#pragma once
// The signed-in player's account from a sign-in, registration or account payload. A plain value
// holder; it carries the session token, so nothing here prints or logs it.
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

class AccountDetails {
 public:
  AccountDetails() = default;
  explicit AccountDetails(const Json& json)
      : token(jsonread::text(json, "token")),
        name(jsonread::text(json, "name")),
        email(jsonread::text(json, "email")),
        coins(jsonread::int32(json, "coins")),
        gems(jsonread::int32(json, "gems")),
        dailycoupons(jsonread::int32(json, "dailycoupons")),
        jackpotcoupons(jsonread::int32(json, "jackpotcoupons")),
        points(jsonread::int32(json, "points")),
        expiry(jsonread::int32(json, "expiry")),
        money(jsonread::float32(json, "money")),
        daily_gift_updated(jsonread::text(json, "daily_gift_updated")) {}

  const std::string& getToken() const { return token; }
  const std::string& getName() const { return name; }
  const std::string& getEmail() const { return email; }
  std::int32_t getExpiry() const { return expiry; }
  std::int32_t getCoin() const { return coins; }
  float getMoney() const { return money; }
  const std::string& getDailyGiftExpiryDate() const { return daily_gift_updated; }

  std::string token;
  std::string name;
  std::string email;
  std::int32_t coins = 0;
  std::int32_t gems = 0;
  std::int32_t dailycoupons = 0;
  std::int32_t jackpotcoupons = 0;
  std::int32_t points = 0;
  std::int32_t expiry = 0;  // seconds from the reply's arrival
  float money = 0;
  std::string daily_gift_updated;
};

}  // namespace lottamo
