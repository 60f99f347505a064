// A guest's profile against the local game server: the editor saves a name and an avatar on the
// server, and both are there again when the client starts anew.
#include <gtest/gtest.h>

#include "client/account/UserDataManagement.h"
#include "client/records/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::TestClient;

constexpr const char* kUserName = "MainCanvas/GameLobby/AccountBar/UserName";

bool openEditor(TestClient& c) {
  EXPECT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
  EXPECT_TRUE(c.tap("MainCanvas/SideMenu/Scroll/Content/EditProfile"));
  return c.runUntil([&] { return c.isShown("MainCanvas/ProfileEditor"); }, 5s, "the editor");
}

engine::InputField& nameInput(TestClient& c) {
  return *c.object("MainCanvas/ProfileEditor/NameInput")->getComponent<engine::InputField>();
}

std::string menuAvatar(TestClient& c) {
  return c.object("MainCanvas/SideMenu/Avatar")->getComponent<engine::Image>()->sprite;
}

TEST(Profile, AGuestsNameAndAvatarAreSavedOnTheServerAndSurviveARestart) {
  testsupport::LocalServer server;
  auto folder = testsupport::makeTempFolder("lottamo-profile") / "data";
  {
    TestClient c(server.clientSettings(), folder);
    c.launch();
    ASSERT_TRUE(c.signInAsGuest());
    ASSERT_TRUE(openEditor(c));
    // A new guest's editor starts from the name the service gave the guest.
    const std::string given = Prefs::read(*c.context().store, Prefs::kName);
    EXPECT_TRUE(given.starts_with("Guest")) << given;
    EXPECT_EQ(nameInput(c).text, given);
    nameInput(c).text = "Ann Lee";
    ASSERT_TRUE(c.tap("MainCanvas/ProfileEditor/Male"));
    ASSERT_TRUE(c.tap("MainCanvas/ProfileEditor/Save"));
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("MainCanvas/ProfileUpdated"); }, 20s,
                           "the saved profile"));
    EXPECT_FALSE(c.isShown("MainCanvas/ProfileEditor"));
    EXPECT_EQ(c.textOf("MainCanvas/SideMenu/PlayerName"), "Ann");
    EXPECT_EQ(menuAvatar(c), "avatar_male");
  }
  {
    TestClient again(server.clientSettings(), folder);
    again.launch();
    // The account the server sends at the next start carries the new name.
    ASSERT_TRUE(again.runUntil([&] { return again.textOf(kUserName) == "Ann"; }, 20s,
                               "the lobby with the new name"));
    EXPECT_EQ(Prefs::read(*again.context().store, Prefs::kName), "Ann Lee");
    EXPECT_EQ(menuAvatar(again), "avatar_male");
    ASSERT_TRUE(openEditor(again));
    EXPECT_EQ(nameInput(again).text, "Ann");
    EXPECT_EQ(again.object("MainCanvas")->getComponent<UserDataManagement>()->selectedGender(), 1);
  }
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace lottamo
