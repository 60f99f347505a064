#pragma once
// Stores a Facebook or Google account's session in place of the previous player's: the previous
// player's tickets, sound choice, feedback time, scratch cards and notices go, then the account's
// name, identifier, gender, token and expiry and the sign-in type are written and flushed.
#include <optional>
#include <string>
#include <string_view>

#include "client/records/AccountDetails.h"
#include "client/session/ClientContext.h"

namespace lottamo {

struct SocialAccount {
  AccountDetails account;
  std::int64_t gender = 0;  // the answer's "gender": the avatar choice
};

// The registration answer read, or nothing when it is not an account object. It carries the
// token: it is never logged.
std::optional<SocialAccount> readSocialAccount(const std::string& reply);

// The form of a registration ("newFBLoginWithBonus", "gmaillogin"): the client key, the account
// id under `idField`, the guest account being brought along (the stored "useremail", "" when
// none), the name under `nameField`, the gender and the provider's id token as proof.
engine::HttpFields registrationForm(const ClientContext& ctx, const char* idField,
                                    const std::string& accountId, const char* nameField,
                                    const std::string& name, int gender,
                                    const std::string& idToken);

// `typeUser` is "FACEBOOK" or "GOOGLE"; `proPicUrl` is written when not empty.
void storeSocialSession(ClientContext& ctx, const SocialAccount& social, std::string_view typeUser,
                        std::string_view proPicUrl);

}  // namespace lottamo
