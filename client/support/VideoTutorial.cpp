/*
 * Plays the tutorial clip as a coroutine. startVideo shows the panel and starts play, which waits
 * for the player, then follows it frame by frame; task_ holds the handle that stopVideo needs to
 * end it. videoToPlay has to be set before startVideo.
 */
#include "client/support/VideoTutorial.h"

#include <cmath>

#include "client/session/ClientContext.h"

namespace lottamo {

VideoTutorial::VideoTutorial() {
  registerMethod("startVideo", [this] { startVideo(); });
  registerMethod("stopVideo", [this] { stopVideo(); });
}

void VideoTutorial::startVideo() {
  // Ends an earlier run first, so two coroutines never drive the one player.
  stopVideo();
  tutorialPanel->SetActive(true);
  task_ = StartCoroutine(play());
}

void VideoTutorial::stopVideo() {
  if (task_)
    StopCoroutine(task_);
  task_ = 0;
  videoPlayer->Stop();
  audioSource->Stop();
  tutorialPanel->SetActive(false);
}

engine::Task<> VideoTutorial::play() {
  auto& ctx = context(*this);
  statusText->text = kLoading;
  auto& player = *videoPlayer;
  player.clip = videoToPlay;
  player.Prepare();
  // Waiting for an error too lets a clip that fails to prepare end the wait.
  co_await engine::WaitUntil{[&player] { return player.isPrepared() || !player.error().empty(); }};
  if (!player.isPrepared()) {
    ctx.log->warning("the tutorial video cannot be played: " + player.error());
    statusText->text = kCannotPlay;
    co_return;
  }
  statusText->text = "";
  player.Play();
  reportMilestone(ctx, "tutorial_video", {{"clip", videoToPlay.filename().string()}});
  // Starting at -1 gets second 0 logged; times 2.1 and 2.9 both floor to 2 and give one line.
  long shown = -1;
  while (player.isPlaying()) {
    const long seconds = std::lround(std::floor(player.time()));
    if (seconds != shown) {
      ctx.log->debug("tutorial video: " + std::to_string(seconds) + " s");
      shown = seconds;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace lottamo
