#include "client/account/UserDataManagement.h"

#include <gtest/gtest.h>

#include "client/account/SignInTestWorld.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"

namespace lottamo {
namespace {

using testing::SignInTestWorld;

struct ProfileFixture : ::testing::Test {
  SignInTestWorld t;
  UserDataManagement* profile = nullptr;
  engine::Image* femaleButton = nullptr;
  engine::Image* maleButton = nullptr;
  engine::Image* menuAvatar = nullptr;
  engine::Image* menuPicture = nullptr;
  std::vector<engine::Image*> triple;
  engine::InputField* nameInput = nullptr;
  engine::Text* nameLabel = nullptr;
  engine::Text* cash = nullptr;
  engine::Text* bingos = nullptr;
  engine::GameObject* editor = nullptr;
  engine::GameObject* noName = nullptr;
  engine::GameObject* toast = nullptr;
  engine::GameObject* realAd = nullptr;
  engine::GameObject* loginChoice = nullptr;

  engine::Image* image(const char* name) {
    return &t.world.createObject(name, t.canvas).addComponent<engine::Image>();
  }
  void SetUp() override {
    auto& o = t.world.createObject("Profile", t.canvas);
    profile = &o.addComponent<UserDataManagement>();
    profile->gender_selection = {
        engine::Sprite::ofAsset("avatar_female"), engine::Sprite::ofAsset("female_selected"),
        engine::Sprite::ofAsset("avatar_male"), engine::Sprite::ofAsset("male_selected")};
    profile->defaultAvatar = engine::Sprite::ofAsset("avatar_default");
    profile->female = femaleButton = image("Female");
    profile->male = maleButton = image("Male");
    profile->playerAvatar = menuAvatar = image("MenuAvatar");
    profile->userImageInMenu = menuPicture = image("MenuPicture");
    for (const char* n : {"Triple1", "Triple2", "Triple3"})
      triple.push_back(image(n));
    profile->tripleImage = triple;
    profile->playerNameInput = nameInput =
        &t.world.createObject("NameInput", t.canvas).addComponent<engine::InputField>();
    profile->playerName = nameLabel =
        &t.world.createObject("NameLabel", t.canvas).addComponent<engine::Text>();
    profile->cashValue = cash =
        &t.world.createObject("Cash", t.canvas).addComponent<engine::Text>();
    profile->bingoCount = bingos =
        &t.world.createObject("Bingos", t.canvas).addComponent<engine::Text>();
    profile->playerDetailPanel = editor = t.panel("Editor", false);
    profile->noNameAlert = noName = t.panel("NoName", false);
    profile->updateToaster = toast = t.panel("Updated", false);
    profile->realAd = realAd = t.panel("RealAd", false);
    profile->loginTypePanel = loginChoice = t.panel("LoginChoice", false);
    profile->gameLobbyPanel = t.panels->gameLobbyPanel;
    profile->GamePanelManagementCs = t.panels;
    profile->webServiceCS = t.webService;
  }
  void startAsGuest(const std::string& name, int gender) {
    t.store->setString("typeUser", "GUEST");
    t.store->setString("name", name);
    t.store->setInt("gender", gender);
    t.frames(1);
  }
  void answerUpdate(const std::string& body, int status = 200) {
    auto sent = t.requestsTo("updateGenderandDisp", true);
    ASSERT_EQ(sent.size(), 1u);
    t.http->respondTo(sent[0], engine::HttpResponse::withStatus(status, body));
    t.frames();
  }
};

TEST_F(ProfileFixture, StartShowsTheStoredAvatarAndSelection) {
  startAsGuest("Ann", 1);
  EXPECT_EQ(menuAvatar->sprite, "avatar_male");
  for (auto* image : triple)
    EXPECT_EQ(image->sprite, "avatar_male");
  EXPECT_EQ(femaleButton->sprite, "avatar_female");
  EXPECT_EQ(maleButton->sprite, "male_selected");
  profile->setUserGender(0);
  EXPECT_EQ(femaleButton->sprite, "female_selected");
  EXPECT_EQ(maleButton->sprite, "avatar_male");
}

TEST_F(ProfileFixture, TheEditorOpensOnlyForGuestsWithTheFirstWordOfTheName) {
  startAsGuest("Ann Marie", 0);
  t.panels->handleMenuPanel(1);
  profile->setDataForUserEdit();
  EXPECT_TRUE(editor->activeSelf());
  EXPECT_EQ(nameInput->text, "Ann");
  EXPECT_FALSE(t.panels->menuCloseRaycaster->activeSelf());

  editor->SetActive(false);
  nameInput->text.clear();
  t.store->setString("typeUser", "FACEBOOK");
  t.panels->handleMenuPanel(1);
  profile->setDataForUserEdit();
  EXPECT_FALSE(editor->activeSelf());
  EXPECT_EQ(nameInput->text, "");
  EXPECT_FALSE(t.panels->menuCloseRaycaster->activeSelf());  // the menu still closes
}

TEST_F(ProfileFixture, AnEmptyNameNeverReachesTheServer) {
  startAsGuest("Ann", 0);
  nameInput->text = "";
  profile->setUserNameAndGender();
  EXPECT_TRUE(noName->activeSelf());
  EXPECT_TRUE(t.requestsTo("updateGenderandDisp", true).empty());
}

TEST_F(ProfileFixture, ASavedProfileIsStoredAndShown) {
  startAsGuest("Ann", 0);
  editor->SetActive(true);
  nameInput->text = "Bob Stone";
  profile->setUserGender(1);
  profile->setUserNameAndGender();
  EXPECT_TRUE(t.panels->loadingPanel->activeSelf());
  const auto& request = t.http->requests()[t.requestsTo("updateGenderandDisp", true)[0]];
  EXPECT_EQ(request.body, "name=Bob+Stone&gender=1");
  answerUpdate(R"({"result":"success"})");
  EXPECT_EQ(t.store->getString("name"), "Bob Stone");
  EXPECT_EQ(t.store->getInt("gender"), 1);
  EXPECT_EQ(nameLabel->text, "Bob");
  EXPECT_EQ(menuAvatar->sprite, "avatar_male");
  EXPECT_FALSE(editor->activeSelf());
  EXPECT_FALSE(t.panels->loadingPanel->activeSelf());
  EXPECT_TRUE(toast->activeSelf());
}

TEST_F(ProfileFixture, NoToastOverTheRealPrizeAdvert) {
  startAsGuest("Ann", 0);
  realAd->SetActive(true);
  nameInput->text = "Bob";
  profile->setUserNameAndGender();
  answerUpdate(R"({"result":"success"})");
  EXPECT_EQ(t.store->getString("name"), "Bob");
  EXPECT_FALSE(toast->activeSelf());
}

TEST_F(ProfileFixture, AFailedUpdateKeepsTheStoredProfile) {
  startAsGuest("Ann", 0);
  for (auto [body, status] :
       {std::pair{R"({"result":"fail"})", 200}, std::pair{"oops", 200}, std::pair{"", 500}}) {
    SCOPED_TRACE(body);
    // A fresh transport per attempt, so each attempt's request is the only one.
    t.http = std::make_shared<engine::ScriptedHttp>(t.world.mainThread());
    t.ctx->http = t.http;
    editor->SetActive(true);
    nameInput->text = "Bob";
    profile->setUserGender(1);
    profile->setUserNameAndGender();
    answerUpdate(body, status);
    EXPECT_EQ(t.store->getString("name"), "Ann");
    EXPECT_EQ(t.store->getInt("gender"), 0);
    EXPECT_EQ(menuAvatar->sprite, "avatar_female");
    EXPECT_TRUE(editor->activeSelf());
    EXPECT_FALSE(t.panels->loadingPanel->activeSelf());
    EXPECT_FALSE(toast->activeSelf());
  }
}

TEST_F(ProfileFixture, SigningOutForgetsThePlayer) {
  startAsGuest("Ann", 1);
  t.store->setString("bingoSoundstatus", "N");
  t.store->setString("accessToken", "tok");
  t.panels->gameLobbyPanel->SetActive(true);
  cash->text = "12.5";
  bingos->text = "4";
  menuPicture->sprite = "someone";
  profile->clearUserData();
  EXPECT_FALSE(t.store->hasKey("accessToken"));
  EXPECT_FALSE(t.store->hasKey("typeUser"));
  EXPECT_EQ(Prefs::bingoSoundstatus(*t.store), "Y");
  EXPECT_TRUE(loginChoice->activeSelf());
  EXPECT_FALSE(t.panels->gameLobbyPanel->activeSelf());
  EXPECT_EQ(cash->text, "0");
  EXPECT_EQ(bingos->text, "0");
  EXPECT_FALSE(bingos->gameObject().activeSelf());
  t.frames(30);  // 1.5 s
  EXPECT_EQ(menuPicture->sprite, "someone");
  t.frames(12);
  EXPECT_EQ(menuPicture->sprite, "avatar_default");
}

TEST_F(ProfileFixture, TheSessionIsStoredWithItsExpiry) {
  AccountDetails account;
  account.token = "t0k";
  account.email = "guest_9@lottamo";
  account.expiry = 3600;
  profile->saveUserdataLocally(account);
  EXPECT_EQ(t.store->getString("accessToken"), "t0k");
  EXPECT_EQ(t.store->getString("useremail"), "guest_9@lottamo");
  EXPECT_EQ(t.store->getString("username"), "guest_9@lottamo");
  EXPECT_EQ(readStoredDateTime(t.store->getString("expiryTime"), *t.clock),
            t.now() + std::chrono::hours(1));

  // Empty fields keep what was stored; the expiry is always written.
  AccountDetails renewal;
  renewal.expiry = 0;
  profile->saveUserdataLocally(renewal);
  EXPECT_EQ(t.store->getString("accessToken"), "t0k");
  EXPECT_EQ(t.store->getString("useremail"), "guest_9@lottamo");
  EXPECT_EQ(readStoredDateTime(t.store->getString("expiryTime"), *t.clock), t.now());
  EXPECT_EQ(profile->getUserToken(), "t0k");
}

}  // namespace
}  // namespace lottamo
