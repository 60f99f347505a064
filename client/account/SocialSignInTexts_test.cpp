// The decisions and texts before a Facebook or Google registration, as tables.
#include "client/account/SocialSignInTexts.h"

#include <gtest/gtest.h>

namespace lottamo {
namespace {

// Only the two exact texts have a meaning. A missing blank, a result that is a number, an array
// around the right text, plain text and an empty reply must all give "" without throwing.
TEST(SocialSignInTexts, TheAccountCheckMeansWhatItsResultSays) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"result":" user already exist"})", "fbRegesterdUser"},
      {R"({"result":" no user exist with this fbid"})", "newFbuser"},
      {R"({"result":"user already exist"})", ""},  // the leading blank belongs to the text
      {R"({"result":"fail","reason":"unverified sign-in"})", ""},
      {R"({"result":1})", ""},
      {R"([" user already exist"])", ""},
      {"error", ""},
      {"", ""},
  };
  for (auto [reply, meaning] : cases)
    EXPECT_EQ(checkFbUserExist(reply), meaning) << reply;
}

// Covers all six pairs of answer and guest state. Both must hold, so an unclear answer asks
// nothing even of a guest, and a known answer asks nothing without one.
TEST(SocialSignInTexts, OnlyAGuestSignedInHereIsAskedAboutItsProgress) {
  const struct {
    const char* answer;
    bool guest;
    bool asks;
  } cases[] = {
      {"fbRegesterdUser", true, true},   {"newFbuser", true, true},   {"", true, false},
      {"fbRegesterdUser", false, false}, {"newFbuser", false, false}, {"", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(asksLinkingQuestion(c.answer, c.guest), c.asks) << c.answer << " guest " << c.guest;
}

// Whole texts are compared, markup and punctuation included, so a change of wording in
// linkingQuestionText() has to be made here too. The two "fbRegesterdUser" rows expect the same
// text; the "newFbuser" rows differ in the bold tags and in the account named.
TEST(SocialSignInTexts, TheLinkingQuestionNamesThePersonAndWhatHappensToTheGuest) {
  const struct {
    SocialProvider provider;
    const char* answer;
    const char* text;
  } cases[] = {
      {SocialProvider::Facebook, "fbRegesterdUser",
       "Do you want to load <i><b><color=#a52a2aff>Ava Stone's</color></b></i> progress?.\n"
       "Warning : progress of the current user will be lost."},
      {SocialProvider::Facebook, "newFbuser",
       "Do you want to login with <i><color=#a52a2aff>Ava Stone's</color></i> FB account?.\n"
       "Warning : progress of the current user will be shifted to FB account."},
      {SocialProvider::Google, "fbRegesterdUser",
       "Do you want to load <i><b><color=#a52a2aff>Ava Stone's</color></b></i> progress?.\n"
       "Warning : progress of the current user will be lost."},
      {SocialProvider::Google, "newFbuser",
       "Do you want to login with <i><b><color=#a52a2aff>Ava Stone's</color></b></i> progress?.\n"
       "Warning : progress of the current user will be shifted to Google account."},
  };
  // The message shows only the answer, which two rows share; the compared texts tell the provider
  // where they differ.
  for (const auto& c : cases)
    EXPECT_EQ(linkingQuestionText(c.provider, c.answer, "Ava Stone"), c.text) << c.answer;
}

TEST(SocialSignInTexts, TheGenderQuestionAndTheAccountIds) {
  EXPECT_EQ(genderQuestionText("Bea Moss"), "Hi Bea Moss , please select your gender.");
  // An empty name is put in as it is, which leaves two blanks before the comma.
  EXPECT_EQ(genderQuestionText(""), "Hi  , please select your gender.");
  // The ids use the user ids of kAva and kBea from the sign-in script.
  EXPECT_EQ(socialAccountId(SocialProvider::Facebook, "1001"), "fb1001");
  EXPECT_EQ(socialAccountId(SocialProvider::Google, "2002"), "google2002");
}

}  // namespace
}  // namespace lottamo
