/*
 * Plays an ad service by hand: client calls are logged and their callbacks queued, and the test
 * then answers them one at a time, oldest first. Answers and ready notices go through later(), so
 * they run from the main thread queue. viewOpen_ ties the steps together: openView adds the
 * placement, and endView or a refused answerOpen removes it.
 */
#include "engine/ads/ScriptedAdService.h"

#include <stdexcept>

namespace engine {

ScriptedAdService::ScriptedAdService(MainThreadQueue& queue) : queue_(queue) {}

void ScriptedAdService::later(std::function<void()> job) {
  // The job carries only a weak reference to alive_, which dies with the service, so a job still
  // queued by then is dropped instead of touching a destroyed object.
  queue_.post([alive = std::weak_ptr<int>(alive_), job = std::move(job)] {
    if (!alive.expired())
      job();
  });
}

void ScriptedAdService::initialize(const std::string& id, bool test) {
  initialized = true;
  gameId = id;
  testMode = test;
}

void ScriptedAdService::load(const std::string& placement, AdFormat) {
  loads.push_back(placement);
}

bool ScriptedAdService::isReady(const std::string& placement) const {
  if (!initialized)
    return false;
  if (pictures_.count(placement))
    return true;
  return videos && !viewOpen_.count(placement);
}

std::shared_ptr<const Picture> ScriptedAdService::picture(const std::string& placement) const {
  auto it = pictures_.find(placement);
  return it == pictures_.end() ? nullptr : it->second;
}

void ScriptedAdService::spend(const std::string& placement) {
  spent.push_back(placement);
  pictures_.erase(placement);
}

void ScriptedAdService::fill(const std::string& placement, Picture picture) {
  pictures_[placement] = std::make_shared<const Picture>(std::move(picture));
  // listener_ is read when the job runs, so a listener set after fill() but before then still
  // hears.
  later([this, placement] {
    if (listener_)
      listener_(placement);
  });
}

void ScriptedAdService::openView(const std::string& placement, const std::string& playerId,
                                 const HttpHeaders& session, Opened done) {
  opened.push_back({placement, playerId, session});
  viewOpen_.insert(placement);
  opens_.emplace_back(placement, std::move(done));
}

void ScriptedAdService::endView(const AdView& view, AdViewEnd end, const HttpHeaders& session,
                                Ended done) {
  ended.push_back({view, end, session});
  viewOpen_.erase(view.placement);
  ends_.push_back(std::move(done));
}

void ScriptedAdService::answerOpen(std::optional<AdView> view) {
  if (opens_.empty())
    throw std::logic_error("ScriptedAdService: no view is opening");
  auto [placement, done] = std::move(opens_.front());
  opens_.pop_front();
  // A refusal frees the placement at once, before the client hears of it; a granted view keeps it
  // busy until endView().
  if (!view)
    viewOpen_.erase(placement);
  later([done = std::move(done), view = std::move(view)]() mutable { done(std::move(view)); });
}

void ScriptedAdService::answerEnd(AdReward reward) {
  if (ends_.empty())
    throw std::logic_error("ScriptedAdService: no view is ending");
  auto done = std::move(ends_.front());
  ends_.pop_front();
  later(
      [done = std::move(done), reward = std::move(reward)]() mutable { done(std::move(reward)); });
}

}  // namespace engine
