#include <gtest/gtest.h>

#include "client/account/SignInTestWorld.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "engine/media/PictureEncoder.h"

namespace lottamo {
namespace {

using testing::SignInTestWorld;

struct VersionFixture : ::testing::Test {
  SignInTestWorld t;
  GameLobbyUiManager* lobby = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* updateButton = nullptr;
  engine::GameObject* notice = nullptr;
  engine::GameObject* frame = nullptr;
  engine::Image* picture = nullptr;

  void SetUp() override {
    lobby = &t.canvas->addComponent<GameLobbyUiManager>();
    lobby->versionPanel = notice = t.panel("VersionPanel", false);
    lobby->close_button = closeButton = &t.world.createObject("Close", notice);
    lobby->update_button = updateButton = &t.world.createObject("Update", notice);
    frame = &t.world.createObject("Frame", notice);
    frame->SetActive(false);
    lobby->update_image = picture =
        &t.world.createObject("Picture", frame).addComponent<engine::Image>();
    t.frames(1);
    lobby->StartCoroutine(lobby->version_check());
  }
  std::vector<std::size_t> checks() const {
    return t.requestsTo("VersionCheck?clientVersion=7", true);
  }
  void answerCheck(int status, const std::string& body) {
    t.http->respondTo(checks().back(), engine::HttpResponse::withStatus(status, body));
    t.frames();
  }
  static std::string pngBytes() {
    engine::Picture p{2, 2, std::vector<std::uint8_t>(16, 200)};
    auto bytes = engine::encodePng(p);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(VersionFixture, OptionsSetTheButtons) {
  struct Case {
    std::string option;
    bool close, update;
  };
  const Case cases[] = {{"0", true, false},  {"1", true, true},   {"2", false, true},
                        {"3", false, false}, {"4", false, false}, {"\"1\"", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    closeButton->SetActive(false);  // "anything else" leaves them as they are
    updateButton->SetActive(false);
    answerCheck(200, R"({"result":"success","option":)" + c.option + R"(,"image":""})");
    EXPECT_EQ(closeButton->activeSelf(), c.close);
    EXPECT_EQ(updateButton->activeSelf(), c.update);
    EXPECT_FALSE(notice->activeSelf());  // no picture, no notice
    lobby->StartCoroutine(lobby->version_check());
  }
}

TEST_F(VersionFixture, FailuresRetryEverySecondUntilAnAnswer) {
  const auto first = t.http->requests()[checks()[0]];
  EXPECT_TRUE(first.headers.empty());
  answerCheck(503, "");
  EXPECT_EQ(checks().size(), 1u);  // the next try waits a second
  t.frames(21);
  ASSERT_EQ(checks().size(), 2u);
  t.http->respondTo(checks().back(), engine::HttpResponse::transportFailure("refused"));
  t.frames(22);
  ASSERT_EQ(checks().size(), 3u);
  answerCheck(200, R"({"result":"success","option":2,"image":""})");
  t.frames(40);
  EXPECT_EQ(checks().size(), 3u);
  EXPECT_FALSE(closeButton->activeSelf());
}

TEST_F(VersionFixture, AReplyThatIsNotSuccessDoesNothingAndIsNotRetried) {
  std::size_t sent = 1;
  for (const char* body : {R"({"result":"fail","option":3})", "not json", R"([1,2])"}) {
    SCOPED_TRACE(body);
    answerCheck(200, body);
    t.frames(30);
    EXPECT_EQ(checks().size(), sent);
    EXPECT_TRUE(closeButton->activeSelf());
    EXPECT_TRUE(updateButton->activeSelf());
    lobby->StartCoroutine(lobby->version_check());
    ++sent;
  }
}

TEST_F(VersionFixture, TheNoticePictureShowsTheNotice) {
  answerCheck(200, R"({"result":"success","option":1,"image":"https://bingo.test/images/v.png"})");
  auto sent = t.requestsTo("https://bingo.test/images/v.png");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(notice->activeSelf());
  t.http->respondTo(sent[0], engine::HttpResponse::withStatus(200, pngBytes()));
  t.frames();
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_TRUE(frame->activeSelf());
  ASSERT_TRUE(picture->picture);
  EXPECT_EQ(picture->picture->width, 2);
}

TEST_F(VersionFixture, AFailedOrUnreadablePictureShowsNothing) {
  for (auto [status, body] :
       {std::pair{404, std::string()}, std::pair{200, std::string("GIF89a")}}) {
    answerCheck(200,
                R"({"result":"success","option":1,"image":"https://bingo.test/images/v.png"})");
    auto sent = t.requestsTo("https://bingo.test/images/v.png");
    t.http->respondTo(sent.back(), engine::HttpResponse::withStatus(status, body));
    t.frames();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(picture->picture);
    lobby->StartCoroutine(lobby->version_check());
  }
}

}  // namespace
}  // namespace lottamo
