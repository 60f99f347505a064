#include "client/media/GlobalImageHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/media/MediaTestClient.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureEncoder.h"
#include "engine/platform/TestFolder.h"

namespace lottamo {
namespace {

using engine::HttpResponse;

const std::string kUrl = "https://img.example.com/players/c_d-e.png";
const std::string kFile = "data/Images/httpsimgexamplecomplayerscdepng";

engine::Picture solid(int width, int height, std::uint8_t grey) {
  return {width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, grey)};
}

HttpResponse pictureAnswer(int width, int height) {
  const auto png = engine::encodePng(solid(width, height, 90));
  return HttpResponse::withStatus(200, std::string(png.begin(), png.end()));
}

struct RecordingReports : OnlinePlayerListReports {
  std::string seen;  // "S" per success, "E" per failure, in order
  void UpdateUISuccess() override { seen += 'S'; }
  void UpdateUIError() override { seen += 'E'; }
};

// One run of the client with the "socket" object and two picture cards.
struct ImageRun {
  explicit ImageRun(const std::filesystem::path& dir) : client(dir) {
    auto& socket = client.world().createObject("socket");
    socket.addComponent<PersistentData>();
    handler = &socket.addComponent<GlobalImageHandler>();
    handler->defaultImage = engine::Sprite::ofAsset("default_picture");
    handler->OnlinePlayerListCs = &reports;
    card = &client.world().createObject("Card").addComponent<engine::Image>("placeholder");
    other = &client.world().createObject("Other").addComponent<engine::Image>("placeholder");
  }
  engine::DataFolder& files() { return *client.context().dataFolder; }
  std::size_t requestCount() { return client.http().requests().size(); }

