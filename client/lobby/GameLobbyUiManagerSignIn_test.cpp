#include <gtest/gtest.h>

#include <chrono>

#include "client/account/LoginManager.h"
#include "client/account/SignInTestWorld.h"
#include "client/account/UserDataManagement.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testing::SignInTestWorld;

constexpr const char* kAccount =
    R"({"token":"new-token","name":"Guest Player","email":"guest_42","coins":1500,"gems":0,)"
    R"("dailycoupons":0,"jackpotcoupons":0,"points":0,"expiry":3600,"money":2.5,)"
    R"("daily_gift_updated":"2024-05-19 08:00:00"})";

struct SignInFixture : ::testing::Test {
  SignInTestWorld t;
  GameLobbyUiManager* lobby = nullptr;
  LoginManager* login = nullptr;
  UserDataManagement* profile = nullptr;
  engine::GameObject* choice = nullptr;
  engine::GameObject* title = nullptr;
  engine::GameObject* fbLogin = nullptr;
  engine::GameObject* fbLogout = nullptr;
  engine::Text* name = nullptr;
  engine::Text* coins = nullptr;

  void SetUp() override {
    lobby = &t.canvas->addComponent<GameLobbyUiManager>();
    login = &t.world.createObject("LoginManager", t.canvas).addComponent<LoginManager>();
    profile = &t.world.createObject("Profile", t.canvas).addComponent<UserDataManagement>();
    profile->GamePanelManagementCs = t.panels;
    lobby->UserDetailWindow = choice = t.panel("LoginChoice", false);
    lobby->GameLobbyWindow = t.panels->gameLobbyPanel;
    lobby->gameTitle = title = t.panel("GameTitle", true);
    lobby->currentUser = name =
        &t.world.createObject("Name", t.canvas).addComponent<engine::Text>();
    lobby->currentUserCoins = coins =
        &t.world.createObject("Coins", t.canvas).addComponent<engine::Text>();
    lobby->LoginManagerCs = login;
    lobby->UserDataManagementCs = profile;
    login->facebookLoginButton = fbLogin = t.panel("FbLogin", false);
    login->facebookLogoutButton = fbLogout = t.panel("FbLogout", true);
    t.frames(1);
  }
  void storeSession(const std::string& type, LocalTime expiry) {
    t.store->setString("typeUser", type);
    t.store->setString("useremail", "guest_7");
    t.store->setString("accessToken", "old-token");
    Prefs::setExpiryTime(*t.store, expiry);
  }
  std::size_t signInRequests() {
    return t.requestsTo("register", true).size() + t.requestsTo("login", true).size();
  }
  void answer(std::size_t index, const std::string& body, int status = 200) {
    t.http->respondTo(index, engine::HttpResponse::withStatus(status, body));
    t.frames();
  }
  const engine::ScriptedLiveChannel* channel() const {
    return t.channels.empty() ? nullptr : t.channels[0];
  }
};

TEST_F(SignInFixture, AFreshInstallShowsTheSignInChoiceAndStillChecksTheVersion) {
  lobby->StartLottamo();
  t.frames();
  EXPECT_TRUE(choice->activeSelf());
  EXPECT_FALSE(title->activeSelf());
  EXPECT_FALSE(t.panels->gameLobbyPanel->activeSelf());
  EXPECT_EQ(signInRequests(), 0u);
  EXPECT_TRUE(t.requestsTo("userDetailsImproved", true).empty());
  EXPECT_EQ(t.requestsTo("VersionCheck?clientVersion=7", true).size(), 1u);
  EXPECT_EQ(channel(), nullptr);
}

TEST_F(SignInFixture, WithoutANetworkOnlyTheIndicatorShowsAndTheTitleStays) {
  t.reachability->set(engine::Reachability::none);
  lobby->StartLottamo();
  t.frames();
  EXPECT_TRUE(t.panels->noNetworkPanel->activeSelf());
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FALSE(choice->activeSelf());
  EXPECT_TRUE(t.http->requests().empty());
}

TEST_F(SignInFixture, GuestRegistrationStoresTheSessionAndOpensTheLobby) {
  lobby->StartLottamo();
  t.frames();
  lobby->guestLoginApiCall();
  EXPECT_TRUE(t.panels->loadingPanel->activeSelf());
  auto sent = t.requestsTo("register", true);
  ASSERT_EQ(sent.size(), 1u);
  const auto& request = t.http->requests()[sent[0]];
  EXPECT_EQ(request.method, engine::HttpMethod::Post);
  EXPECT_EQ(request.body, "id=2&secret=test-app-key");
  EXPECT_TRUE(request.headers.empty());

  answer(sent[0], kAccount);
  EXPECT_EQ(t.store->getString("typeUser"), "GUEST");
  EXPECT_EQ(t.store->getString("name"), "GUEST");
  EXPECT_EQ(t.store->getInt("gender", -1), 0);
  EXPECT_EQ(t.store->getString("accessToken"), "new-token");
  EXPECT_EQ(t.store->getString("useremail"), "guest_42");
  EXPECT_EQ(t.store->getString("username"), "guest_42");
  EXPECT_EQ(readStoredDateTime(t.store->getString("expiryTime"), *t.clock), t.now() + 1h);
  EXPECT_EQ(t.ctx->vars.loginType, "GUEST");
  EXPECT_FALSE(choice->activeSelf());
  EXPECT_TRUE(t.panels->gameLobbyPanel->activeSelf());
  EXPECT_FALSE(t.panels->loadingPanel->activeSelf());
  EXPECT_EQ(name->text, "Guest");
  EXPECT_EQ(coins->text, "1500");
  EXPECT_TRUE(fbLogin->activeSelf());
  EXPECT_FALSE(fbLogout->activeSelf());
  ASSERT_NE(channel(), nullptr);
  EXPECT_NE(channel()->url().find("accesstoken=new-token&"), std::string::npos);
}

