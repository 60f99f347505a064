/*
 * Turns the account check's reply into one of two fixed words, or "" for anything else, and builds
 * the questions that depend on it. The word from checkFbUserExist() is passed on to
 * asksLinkingQuestion() and then to linkingQuestionText(), so all three share the constants below.
 */
#include "client/account/SocialSignInTexts.h"

#include "client/records/JsonRead.h"

namespace lottamo {

namespace {
constexpr std::string_view kRegistered = "fbRegesterdUser";
constexpr std::string_view kNew = "newFbuser";
}  // namespace

std::string checkFbUserExist(const std::string& reply) {
  const Json json = Json::parse(reply, nullptr, /*allow_exceptions=*/false);
  // The order matters: indexing a const object by a missing key is undefined, and
  // get<std::string>() throws on a value that is not text.
  if (!json.is_object() || !json.contains("result") || !json["result"].is_string())
    return "";
  const std::string result = json["result"].get<std::string>();
  // Compared exactly, leading blank included.
  if (result == " user already exist")
    return std::string(kRegistered);
  if (result == " no user exist with this fbid")
    return std::string(kNew);
  return "";
}

bool asksLinkingQuestion(std::string_view checkAnswer, bool guestSignedIn) {
  return guestSignedIn && (checkAnswer == kRegistered || checkAnswer == kNew);
}

// An existing account gets the same text for both providers. Any other answer, "" included, gets
// the new-account text, so ask asksLinkingQuestion() first.
std::string linkingQuestionText(SocialProvider provider, std::string_view checkAnswer,
                                std::string_view displayName) {
  const std::string name(displayName);
  if (checkAnswer == kRegistered)
    return "Do you want to load <i><b><color=#a52a2aff>" + name +
           "'s</color></b></i> progress?.\nWarning : progress of the current user will be lost.";
  if (provider == SocialProvider::Facebook)
    return "Do you want to login with <i><color=#a52a2aff>" + name +
           "'s</color></i> FB account?.\nWarning : progress of the current user will be shifted "
           "to FB account.";
  return "Do you want to login with <i><b><color=#a52a2aff>" + name +
         "'s</color></b></i> progress?.\nWarning : progress of the current user will be shifted "
         "to Google account.";
}

std::string genderQuestionText(std::string_view displayName) {
  return "Hi " + std::string(displayName) + " , please select your gender.";
}

// The prefix keeps equal user ids of the two providers apart: "1001" becomes "fb1001" or
// "google1001".
std::string socialAccountId(SocialProvider provider, std::string_view userId) {
  return (provider == SocialProvider::Facebook ? "fb" : "google") + std::string(userId);
}

}  // namespace lottamo
