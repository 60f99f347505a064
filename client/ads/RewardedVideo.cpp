/*
 * Runs one video view from opening to a single report of how it ended. play() stores the `ended`
 * callback, and that callback doubles as the playing state until end() takes it. The clip's end, a
 * player error, the close button and a hidden page all lead to end().
 */
#include "client/ads/RewardedVideo.h"

#include <cmath>

#include "client/session/ClientContext.h"

namespace lottamo {

RewardedVideo::RewardedVideo() {
  registerMethod("close", [this] { close(); });
}

void RewardedVideo::play(const engine::AdView& view, Ended ended) {
  ended_ = std::move(ended);
  seconds_ = view.seconds;
  closeButton->SetActive(false);
  countdown->text = "";
  gameObject().SetActive(true);
  // The player's callbacks capture `this`, so they check this weak token first and do nothing once
  // the component is gone.
  auto alive = std::weak_ptr<void>(lifetime());
  player->clip = view.clip;
  player->loopPointReached = [this, alive] {
    if (!alive.expired())
      end(engine::AdViewEnd::Finished);
  };
  player->errorReceived = [this, alive](const std::string& error) {
    if (alive.expired())
      return;
    context(*this).log->warning("rewarded video not played: " + error);
    end(engine::AdViewEnd::Skipped);
  };
  player->Prepare();
  player->Play();
}

void RewardedVideo::close() {
  if (playing() && closeButton->activeSelf())
    end(engine::AdViewEnd::Skipped);
}

void RewardedVideo::Update() {
  if (!playing())
    return;
  const double played = player->time();
  if (played >= kSkipAfter)
    closeButton->SetActive(true);
  // Until the player knows the clip's length, the view's own seconds serve. Rounding up shows 6
  // for 5.5 seconds left, and 0 only at the end.
  const double length = player->length() > 0 ? player->length() : seconds_;
  if (length > 0) {
    const int left = static_cast<int>(std::ceil(std::max(0.0, length - played)));
    countdown->text = "Reward in " + std::to_string(left) + " s";
  }
}

void RewardedVideo::OnDisable() {
  if (playing() && !world().unloading())
    end(engine::AdViewEnd::Skipped);
}

void RewardedVideo::end(engine::AdViewEnd how) {
  // Emptied before the object is hidden: SetActive(false) runs OnDisable(), which would still find
  // playing() true and report a second end as skipped.
  auto ended = std::move(ended_);
  ended_ = nullptr;
  player->Stop();
  gameObject().SetActive(false);
  if (ended)
    ended(how);
}

}  // namespace lottamo
