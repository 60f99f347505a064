/*
 * Runs a clip as a small state machine driven by Update. Prepare makes a decoder; Update waits for
 * its first picture, then moves the clock, shows the picture that is due and starts the sound. The
 * end, an error and disabling all go through Stop, which drops the decoder, so Update does nothing
 * until the next Prepare.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioError.h"
#include "engine/core/World.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
  Stop();
  error_.clear();
  time_ = 0;
  framesShown_ = 0;
  decoder_ = std::make_unique<VideoDecoder>(clip);
}

void VideoPlayer::Play() {
  if (!decoder_)
    return;
  if (!prepared_) {
    playWhenPrepared_ = true;
    return;
  }
  playing_ = true;
  // The clock counts from here, so the time spent preparing is not added to the clip.
  lastTick_ = world().unscaledTime();
}

void VideoPlayer::Stop() {
  if (audioOutput && soundStarted_)
    audioOutput->Stop();
  decoder_.reset();
  prepared_ = playing_ = playWhenPrepared_ = soundStarted_ = false;
}

double VideoPlayer::length() const {
  return decoder_ ? decoder_->duration() : 0;
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::fail(const std::string& error) {
  error_ = error;
  Stop();
  if (errorReceived)
    errorReceived(error);
}

void VideoPlayer::finish() {
  // Stopping comes before the callback, so a callback that prepares the next clip keeps its new
  // decoder.
  Stop();
  if (loopPointReached)
    loopPointReached();
}

void VideoPlayer::Update() {
  if (!decoder_)
    return;
  if (auto error = decoder_->error(); !error.empty())
    return fail(error);
  if (!prepared_ && decoder_->ready()) {
    prepared_ = true;
    if (playWhenPrepared_)
      Play();
  }
  if (!playing_)
    return;
  const double now = world().unscaledTime();
  time_ += now - lastTick_;
  lastTick_ = now;
  if (auto frame = decoder_->frameAt(time_); frame && frame->picture) {
    targetImage->picture = frame->picture;
    ++framesShown_;
  }
  if (audioOutput && !soundStarted_) {
    if (auto wav = decoder_->sound()) {
      // Set before loading, so that a load that fails is not tried again each frame.
      soundStarted_ = true;
      try {
        audioOutput->clip = audioDeviceOf(world()).loadClip(*wav);
        audioOutput->Play();
      } catch (const AudioError&) {
        // The pictures play on silently.
      }
    }
  }
  if (decoder_->ended())
    finish();
}

}  // namespace engine
