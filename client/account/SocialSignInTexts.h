#pragma once
// What the Facebook and Google sign-ins say and decide before registering: the account check's
// answer, whether the player is asked about the guest's progress, and the texts of the linking
// and gender questions.
#include <string>
#include <string_view>

namespace lottamo {

enum class SocialProvider { Facebook, Google };

// The "fbcheck" answer mapped as the service means it: "fbRegesterdUser" (an account exists),
// "newFbuser" (none yet) or "" (anything else, "error" included).
std::string checkFbUserExist(const std::string& reply);

// Whether the linking question is put: only for an answer that names the account's state, and
// only while a guest account is signed in on this device (it has progress to lose or to bring);
// a player with no account goes straight on.
bool asksLinkingQuestion(std::string_view checkAnswer, bool guestSignedIn);

// The linking question for the answer, with the provider's display name in it.
std::string linkingQuestionText(SocialProvider provider, std::string_view checkAnswer,
                                std::string_view displayName);

// "Hi <name> , please select your gender."
std::string genderQuestionText(std::string_view displayName);

// The account id sent to "fbcheck" and the registrations: "fb" or "google" and the user id.
std::string socialAccountId(SocialProvider provider, std::string_view userId);

}  // namespace lottamo