  testing::MediaTestClient client;
  RecordingReports reports;
  GlobalImageHandler* handler = nullptr;
  engine::Image* card = nullptr;
  engine::Image* other = nullptr;
};

struct GlobalImageHandlerTest : ::testing::Test {
  engine::TestFolder folder;
  ImageRun run{folder.path()};
};

TEST_F(GlobalImageHandlerTest, DownloadsOnceThenShowsFromTheTableAndAfterARestartFromTheFile) {
  run.handler->imageHandler(kUrl, run.card);
  ASSERT_EQ(run.requestCount(), 1u);
  EXPECT_EQ(run.client.http().nextPending().url, kUrl);
  EXPECT_TRUE(run.client.http().nextPending().headers.empty()) << "no credentials to picture hosts";
  run.client.http().respond(pictureAnswer(6, 4));
  run.client.frames(2);

  ASSERT_TRUE(run.card->picture);
  EXPECT_EQ(run.card->picture->width, 6);
  const auto file = run.files().readBytes(kFile);
  EXPECT_EQ(engine::pictureFormat(file), engine::PictureFormat::Jpeg) << "re-encoded as JPEG";
  ASSERT_EQ(run.client.context().localSprites.count(kUrl), 1u);

  // The table answers now: a different file on disk is not read, nothing is downloaded.
  const auto replaced = engine::encodeJpeg(solid(3, 3, 10), 25);
  run.files().writeAll(kFile, replaced);
  run.handler->imageHandler(kUrl, run.other);
  EXPECT_EQ(run.other->picture, run.card->picture);
  EXPECT_EQ(run.requestCount(), 1u);

  // Next run: an empty table, the same folder. The file answers without a download.
  ImageRun restarted(folder.path());
  restarted.handler->imageHandler(kUrl, restarted.card);
  ASSERT_TRUE(restarted.card->picture);
  EXPECT_EQ(restarted.card->picture->width, 3);
  EXPECT_EQ(restarted.requestCount(), 0u);
  EXPECT_EQ(restarted.client.context().localSprites.count(kUrl), 1u);
}

TEST_F(GlobalImageHandlerTest, NotFoundShowsTheDefaultPictureAndIsNotAskedAgain) {
  run.handler->imageHandler(kUrl, run.card);
  run.client.http().respond(HttpResponse::withStatus(404, "<html>Not Found</html>"));
  run.client.frames(2);
  EXPECT_EQ(run.card->sprite, "default_picture");
  EXPECT_FALSE(run.card->picture);
  EXPECT_FALSE(run.files().exists(kFile));

  run.handler->imageHandler(kUrl, run.other);
  EXPECT_EQ(run.other->sprite, "default_picture");
  run.client.frames(10);
  EXPECT_EQ(run.requestCount(), 1u);
}

TEST_F(GlobalImageHandlerTest, RetriesEveryFifthOfASecondUntilAnAnswerCounts) {
  run.handler->imageHandler(kUrl, run.card);
  const HttpResponse failures[] = {
      HttpResponse::withStatus(500), HttpResponse::transportFailure("connection refused"),
      HttpResponse::withStatus(403), HttpResponse::transportFailure("timeout", 404)};
  std::size_t expected = 1;
  for (const auto& failure : failures) {
    ASSERT_EQ(run.requestCount(), expected);
    run.client.http().respond(failure);
    run.client.frames(3);  // the answer arrives; 0.15 s pass
    EXPECT_EQ(run.requestCount(), expected) << "not before 0.2 s";
    run.client.frames(3);
    EXPECT_EQ(run.requestCount(), ++expected);
    EXPECT_EQ(run.card->sprite, "placeholder") << "keeps what it showed";
    EXPECT_FALSE(run.card->picture);
  }
  run.client.http().respond(pictureAnswer(2, 2));
  run.client.frames(2);
  ASSERT_TRUE(run.card->picture);
  run.client.frames(20);
  EXPECT_EQ(run.requestCount(), expected) << "done after success";
}

TEST_F(GlobalImageHandlerTest, AnAnswerThatIsNoPictureEndsTheTaskWithoutCaching) {
  run.handler->imageHandler(kUrl, run.card);
  run.client.http().respond(HttpResponse::withStatus(200, "<html>maintenance</html>"));
  run.client.frames(20);
  EXPECT_EQ(run.card->sprite, "placeholder");
  EXPECT_EQ(run.requestCount(), 1u);
  EXPECT_EQ(run.client.context().localSprites.count(kUrl), 0u);
  EXPECT_FALSE(run.files().exists(kFile));
}

TEST_F(GlobalImageHandlerTest, ADamagedCacheFileIsDownloadedAgainAndReplaced) {
  run.files().createFolder("data/Images");
  run.files().writeAll(kFile, std::string_view("\xff\xd8\xff garbage"));
  run.handler->imageHandler(kUrl, run.card);
  ASSERT_EQ(run.requestCount(), 1u);
  run.client.http().respond(pictureAnswer(5, 5));
  run.client.frames(2);
  ASSERT_TRUE(run.card->picture);
  EXPECT_EQ(engine::decodePicture(run.files().readBytes(kFile)).width, 5);
}

TEST_F(GlobalImageHandlerTest, TwoEarlyRequestsBothDownloadAndTheFirstArrivalStays) {
  run.handler->imageHandler(kUrl, run.card);
  run.handler->imageHandler(kUrl, run.other);
  ASSERT_EQ(run.requestCount(), 2u);
  run.client.http().respondTo(1, pictureAnswer(2, 2));
  run.client.frames(2);
  run.client.http().respondTo(0, pictureAnswer(4, 4));
  run.client.frames(2);
  EXPECT_EQ(run.card->picture->width, 4);
  EXPECT_EQ(run.other->picture->width, 2);
  EXPECT_EQ(run.client.context().localSprites.at(kUrl).picture, run.other->picture);
}

TEST_F(GlobalImageHandlerTest, AnImageDestroyedBeforeItsPictureArrivesIsLeftAlone) {
  run.handler->imageHandlerOnlinePlayerList(kUrl, run.card);
  run.client.world().destroy(run.card->gameObject());
  run.client.frames(1);
  run.client.http().respond(pictureAnswer(2, 2));
  run.client.frames(2);
  EXPECT_EQ(run.reports.seen, "E");
  EXPECT_EQ(run.client.context().localSprites.count(kUrl), 1u) << "the picture is still cached";
}

TEST_F(GlobalImageHandlerTest, TellsTheOnlinePlayersPanelWhetherEachPictureWasSet) {
  const std::string missing = "https://img.example.com/gone.png";
  const std::string broken = "https://img.example.com/broken.png";

  run.handler->NoimageUrl();
  EXPECT_EQ(run.reports.seen, "S");

  run.handler->imageHandlerOnlinePlayerList(kUrl, run.card);  // fails once, then arrives
  run.client.http().respond(HttpResponse::withStatus(503));
  run.client.frames(6);
  run.client.http().respond(pictureAnswer(2, 2));
  run.client.frames(2);
  EXPECT_EQ(run.reports.seen, "SES");

  run.handler->imageHandlerOnlinePlayerList(kUrl, run.other);  // from the table
  EXPECT_EQ(run.reports.seen, "SESS");

  run.handler->imageHandlerOnlinePlayerList(missing, run.other);
  run.client.http().respond(HttpResponse::withStatus(404));
  run.client.frames(2);
  EXPECT_EQ(run.reports.seen, "SESSE");
  EXPECT_EQ(run.other->sprite, "default_picture");

  run.handler->imageHandlerOnlinePlayerList(missing, run.card);  // the default, from the table
  EXPECT_EQ(run.reports.seen, "SESSES");

  run.handler->imageHandlerOnlinePlayerList(broken, run.card);
  run.client.http().respond(HttpResponse::withStatus(200, "not a picture"));
  run.client.frames(2);
  EXPECT_EQ(run.reports.seen, "SESSESE");
}

}  // namespace
}  // namespace lottamo
