/*
 * Runs whole lines through mask and compares the full result, so text that should stay untouched
 * is checked along with what is masked.
 */
#include "engine/platform/SecretMasker.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct MaskCase {
  const char* text;
  const char* masked;
};

// One masker serves the whole table, so the registered secret is active in the pattern cases too.
// The last two cases guard against masking too much: keys that merely contain "token", and a field
// with no value.
TEST(SecretMaskerTest, MasksSecretsBearerValuesAndTokenFields) {
  SecretMasker masker;
  masker.addSecret("s3cr3t-token");
  masker.addSecret("");  // ignored: it would match everywhere
  const MaskCase cases[] = {
      {"plain line", "plain line"},
      {"stored s3cr3t-token and s3cr3t-token again", "stored *** and *** again"},
      {"Authorization: Bearer eyJhbGciOi.J9x_y-z", "Authorization: Bearer ***"},
      {"{\"Authorization\":\"bearer abc/def+=\"} next", "{\"Authorization\":\"bearer ***\"} next"},
      {"Bearer  two-spaces tail", "Bearer  *** tail"},
      {"Bearer ", "Bearer "},
      {"wss://h/socket.io/?EIO=4&token=abc123&sysinfo=x",
       "wss://h/socket.io/?EIO=4&token=***&sysinfo=x"},
      {"?accessToken=zz#frag", "?accessToken=***#frag"},
      {"token=first&other=1", "token=***&other=1"},
      {"mytoken=keep&tokens=keep", "mytoken=keep&tokens=keep"},
      {"token=", "token="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(masker.mask(c.text), c.masked) << c.text;
  }
}

// The shorter secret is added first on purpose. Without the sort by length the result would be
// "xx***xx ***".
TEST(SecretMaskerTest, ALongerSecretIsMaskedWholeWhenItHoldsAShorterOne) {
  SecretMasker masker;
  masker.addSecret("abc");
  masker.addSecret("xxabcxx");
  EXPECT_EQ(masker.mask("xxabcxx abc"), "*** ***");
}

}  // namespace
}  // namespace engine
