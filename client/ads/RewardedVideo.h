#pragma once
// A rewarded video over the whole screen: the view's clip played by the engine's video player,
// a countdown to the reward and a close button. The rules of skipping: the close button comes
// only once the clip has played kSkipAfter seconds, and closing before the clip's end skips the
// video, which pays nothing; a clip played to its end finishes it. A clip that cannot be played
// ends as skipped too. The page closes itself at the end; hidden by anything else midway, it
// counts as skipped.
#include <functional>

#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace lottamo {

class RewardedVideo : public engine::Component {
 public:
  static constexpr double kSkipAfter = 3;

  engine::Required<engine::VideoPlayer> player{this, "player"};
  engine::Required<engine::GameObject> closeButton{this, "closeButton"};
  engine::Required<engine::Text> countdown{this, "countdown"};

  using Ended = std::function<void(engine::AdViewEnd end)>;

  RewardedVideo();
  // Opens the page and plays the view's clip; `ended` is told once how it ended.
  void play(const engine::AdView& view, Ended ended);
  // The close button: skips the video before its end.
  void close();
  bool playing() const { return static_cast<bool>(ended_); }

  void Update() override;
  void OnDisable() override;

 private:
  void end(engine::AdViewEnd how);

  Ended ended_;
  double seconds_ = 0;
};

}  // namespace lottamo
