/*
 * Drives the version check through a scripted HTTP client and reads the outcome from the scene's
 * objects. The fixture launches the client, finds the check requests by their address, answers the
 * newest one and lets a frame pass so that the waiting coroutine goes on. A check ends with its
 * first usable answer, so tests with several answers start a new check between them. The cases
 * cover the button options, the retry delay, replies without success, and good and bad pictures.
 */
#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "engine/media/PictureEncoder.h"
#include "engine/ui/Image.h"

namespace lottamo {
namespace {

using lobbytest::LobbyScript;

constexpr const char* kNotice = "MainCanvas/VersionPanel";
constexpr const char* kPictureUrl = "https://bingo.test/images/v.png";

// A fresh install: the version check goes out when the client starts, beside the sign-in choice.
struct Version : ::testing::Test {
  LobbyScript c;
  void SetUp() override {
    c.launch();
    c.advance(2.5);
  }
  // Returns positions in the full request log, answered requests included, so the size of the
  // result tells how many checks were sent so far.
  std::vector<std::size_t> checks() {
    std::vector<std::size_t> found;
    const auto& requests = c.http().requests();
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (requests[i].url ==
          std::string(testsupport::ScriptedClient::kRestBase) + "VersionCheck?clientVersion=1")
        found.push_back(i);
    return found;
  }
  // Needs at least one check in the log, because back() on an empty vector is undefined. The frame
  // afterwards lets the coroutine act on the answer.
  void answerCheck(int status, const std::string& body) {
    c.http().respondTo(checks().back(), engine::HttpResponse::withStatus(status, body));
    c.frame();
  }
  void checkAgain() {
    auto& lobby = c.lobby();
    lobby.StartCoroutine(lobby.version_check());
  }
  bool closeShown() { return c.object(std::string(kNotice) + "/CloseButton").activeSelf(); }
  bool updateShown() { return c.object(std::string(kNotice) + "/UpdateButton").activeSelf(); }
  static std::string pngBytes() {
    // The 16 bytes are 2 x 2 pixels of 4 bytes.
    engine::Picture p{2, 2, std::vector<std::uint8_t>(16, 200)};
    auto bytes = engine::encodePng(p);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(Version, OptionsSetTheButtonsAndAnythingElseLeavesThemAsTheyAre) {
  struct Case {
    std::string option;
    bool close, update;
  };
  // Each answer follows the one before it, so an option that changes nothing keeps the buttons
  // of the case above.
  const Case cases[] = {{"3", false, false}, {"1", true, true},  {"0", true, false},
                        {"4", true, false},  {"2", false, true}, {"\"1\"", false, true},
                        {"1", true, true},   {"-1", true, true}};
  for (const auto& c_ : cases) {
    SCOPED_TRACE(c_.option);
    // The option is pasted in as raw JSON, so "\"1\"" arrives as a text and "1" as a number.
    answerCheck(200, R"({"result":"success","option":)" + c_.option + R"(,"image":""})");
    EXPECT_EQ(closeShown(), c_.close);
    EXPECT_EQ(updateShown(), c_.update);
    EXPECT_FALSE(c.shown(kNotice));  // no picture, no notice
    checkAgain();
  }
}

TEST_F(Version, FailuresRetryEverySecondUntilAnAnswer) {
  EXPECT_TRUE(c.http().requests()[checks()[0]].headers.empty());
  answerCheck(503, "");
  EXPECT_EQ(checks().size(), 1u);  // the next try waits a second
  c.advance(1.05);
  ASSERT_EQ(checks().size(), 2u);
  c.http().respondTo(checks().back(), engine::HttpResponse::transportFailure("refused"));
  // The wait is a little over the one-second delay and also covers the step in which the failure
  // is noticed, as no frame() call precedes it.
  c.advance(1.1);
  ASSERT_EQ(checks().size(), 3u);
  answerCheck(200, R"({"result":"success","option":2,"image":""})");
  // Two seconds would fit another retry, so an unchanged count shows that the loop has ended.
  c.advance(2);
  EXPECT_EQ(checks().size(), 3u);
  EXPECT_FALSE(closeShown());
  EXPECT_TRUE(updateShown());
}

TEST_F(Version, AReplyThatIsNotSuccessDoesNothingAndIsNotRetried) {
  std::size_t sent = 1;
  // Option 3 would hide both buttons, so seeing them proves that the option of a failed reply is
  // not applied.
  for (const char* body : {R"({"result":"fail","option":3})", "not json", R"([1,2])"}) {
    SCOPED_TRACE(body);
    answerCheck(200, body);
    c.advance(1.5);
    EXPECT_EQ(checks().size(), sent);
    EXPECT_TRUE(closeShown());
    EXPECT_TRUE(updateShown());
    checkAgain();
    ++sent;
  }
}

TEST_F(Version, TheNoticePictureShowsTheNotice) {
  answerCheck(200,
              std::string(R"({"result":"success","option":1,"image":")") + kPictureUrl + R"("})");
  const auto picture = c.requestTo(kPictureUrl);
  // The answer alone does not open the notice; it waits for the picture.
  EXPECT_FALSE(c.shown(kNotice));
  c.http().respondTo(picture, engine::HttpResponse::withStatus(200, pngBytes()));
  c.frame();
  EXPECT_TRUE(c.shown(kNotice));
  EXPECT_TRUE(c.shown(std::string(kNotice) + "/Frame/Picture"));
  auto& image = c.component<engine::Image>(std::string(kNotice) + "/Frame/Picture");
  ASSERT_TRUE(image.picture);
  EXPECT_EQ(image.picture->width, 2);

  // "LATER" puts the notice away.
  ASSERT_TRUE(c.tap(std::string(kNotice) + "/CloseButton"));
  EXPECT_FALSE(c.shown(kNotice));
}

TEST_F(Version, AFailedOrUnreadablePictureShowsNothing) {
  // The 404 is stopped by the status test, while the second body arrives with status 200 and fails
  // in the decoder.
  for (auto [status, body] :
       {std::pair{404, std::string()}, std::pair{200, std::string("GIF89a")}}) {
    answerCheck(200,
                std::string(R"({"result":"success","option":1,"image":")") + kPictureUrl + R"("})");
    c.http().respondTo(c.requestTo(kPictureUrl), engine::HttpResponse::withStatus(status, body));
    c.frame();
    EXPECT_FALSE(c.shown(kNotice));
    EXPECT_FALSE(c.component<engine::Image>(std::string(kNotice) + "/Frame/Picture").picture);
    checkAgain();
  }
}

}  // namespace
}  // namespace lottamo
