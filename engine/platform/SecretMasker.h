#pragma once
// Masks secrets in text before it is written anywhere: every registered secret, whatever
// follows "Bearer ", and the values of "token" and "accessToken" query or form fields, each
// replaced by "***". Not thread-safe on its own; Log guards it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SecretMasker {
 public:
  static constexpr std::string_view kMask = "***";

  // Empty secrets are ignored, since they would match everywhere.
  void addSecret(std::string_view secret);
  std::string mask(std::string_view text) const;

 private:
  std::vector<std::string>
      secrets_;  // longest first, so a secret inside another is not half-masked
};

}  // namespace engine
