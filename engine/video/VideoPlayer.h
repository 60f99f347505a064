#pragma once
// Plays a video clip from a local file into a picture widget, with its sound on an audio source.
// Decoding is GStreamer's (any container and codec its installed plugins read; the clips the
// client ships are WebM with VP8 and Vorbis) on GStreamer's own threads; frames are taken on the
// main thread in Update and shown when the clip's clock, which runs on the world's unscaled
// time, reaches them, so a slow frame skips pictures rather than slowing the clip. Headless,
// the same frames are decoded and set on the image; nothing draws them. It is not a streaming
// player: no URLs, seeking or rate changes.
//
//   auto& player = object.addComponent<VideoPlayer>();
//   player.targetImage = &screenImage;        // required before Prepare
//   player.audioOutput = &audioSource;        // optional: the clip's first sound track
//   player.clip = "/path/reward.webm";
//   player.loopPointReached = [] { ... };     // the clip played to its end
//   player.Prepare();                         // then wait until isPrepared(), then Play()
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"

namespace engine {

class VideoDecoder;

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  Required<Image> targetImage{this, "targetImage"};
  Optional<AudioSource> audioOutput{this, "audioOutput"};
  std::filesystem::path clip;

  // Called on the main thread, from Update.
  std::function<void()> loopPointReached;
  std::function<void(const std::string& error)> errorReceived;

  // Opens the clip and starts decoding; isPrepared() turns true once its first picture is there.
  // An unreadable clip reports through errorReceived and never becomes prepared.
  void Prepare();
  bool isPrepared() const { return prepared_; }
  // Starts the clip's clock and its sound. Before it is prepared, it starts once it is.
  void Play();
  // Stops decoding and sound and forgets the clip; the last picture stays on the image.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds of the clip played, and its whole length once known (0 before).
  double time() const { return time_; }
  double length() const;
  // Pictures shown so far in this run of the clip.
  int framesShown() const { return framesShown_; }
  const std::string& error() const { return error_; }

  void Update() override;
  void OnDisable() override;

 private:
  void fail(const std::string& error);
  void finish();

  std::unique_ptr<VideoDecoder> decoder_;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool soundStarted_ = false;
  double time_ = 0;
  double lastTick_ = 0;
  int framesShown_ = 0;
  std::string error_;
};

}  // namespace engine