TEST_F(SignInFixture, AFailedRegistrationChangesNoWindowAndStoresNothing) {
  lobby->StartLottamo();
  t.frames();
  lobby->guestLoginApiCall();
  answer(t.requestsTo("register", true)[0], "", 500);
  EXPECT_TRUE(choice->activeSelf());
  EXPECT_FALSE(t.panels->gameLobbyPanel->activeSelf());
  EXPECT_FALSE(t.store->hasKey("typeUser"));
  EXPECT_FALSE(t.store->hasKey("accessToken"));
  EXPECT_EQ(channel(), nullptr);
}

TEST_F(SignInFixture, AValidSessionReusesItsTokenWithoutSigningIn) {
  storeSession("GUEST", t.now() + 30min);
  lobby->StartLottamo();
  t.frames();
  EXPECT_EQ(signInRequests(), 0u);
  ASSERT_NE(channel(), nullptr);
  EXPECT_NE(channel()->url().find("accesstoken=old-token&"), std::string::npos);
  auto sent = t.requestsTo("userDetailsImproved", true);
  ASSERT_EQ(sent.size(), 1u);
  const auto& headers = t.http->requests()[sent[0]].headers;
  EXPECT_NE(std::find(headers.begin(), headers.end(),
                      std::pair<std::string, std::string>{"Authorization", "Bearer old-token"}),
            headers.end());
  EXPECT_FALSE(t.panels->gameLobbyPanel->activeSelf());

  answer(sent[0], kAccount);
  EXPECT_TRUE(t.panels->gameLobbyPanel->activeSelf());
  EXPECT_TRUE(t.panels->loadingPanel->activeSelf());  // until the first games arrive
  EXPECT_EQ(coins->text, "1500");
  EXPECT_EQ(t.store->getString("accessToken"), "old-token");
  EXPECT_FALSE(choice->activeSelf());
}

TEST_F(SignInFixture, AnExpiredSessionSignsInAgainByItsIdentifier) {
  storeSession("GUEST", t.now() - 24h);
  lobby->StartLottamo();
  t.frames();
  EXPECT_TRUE(t.requestsTo("register", true).empty());
  EXPECT_TRUE(t.requestsTo("userDetailsImproved", true).empty());
  auto sent = t.requestsTo("login", true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(t.http->requests()[sent[0]].body, "id=2&secret=test-app-key&email=guest_7");
  EXPECT_EQ(channel(), nullptr);

  answer(sent[0], kAccount);
  EXPECT_EQ(t.store->getString("accessToken"), "new-token");
  EXPECT_EQ(readStoredDateTime(t.store->getString("expiryTime"), *t.clock), t.now() + 1h);
  EXPECT_TRUE(t.panels->gameLobbyPanel->activeSelf());
  ASSERT_NE(channel(), nullptr);
  EXPECT_NE(channel()->url().find("accesstoken=new-token&"), std::string::npos);
}

TEST_F(SignInFixture, AStoredTypeWithoutAUsableExpiryLoadsNothing) {
  for (const char* expiry : {"", "yesterday-ish"}) {
    SCOPED_TRACE(expiry);
    t.store->setString("typeUser", "GUEST");
    t.store->setString("expiryTime", expiry);
    choice->SetActive(false);
    lobby->StartLottamo();
    t.frames();
    EXPECT_EQ(signInRequests(), 0u);
    EXPECT_TRUE(t.requestsTo("userDetailsImproved", true).empty());
    EXPECT_EQ(channel(), nullptr);
    EXPECT_TRUE(choice->activeSelf());
    EXPECT_FALSE(t.panels->loadingPanel->activeSelf());
  }
}

TEST_F(SignInFixture, SignInTypesWithoutTheirSdkShowTheChoiceAndKeepTheSession) {
  for (const char* type : {"FACEBOOK", "GOOGLE"}) {
    SCOPED_TRACE(type);
    storeSession(type, t.now() + 1h);
    choice->SetActive(false);
    lobby->StartLottamo();
    t.frames();
    EXPECT_TRUE(choice->activeSelf());
    EXPECT_EQ(signInRequests(), 0u);
    EXPECT_EQ(t.store->getString("accessToken"), "old-token");
  }
}

TEST_F(SignInFixture, LoginTypeCodes) {
  const std::pair<const char*, int> cases[] = {
      {"GUEST", 0}, {"FACEBOOK", 1}, {"GOOGLE", 2}, {"guest", 4}, {"", 4}};
  for (auto [type, code] : cases) {
    t.store->setString("typeUser", type);
    EXPECT_EQ(lobby->checkLoginType(), code) << type;
  }
  t.store->deleteKey("typeUser");
  EXPECT_EQ(lobby->checkLoginType(), 4);
}

TEST_F(SignInFixture, LoginManagerStartsFromTheStoredTypeOrGuest) {
  EXPECT_EQ(t.ctx->vars.loginType, "GUEST");  // nothing stored
  t.store->setString("typeUser", "GOOGLE");
  auto& other = t.world.createObject("Other").addComponent<LoginManager>();
  t.frames(1);
  EXPECT_EQ(t.ctx->vars.loginType, "GOOGLE");
  other.loginType("FACEBOOK");
  EXPECT_EQ(t.store->getString("typeUser"), "FACEBOOK");
  EXPECT_EQ(t.ctx->vars.loginType, "FACEBOOK");
}

}  // namespace
}  // namespace lottamo
