/*
 * Covers both ends of a social registration: building the form that is sent, and reading and
 * storing the account that comes back. The form must be built before the session is stored,
 * because it takes the guest's identifier from "useremail", which storing overwrites.
 */
#include "client/account/SocialSession.h"

#include <chrono>

#include "client/records/Constants.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"

namespace lottamo {

std::optional<SocialAccount> readSocialAccount(const std::string& reply) {
  // With exceptions off, text that is not JSON gives a discarded value, which fails the object
  // test like an array or a number does.
  const Json json = Json::parse(reply, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object())
    return std::nullopt;
  return SocialAccount{AccountDetails(json), jsonread::int32(json, "gender")};
}

engine::HttpFields registrationForm(const ClientContext& ctx, const char* idField,
                                    const std::string& accountId, const char* nameField,
                                    const std::string& name, int gender,
                                    const std::string& idToken) {
  return {{"id", std::to_string(Constants::app_key_index)},
          {"secret", ctx.constants.app_key},
          {idField, accountId},
          {"GuestLoginid", Prefs::useremail(*ctx.store)},
          {nameField, name},
          {"gender", std::to_string(gender)},
          {"id_token", idToken}};
}

void storeSocialSession(ClientContext& ctx, const SocialAccount& social, std::string_view typeUser,
                        std::string_view proPicUrl) {
  auto& store = *ctx.store;
  const AccountDetails& a = social.account;
  // Registered with the log before the token is used any further.
  if (!a.token.empty())
    ctx.log->addSecret(a.token);
  // Must come before the writes, so the new player's values go into a cleared store.
  Prefs::removePreviousPlayerKeys(store);
  Prefs::setName(store, a.name);
  Prefs::setUseremail(store, a.email);
  Prefs::setUsername(store, a.email);
  Prefs::setGender(store, social.gender);
  Prefs::setAccessToken(store, a.token);
  // The answer gives a lifetime in seconds, stored as a local point in time: 604800 means seven
  // days from now.
  Prefs::setExpiryTime(store, localNow(*ctx.clock) + std::chrono::seconds(a.expiry));
  Prefs::setTypeUser(store, typeUser);
  if (!proPicUrl.empty())
    Prefs::setProPicUrl(store, proPicUrl);
  store.flush();
}

}  // namespace lottamo
