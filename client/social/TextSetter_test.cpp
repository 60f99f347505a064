/*
 * Loads the main scene in three shapes and reads the side menu's labels back by path, so a label
 * linked wrongly in one shape fails under that shape's name.
 */
#include "client/social/TextSetter.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

TEST(TextSetter, WritesTheMenuCaptionsWhenTheLobbyStarts) {
  const std::pair<const char*, const char*> captions[] = {
      {"RealPrize", "REAL PRIZE BINGO"},
      {"ClassicBingo", "CLASSIC REAL PRIZE BINGO"},
      {"ClaimPrize", "CLAIM PRIZE"},
      {"Tutorials", "TUTORIAL"},
      {"Sound", "SOUND"},
      {"TermsAndConditions", "T&C"},
      {"Credits", "CREDITS"},
      {"ContactUs", "CONTACT US"},
      {"Privacy", "PRIVACY"},
  };
  for (const char* shape : {"4x3", "16x8", "Lottamo"}) {
    SCOPED_TRACE(shape);
    // A fresh client for each shape, so captions written in one scene cannot satisfy the next.
    testsupport::ScriptedClient c;
    c.loadMainScene(shape);
    for (auto [name, caption] : captions)
      EXPECT_EQ(c.textOf(std::string("MainCanvas/SideMenu/Scroll/Content/") + name + "/Label"),
                caption)
          << name;
  }
}

}  // namespace
}  // namespace lottamo
