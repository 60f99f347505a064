/*
 * Drives the picture loader inside a main scene whose HTTP answers are scripted, then checks two
 * images, the sprite table, the cache folder and a recording panel. A test asks for a URL, answers
 * the request that was sent, and runs frames so that the waiting download can take the answer and
 * hand it to its images. Start-up requests go over the same transport, so picture requests are
 * picked out by host before they are counted or answered. The tests advance the client's time by
 * hand to measure the retry pauses.
 */
#include "client/media/GlobalImageHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureEncoder.h"
#include "engine/platform/TestFolder.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using engine::HttpResponse;

const std::string kUrl = "https://img.example.com/players/c_d-e.png";
// The cache file of kUrl, spelled out by hand: dropping the colon, slashes, dots, underscore and
// hyphen turns "c_d-e.png" into "cdepng". It must change together with kUrl or with the rule in
// PersistentData::urlToFileName.
const std::string kFile = "data/Images/httpsimgexamplecomplayerscdepng";

// Four bytes per pixel, all set to `grey`, the fourth one included. The size is widened before
// multiplying, so the product is not computed in int.
engine::Picture solid(int width, int height, std::uint8_t grey) {
  return {width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, grey)};
}

// The body is a PNG on purpose: a JPEG found in the cache later can then only come from
// re-encoding, not from storing the body as it arrived.
HttpResponse pictureAnswer(int width, int height) {
  const auto png = engine::encodePng(solid(width, height, 90));
  return HttpResponse::withStatus(200, std::string(png.begin(), png.end()));
}

struct RecordingReports : OnlinePlayerListReports {
  std::string seen;  // "S" per success, "E" per failure, in order
  void UpdateUISuccess() override { seen += 'S'; }
  void UpdateUIError() override { seen += 'E'; }
};

// One run of the main scene, on a data folder that outlives it, with two pictures to fill.
struct ImageRun {
  explicit ImageRun(const std::filesystem::path& dataDir) : client({.dataDir = dataDir}) {
    client.loadMainScene("16x8");
    handler = &client.component<GlobalImageHandler>("socket");
    // The online-players panel is not in the scene yet; a recorder hears what it would.
    handler->OnlinePlayerListCs = &reports;
    card = &client.world().createObject("Card").addComponent<engine::Image>("placeholder");
    other = &client.world().createObject("Other").addComponent<engine::Image>("placeholder");
  }
  engine::DataFolder& files() { return *client.context().dataFolder; }
  // The picture requests sent so far; start-up sends requests of its own beside them.
  std::vector<std::size_t> pictureRequests() {
    std::vector<std::size_t> found;
    const auto& sent = client.http().requests();
    // Collects positions in the client's whole request list, because respondTo takes such a
    // position. If start-up sent two requests first, the first picture request is number 2 here,
    // not 0.
    for (std::size_t i = 0; i < sent.size(); ++i)
      if (sent[i].url.starts_with("https://img.example.com/"))
        found.push_back(i);
    return found;
  }
  std::size_t requestCount() { return pictureRequests().size(); }
  // Answers the oldest picture request this run has not answered yet.
  void answer(engine::HttpResponse response) {
    // Counts only the answers given through this method. at() throws when the next request has not
    // been sent yet, so a missing retry fails the test at this point. A test that answers through
    // the client directly must not rely on this count afterwards.
    client.http().respondTo(pictureRequests().at(answered_++), std::move(response));
  }
  // Frames of 50 ms.
  void frames(int count) { client.advance(0.05 * count); }

  testsupport::ScriptedClient client;
  RecordingReports reports;
  GlobalImageHandler* handler = nullptr;
  engine::Image* card = nullptr;
  engine::Image* other = nullptr;

 private:
  std::size_t answered_ = 0;
};

struct GlobalImageHandlerTest : ::testing::Test {
  // Declared before `run`, so the folder exists when the client opens it and is destroyed after
  // the client. A test can start a second ImageRun on the same path to play a restart.
  engine::TestFolder folder;
  ImageRun run{folder.path() / "data"};
};

