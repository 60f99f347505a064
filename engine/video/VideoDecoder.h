#pragma once
// The GStreamer side of VideoPlayer: one pipeline decodes the clip's pictures to RGBA into an
// app sink that holds a few frames ahead of the player, and a second one decodes the first sound
// track to a WAV file, which the audio device loads whole. Every call is from the main thread and
// returns at once; GStreamer's threads only fill the sinks. Internal to engine/video.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Image.h"

namespace engine {

class VideoDecoder {
 public:
  // Starts both pipelines. Failures show up in error().
  explicit VideoDecoder(const std::filesystem::path& clip);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  struct Frame {
    double seconds = 0;  // presentation time
    std::shared_ptr<const Picture> picture;
  };
  // Whether the first picture is decoded and waiting.
  bool ready();
  // The latest picture due at `seconds`, skipping earlier ones; none when none is due yet.
  std::optional<Frame> frameAt(double seconds);
  // Every picture taken and the stream over.
  bool ended();
  // The first error of the picture pipeline; empty while there is none.
  std::string error();
  double duration();
  // The sound track as a WAV file once it is decoded whole; none before, or for a clip without
  // sound. The file is the decoder's and goes with it.
  std::optional<std::filesystem::path> sound();

 private:
  struct Pipelines;
  std::unique_ptr<Pipelines> p_;
};

}  // namespace engine
