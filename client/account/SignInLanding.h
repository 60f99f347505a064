#pragma once
// Where a Facebook or Google sign-in lands once the service has answered with an account: the
// lobby controller opens the live channel with the account's token, fills the account bar,
// stores the session and shows the lobby (loginAsFb, loginAsGmail), and shows the account's
// money and daily gift. An interface, so the sign-ins below the lobby can call up to it.
#include "client/records/AccountDetails.h"

namespace lottamo {

class SignInLanding {
 public:
  virtual ~SignInLanding() = default;
  virtual void loginAsFb(const AccountDetails& account) = 0;
  virtual void loginAsGmail(const AccountDetails& account) = 0;
  virtual void showMoneyAndDailyGift(const AccountDetails& account) = 0;
};

}  // namespace lottamo