TEST_F(GlobalImageHandlerTest, DownloadsOnceThenShowsFromTheTableAndAfterARestartFromTheFile) {
  run.handler->imageHandler(kUrl, run.card);
  ASSERT_EQ(run.requestCount(), 1u);
  const auto& request = run.client.http().requests()[run.pictureRequests()[0]];
  EXPECT_EQ(request.url, kUrl);
  EXPECT_TRUE(request.headers.empty()) << "no credentials to picture hosts";
  run.answer(pictureAnswer(6, 4));
  run.frames(2);

  ASSERT_TRUE(run.card->picture);
  EXPECT_EQ(run.card->picture->width, 6);
  const auto file = run.files().readBytes(kFile);
  EXPECT_EQ(engine::pictureFormat(file), engine::PictureFormat::Jpeg) << "re-encoded as JPEG";
  ASSERT_EQ(run.client.context().localSprites.count(kUrl), 1u);

  // The table answers now: a different file on disk is not read, nothing is downloaded.
  const auto replaced = engine::encodeJpeg(solid(3, 3, 10), 25);
  // The replacement is 3 pixels wide where the download was 6, so the width tells the sources
  // apart: the table still gives 6 in this run, and the next run must show 3.
  run.files().writeAll(kFile, replaced);
  run.handler->imageHandler(kUrl, run.other);
  EXPECT_EQ(run.other->picture, run.card->picture);
  EXPECT_EQ(run.requestCount(), 1u);

  // Next run: an empty table, the same folder. The file answers without a download.
  ImageRun restarted(folder.path() / "data");
  restarted.handler->imageHandler(kUrl, restarted.card);
  ASSERT_TRUE(restarted.card->picture);
  EXPECT_EQ(restarted.card->picture->width, 3);
  EXPECT_EQ(restarted.requestCount(), 0u);
  EXPECT_EQ(restarted.client.context().localSprites.count(kUrl), 1u);
}

TEST_F(GlobalImageHandlerTest, NotFoundShowsTheDefaultPictureAndIsNotAskedAgain) {
  run.handler->imageHandler(kUrl, run.card);
  run.answer(HttpResponse::withStatus(404, "<html>Not Found</html>"));
  run.frames(2);
  // The default is shown by its asset name in `sprite`, while `picture` stays unset. Nothing is
  // written to the cache folder, so the miss is remembered in this run's table only.
  EXPECT_EQ(run.card->sprite, run.handler->defaultImage.asset);
  EXPECT_FALSE(run.card->picture);
  EXPECT_FALSE(run.files().exists(kFile));

  run.handler->imageHandler(kUrl, run.other);
  // Checked before any frame runs: an answer from the table is set within the call itself.
  EXPECT_EQ(run.other->sprite, run.handler->defaultImage.asset);
  run.frames(10);
  EXPECT_EQ(run.requestCount(), 1u);
}

TEST_F(GlobalImageHandlerTest, RetriesAfterPausesThatDoubleUntilAnAnswerCounts) {
  run.handler->imageHandler(kUrl, run.card);
  // Each of these must lead to a retry and none to the default picture. The last one carries
  // status 404 but is a transport failure, so it must not count as the server saying that the
  // picture does not exist.
  const HttpResponse failures[] = {
      HttpResponse::withStatus(500), HttpResponse::transportFailure("connection refused"),
      HttpResponse::withStatus(403), HttpResponse::transportFailure("timeout", 404)};
  std::size_t expected = 1;
  double pause = GlobalImageHandler::kFirstRetrySeconds;
  for (const auto& failure : failures) {
    SCOPED_TRACE(pause);
    ASSERT_EQ(run.requestCount(), expected);
    run.answer(failure);
    // Brackets the end of each pause by a tenth of a second. For the first pause of 0.5 s, there
    // is no new request at 0.4 s and exactly one more at 0.6 s; the following rounds use 1, 2 and
    // 4 s.
    run.client.advance(pause - 0.1);
    EXPECT_EQ(run.requestCount(), expected) << "not before the pause is over";
    run.client.advance(0.2);
    EXPECT_EQ(run.requestCount(), ++expected);
    EXPECT_EQ(run.card->sprite, "placeholder") << "keeps what it showed";
    EXPECT_FALSE(run.card->picture);
    pause *= 2;
  }
  // Four failures have raised the count to five requests, and this answers the fifth. The long
  // wait afterwards is twice the longest pause, so a leftover retry would show up.
  run.answer(pictureAnswer(2, 2));
  run.frames(2);
  ASSERT_TRUE(run.card->picture);
  run.client.advance(120);
  EXPECT_EQ(run.requestCount(), expected) << "done after success";
}

