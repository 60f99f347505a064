/*
 * Runs the profile editor, sign-out and sign-in storage through a scripted client, with taps on
 * scene objects, prepared server answers and time moved by hand. Profile brings up a signed-in
 * guest, and the editing tests go through openEditor, save and answerUpdate in that order, because
 * an answer needs a request already sent. The checks then compare the store, the visible objects
 * and the request itself.
 */
#include "client/account/UserDataManagement.h"

#include <gtest/gtest.h>

#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using testsupport::ScriptedClient;

// Paths of objects in the main scene; they have to follow the scene when an object is renamed or
// moved.
constexpr const char* kEditor = "MainCanvas/ProfileEditor";
constexpr const char* kNameInput = "MainCanvas/ProfileEditor/NameInput";
constexpr const char* kSave = "MainCanvas/ProfileEditor/Save";
constexpr const char* kMenuAvatar = "MainCanvas/SideMenu/Avatar";
constexpr const char* kMenuPicture = "MainCanvas/SideMenu/ProfilePicture";
constexpr const char* kMenuName = "MainCanvas/SideMenu/PlayerName";
constexpr const char* kUpdated = "MainCanvas/ProfileUpdated";

// A signed-in guest in the lobby of the main scene.
struct Profile {
  explicit Profile(const std::string& name, int gender, const std::filesystem::path& dataDir = {})
      : c({.dataDir = dataDir}) {
    // Session and gender are stored before the client resumes, because UserDataManagement::Start
    // reads the gender to choose the first avatar.
    c.storeGuestSession(name);
    c.settingsStore().setInt("gender", gender);
    c.resumeStoredSession();
  }
  // Only when the session is already stored (a restart on the same folder).
  explicit Profile(const std::filesystem::path& dataDir) : c({.dataDir = dataDir}) {
    // Writes no name or gender of its own, so what the test then sees must come from the folder.
    c.resumeStoredSession();
  }

  UserDataManagement& profile() { return c.component<UserDataManagement>("MainCanvas"); }
  std::string picture(const char* path) { return c.component<engine::Image>(path).sprite; }
  engine::InputField& nameInput() { return c.component<engine::InputField>(kNameInput); }
  // The side menu's "EDIT PROFILE", as a player reaches it.
  void openEditor() {
    // A failed ASSERT in a helper leaves only the helper, not the test that called it; the first
    // failure reported is the one to look at.
    ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
    ASSERT_TRUE(c.shown("MenuCloser"));
    ASSERT_TRUE(c.tap("MainCanvas/SideMenu/Scroll/Content/EditProfile"));
  }
  // Types a name, picks an avatar and saves.
  void save(const std::string& name, int gender) {
    // The name goes straight into the field, but the gender goes through the button, so the tap
    // has to reach setUserGender for the request to be right.
    nameInput().text = name;
    ASSERT_TRUE(
        c.tap(gender == 1 ? "MainCanvas/ProfileEditor/Male" : "MainCanvas/ProfileEditor/Female"));
    ASSERT_TRUE(c.tap(kSave));
  }
  const engine::HttpRequest& updateRequest() {
    return c.http().requests()[c.requestTo("updateGenderandDisp")];
  }
  void answerUpdate(const std::string& body, int status = 200) {
    c.http().respondTo(c.requestTo("updateGenderandDisp"),
                       engine::HttpResponse::withStatus(status, body));
    // The frame lets the client handle the answer before the test checks anything.
    c.frame();
  }

  ScriptedClient c;
};

TEST(ProfileTest, TheStoredAvatarShowsAtStartAndTheEditorsButtonsFollowTheChoice) {
  Profile p("Ann", 1);
  EXPECT_EQ(p.picture(kMenuAvatar), "avatar_male");
  auto& profile = p.profile();
  EXPECT_EQ(profile.selectedGender(), 1);
  // With gender 1 the female button shows its plain picture, index 0, and the male button its
  // selected one, index 3. After the tap below, the pair becomes 1 and 2.
  EXPECT_EQ(p.picture("MainCanvas/ProfileEditor/Female"), profile.gender_selection[0].asset);
  EXPECT_EQ(p.picture("MainCanvas/ProfileEditor/Male"), profile.gender_selection[3].asset);

  p.openEditor();
  ASSERT_TRUE(p.c.tap("MainCanvas/ProfileEditor/Female"));
  EXPECT_EQ(profile.selectedGender(), 0);
  EXPECT_EQ(p.picture("MainCanvas/ProfileEditor/Female"), profile.gender_selection[1].asset);
  EXPECT_EQ(p.picture("MainCanvas/ProfileEditor/Male"), profile.gender_selection[2].asset);
}

