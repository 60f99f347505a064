#pragma once
// The tutorial as a video clip of the app's assets, played into the tutorial panel's picture
// with its sound. The panel says when the clip is loading or cannot be played; the clip's
// progress goes to the debug log once a second, not every frame.
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace lottamo {

class VideoTutorial : public engine::Component {
 public:
  static constexpr const char* kLoading = "Loading the tutorial...";
  static constexpr const char* kCannotPlay = "The tutorial video cannot be played.";

  engine::Required<engine::GameObject> tutorialPanel{this, "tutorialPanel"};
  engine::Required<engine::VideoPlayer> videoPlayer{this, "videoPlayer"};
  engine::Required<engine::AudioSource> audioSource{this, "audioSource"};
  engine::Required<engine::Text> statusText{this, "statusText"};
  // The clip: a file of the app's assets.
  std::filesystem::path videoToPlay;

  VideoTutorial();

  void startVideo();
  void stopVideo();
  bool playing() const { return videoPlayer->isPlaying(); }

 private:
  engine::Task<> play();
  std::uint64_t task_ = 0;
};

}  // namespace lottamo