TEST_F(GlobalImageHandlerTest, AFailingPictureAskedForEveryFrameIsFetchedOncePerPause) {
  // Many cards want the same picture again and again while its server answers 500.
  int asked = 0;
  // 2400 frames with two images each make the 4800 asks. They must join the download that is
  // already in flight or pausing, and must not restart its pause.
  for (int frame = 0; frame < 20 * 120; ++frame) {  // two minutes at 20 frames a second
    for (auto* image : {run.card, run.other}) {
      run.handler->imageHandler(kUrl, image);
      ++asked;
    }
    // Empties everything pending, start-up requests included, so that in each frame the loader
    // finds its latest try already failed.
    while (run.client.http().pendingCount() > 0)
      run.client.respond(HttpResponse::withStatus(500));
    run.client.frame(0.05);
  }
  // 0.5 + 1 + 2 + ... + 32 s and then every minute: nine tries in two minutes, of 4800 asks.
  EXPECT_LE(run.requestCount(), 10u);
  EXPECT_GE(run.requestCount(), 7u);
  EXPECT_EQ(asked, 4800);
  // Both cards still get the picture once the server has it.
  run.client.advance(GlobalImageHandler::kMostRetrySeconds);
  // The wait of a full longest pause lets whatever pause was running end, so the newest picture
  // request is the open one. It is addressed by position because the loop above answered requests
  // without going through run.answer.
  run.client.http().respondTo(run.pictureRequests().back(), pictureAnswer(3, 3));
  run.frames(2);
  EXPECT_EQ(run.card->picture, run.other->picture);
  ASSERT_TRUE(run.card->picture);
}

TEST_F(GlobalImageHandlerTest, PicturesAreCappedInBytesAndInPixels) {
  run.handler->imageHandler(kUrl, run.card);
  const auto& request = run.client.http().requests()[run.pictureRequests()[0]];
  // The byte cap travels with the request, so the transport knows the limit before the body
  // arrives.
  EXPECT_EQ(request.maxBodyBytes, GlobalImageHandler::kMaxPictureBytes);
  // Small as a file, too large once decoded: refused, and not asked for again soon.
  run.answer(pictureAnswer(2049, 16));
  run.frames(2);
  EXPECT_FALSE(run.card->picture);
  // With the 0.1 s of frames above, this reaches 59.1 s after the answer, just short of the 60 s
  // pause; the next step reaches 61.1 s.
  run.client.advance(GlobalImageHandler::kMostRetrySeconds - 1);
  EXPECT_EQ(run.requestCount(), 1u);
  run.client.advance(2);
  EXPECT_EQ(run.requestCount(), 2u);
}

TEST_F(GlobalImageHandlerTest, AnAnswerThatIsNoPictureIsNotCachedAndWaitsTheLongestPause) {
  run.handler->imageHandler(kUrl, run.card);
  run.answer(HttpResponse::withStatus(200, "<html>maintenance</html>"));
  // Twenty frames are one second, twice the first retry pause, so a retry on the ordinary schedule
  // would already have been sent.
  run.frames(20);
  EXPECT_EQ(run.card->sprite, "placeholder");
  EXPECT_EQ(run.requestCount(), 1u);
  run.handler->imageHandler(kUrl, run.other);
  run.frames(20);
  EXPECT_EQ(run.requestCount(), 1u) << "remembered, though asked for again";
  EXPECT_EQ(run.client.context().localSprites.count(kUrl), 0u);
  EXPECT_FALSE(run.files().exists(kFile));
}