TEST(ProfileTest, TheEditorOpensOnlyForGuestsWithTheFirstWordOfTheName) {
  Profile p("Ann Marie", 0);
  p.openEditor();
  EXPECT_TRUE(p.c.shown(kEditor));
  EXPECT_EQ(p.nameInput().text, "Ann");
  EXPECT_FALSE(p.c.shown("MenuCloser")) << "the menu closes";

  ASSERT_TRUE(p.c.tap("MainCanvas/ProfileEditor/Close"));
  // Emptied so that a name filled in by the second opening could not be mistaken for the "Ann"
  // left by the first.
  p.nameInput().text.clear();
  // Changing only the stored account type is enough, since the editor reads it at each opening.
  p.c.store().setString("typeUser", "FACEBOOK");
  p.openEditor();
  EXPECT_FALSE(p.c.shown(kEditor));
  EXPECT_EQ(p.nameInput().text, "");
  EXPECT_FALSE(p.c.shown("MenuCloser")) << "the menu still closes";
}

// An empty name stops before the request is built: the alert shows, nothing is sent and the loader
// is not left on.
TEST(ProfileTest, AnEmptyNameNeverReachesTheServer) {
  Profile p("Ann", 0);
  p.openEditor();
  p.nameInput().text = "";
  ASSERT_TRUE(p.c.tap(kSave));
  EXPECT_TRUE(p.c.shown("MainCanvas/ProfileEditor/NoNameAlert"));
  EXPECT_FALSE(p.c.requested("updateGenderandDisp"));
  EXPECT_FALSE(p.c.shown("Loading"));
}

// Saved on the server, stored, shown; and still there after a restart.
TEST(ProfileTest, ASavedProfileIsStoredShownAndKeptAcrossARestart) {
  // Declared outside the inner block so the folder outlives the first client, which is gone before
  // the second one opens the same data.
  engine::TestFolder folder;
  const auto data = folder.path() / "data";
  {
    Profile p("Ann", 0, data);
    p.openEditor();
    // Both name and gender differ from the stored "Ann" and 0, so each later check proves a
    // change.
    p.save("Bob Stone", 1);
    EXPECT_TRUE(p.c.shown("Loading"));
    const auto& request = p.updateRequest();
    EXPECT_EQ(request.url, std::string(ScriptedClient::kRestBase) + "updateGenderandDisp");
    // The form encoding turns the space into a plus sign; the server gets the whole name, not the
    // first word.
    EXPECT_EQ(request.body, "name=Bob+Stone&gender=1");
    EXPECT_EQ(request.headers, (engine::HttpHeaders{{"Accept", "application/json"},
                                                    {"Authorization", "Bearer stored-token"}}));

    p.answerUpdate(R"({"result":"success"})");
    // The store keeps both words, while the menu label checked below shows only "Bob".
    EXPECT_EQ(Prefs::read(p.c.settingsStore(), Prefs::kName), "Bob Stone");
    EXPECT_EQ(Prefs::gender(p.c.settingsStore()), 1);
    EXPECT_EQ(p.c.textOf(kMenuName), "Bob");
    EXPECT_EQ(p.picture(kMenuAvatar), "avatar_male");
    EXPECT_FALSE(p.c.shown(kEditor));
    EXPECT_FALSE(p.c.shown("Loading"));
    EXPECT_TRUE(p.c.shown(kUpdated));
    p.c.advance(3.1);
    EXPECT_FALSE(p.c.shown(kUpdated)) << "the confirmation goes by itself";
  }
  // A second client on the same folder: avatar, name and gender can only come from what the first
  // one saved.
  Profile restarted(data);
  EXPECT_EQ(restarted.picture(kMenuAvatar), "avatar_male");
  restarted.openEditor();
  EXPECT_EQ(restarted.nameInput().text, "Bob");
  EXPECT_EQ(restarted.profile().selectedGender(), 1);
}

TEST(ProfileTest, NoToastOverTheRealPrizeAdvert) {
  Profile p("Ann", 0);
  p.openEditor();
  // The advert is switched on by hand before the save, because onProfileUpdated looks at it when
  // the answer arrives. The profile must still be stored; only the toast is held back.
  p.c.object("MainCanvas/GameLobby/RealGameAd").SetActive(true);
  p.save("Bob", 0);
  p.answerUpdate(R"({"result":"success"})");
  EXPECT_EQ(Prefs::read(p.c.store(), Prefs::kName), "Bob");
  EXPECT_FALSE(p.c.shown(kUpdated));
}

TEST(ProfileTest, AFailedUpdateKeepsTheStoredProfile) {
  Profile p("Ann", 0);
  // A refusal, a body that is not JSON, a "result" that is a number instead of text, and a server
  // error. The first three come with status 200, so the body alone must make them fail.
  const std::pair<const char*, int> answers[] = {
      {R"({"result":"fail"})", 200}, {"oops", 200}, {R"({"result":1})", 200}, {"", 500}};
  for (auto [body, status] : answers) {
    SCOPED_TRACE(body);
    p.openEditor();
    // Name and gender both differ from the stored ones, so a failed save that wrote either would
    // be seen.
    p.save("Bob", 1);
    p.answerUpdate(body, status);
    EXPECT_EQ(Prefs::read(p.c.store(), Prefs::kName), "Ann");
    EXPECT_EQ(Prefs::gender(p.c.store()), 0);
    EXPECT_EQ(p.picture(kMenuAvatar), "avatar_female");
    EXPECT_TRUE(p.c.shown(kEditor));
    EXPECT_FALSE(p.c.shown("Loading"));
    EXPECT_FALSE(p.c.shown(kUpdated));
    EXPECT_TRUE(p.c.shown("MainCanvas/ProfileEditor/SaveFailed")) << "the player is told";
    // Closes the editor so that the next round reaches it through the menu again, as a player
    // would.
    ASSERT_TRUE(p.c.tap("MainCanvas/ProfileEditor/Close"));
  }
  // Opened again, the editor starts without the old failure.
  p.openEditor();
  // setDataForUserEdit hides the alert on opening; the last round had left it showing.
  EXPECT_FALSE(p.c.shown("MainCanvas/ProfileEditor/SaveFailed"));
}

// Signing out forgets the player; the next sign-in starts from the sign-in choice.
TEST(ProfileTest, SigningOutForgetsThePlayer) {
  Profile p("Ann", 1);
  // Sound off is not the default, so reading "Y" after sign-out shows that settings go with the
  // player's keys too.
  p.c.store().setString("bingoSoundstatus", "N");
  p.c.component<engine::Text>("MainCanvas/GameLobby/AccountBar/Money").text = "12.5";
  auto& bingos = p.c.component<engine::Text>("MainCanvas/SideMenu/BingoCount");
  bingos.text = "4";
  bingos.gameObject().SetActive(true);
  // A marker in place of the player's picture, to tell when the delayed reset happens.
  p.c.component<engine::Image>(kMenuPicture).sprite = "someone";

  p.profile().clearUserData();
  EXPECT_FALSE(p.c.store().hasKey("accessToken"));
  EXPECT_FALSE(p.c.store().hasKey("typeUser"));
  EXPECT_EQ(Prefs::bingoSoundstatus(p.c.store()), "Y");
  EXPECT_TRUE(p.c.shown("LoginChoice"));
  EXPECT_FALSE(p.c.shown("GameLobby"));
  EXPECT_EQ(p.c.component<engine::Text>("MainCanvas/GameLobby/AccountBar/Money").text, "0");
  EXPECT_EQ(bingos.text, "0");
  EXPECT_FALSE(bingos.gameObject().activeSelf());
  // The two steps lie on either side of the 2 second delay: at 1.5 s the picture is still the old
  // one, at 2.1 s it is the default.
  p.c.advance(1.5);
  EXPECT_EQ(p.picture(kMenuPicture), "someone");
  p.c.advance(0.6);
  EXPECT_EQ(p.picture(kMenuPicture), p.profile().defaultAvatar.asset);

  // Signing in as a guest again checks that the emptied store does not block a new session and
  // that the account type is written anew.
  ASSERT_TRUE(p.c.tap("GuestButton"));
  p.c.http().respondTo(p.c.requestTo("register"),
                       engine::HttpResponse::withStatus(
                           200, R"({"token":"t2","name":"Guest","email":"g2","coins":500,)"
                                R"("expiry":3600,"money":0})"));
  p.c.frame();
  EXPECT_TRUE(p.c.shown("GameLobby"));
  EXPECT_EQ(Prefs::read(p.c.store(), Prefs::kTypeUser), "GUEST");
  EXPECT_EQ(p.c.context().vars.loginType, "GUEST");
}

TEST(ProfileTest, ASignInStoresTheSessionWithItsExpiry) {
  ScriptedClient c;
  c.launch();
  c.advance(2.5);  // the network watch starts the client: the sign-in choice
  ASSERT_TRUE(c.tap("GuestButton"));
  c.http().respondTo(c.requestTo("register"),
                     engine::HttpResponse::withStatus(
                         200, R"({"token":"t0k","name":"Guest","email":"guest_9@lottamo",)"
                              R"("coins":500,"expiry":3600,"money":0})"));
  c.frame();
  auto& store = c.store();
  // Read with no time advanced since the answer was handled, so the stored expiry can be compared
  // exactly: now plus 3600 seconds.
  const auto now = localNow(c.clock());
  EXPECT_EQ(store.getString("accessToken"), "t0k");
  EXPECT_EQ(store.getString("useremail"), "guest_9@lottamo");
  EXPECT_EQ(store.getString("username"), "guest_9@lottamo");
  EXPECT_EQ(readStoredDateTime(store.getString("expiryTime"), c.clock()),
            now + std::chrono::hours(1));
  auto& profile = c.component<UserDataManagement>("MainCanvas");
  EXPECT_EQ(profile.getUserToken(), "t0k");

  // Empty fields keep what was stored; the expiry is always written.
  AccountDetails renewal;
  // Zero puts the expiry at the present moment, which differs from the hour stored before and so
  // proves that it was rewritten.
  renewal.expiry = 0;
  profile.saveUserdataLocally(renewal);
  EXPECT_EQ(store.getString("accessToken"), "t0k");
  EXPECT_EQ(store.getString("useremail"), "guest_9@lottamo");
  EXPECT_EQ(readStoredDateTime(store.getString("expiryTime"), c.clock()), now);
}

}  // namespace
}  // namespace lottamo