TEST_F(GlobalImageHandlerTest, ADamagedCacheFileIsDownloadedAgainAndReplaced) {
  run.files().createFolder("data/Images");
  // The content starts with the JPEG marker bytes, so looking at the start is not enough to reject
  // it; it has to fail in decoding and fall through to a download.
  run.files().writeAll(kFile, std::string_view("\xff\xd8\xff garbage"));
  run.handler->imageHandler(kUrl, run.card);
  ASSERT_EQ(run.requestCount(), 1u);
  run.answer(pictureAnswer(5, 5));
  run.frames(2);
  ASSERT_TRUE(run.card->picture);
  EXPECT_EQ(engine::decodePicture(run.files().readBytes(kFile)).width, 5);
}

TEST_F(GlobalImageHandlerTest, ImagesWaitingForOneUrlShareItsOneDownload) {
  run.handler->imageHandler(kUrl, run.card);
  run.handler->imageHandler(kUrl, run.other);
  // The same card now waits twice, once with reports and once without. Only the entry that reports
  // is heard, hence a single "S" for three waiting entries.
  run.handler->imageHandlerOnlinePlayerList(kUrl, run.card);
  ASSERT_EQ(run.requestCount(), 1u);
  run.answer(pictureAnswer(4, 4));
  run.frames(2);
  ASSERT_TRUE(run.card->picture);
  EXPECT_EQ(run.card->picture, run.other->picture);
  EXPECT_EQ(run.client.context().localSprites.at(kUrl).picture, run.card->picture);
  EXPECT_EQ(run.reports.seen, "S");
}

TEST_F(GlobalImageHandlerTest, AnImageDestroyedBeforeItsPictureArrivesIsLeftAlone) {
  run.handler->imageHandlerOnlinePlayerList(kUrl, run.card);
  // Destroyed after the request went out and before its answer, so the loader holds an entry whose
  // image is gone. `run.card` must not be read from here on.
  run.client.world().destroy(run.card->gameObject());
  run.frames(1);
  run.answer(pictureAnswer(2, 2));
  run.frames(2);
  // The download itself succeeded, but the panel asks whether its card was set, and that card no
  // longer exists.
  EXPECT_EQ(run.reports.seen, "E");
  EXPECT_EQ(run.client.context().localSprites.count(kUrl), 1u) << "the picture is still cached";
}

TEST_F(GlobalImageHandlerTest, TellsTheOnlinePlayersPanelWhetherEachPictureWasSet) {
  const std::string missing = "https://img.example.com/gone.png";
  const std::string broken = "https://img.example.com/broken.png";

  // A card without a picture URL counts as done at once, so the panel is not left waiting for it.
  run.handler->NoimageUrl();
  EXPECT_EQ(run.reports.seen, "S");

  run.handler->imageHandlerOnlinePlayerList(kUrl, run.card);  // fails once, then arrives
  run.answer(HttpResponse::withStatus(503));
  run.client.advance(GlobalImageHandler::kFirstRetrySeconds + 0.1);
  run.answer(pictureAnswer(2, 2));
  run.frames(2);
  // A failed try is reported when it happens, not only the final result: "E" for the 503, then "S"
  // once the retry delivers.
  EXPECT_EQ(run.reports.seen, "SES");

  run.handler->imageHandlerOnlinePlayerList(kUrl, run.other);  // from the table
  EXPECT_EQ(run.reports.seen, "SESS");

  run.handler->imageHandlerOnlinePlayerList(missing, run.other);
  run.answer(HttpResponse::withStatus(404));
  run.frames(2);
  // The 404 reports an error even though the default picture is shown. The next request for the
  // same URL finds that default in the table and reports a success.
  EXPECT_EQ(run.reports.seen, "SESSE");
  EXPECT_EQ(run.other->sprite, run.handler->defaultImage.asset);

  run.handler->imageHandlerOnlinePlayerList(missing, run.card);  // the default, from the table
  EXPECT_EQ(run.reports.seen, "SESSES");

  run.handler->imageHandlerOnlinePlayerList(broken, run.card);
  run.answer(HttpResponse::withStatus(200, "not a picture"));
  run.frames(2);
  EXPECT_EQ(run.reports.seen, "SESSESE");
}

}  // namespace
}  // namespace lottamo
