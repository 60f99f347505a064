#pragma once
// A hand-driven AdService for unit tests: it records what the client asked (loads, spent
// interstitials, views opened with their player ids and session headers, how views ended) and
// serves only what the test says: a picture for a placement, whether videos are there, the
// answer to each view. Answers reach the client through the MainThreadQueue in a later frame, as
// the real service's do. By default nothing is ever ready, so a client that shows no advert is
// what tests get unless they ask for one.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

class ScriptedAdService : public AdService {
 public:
  explicit ScriptedAdService(MainThreadQueue& queue);

  void initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized; }
  void load(const std::string& placement, AdFormat format) override;
  bool isReady(const std::string& placement) const override;
  std::shared_ptr<const Picture> picture(const std::string& placement) const override;
  void spend(const std::string& placement) override;
  void setReadyListener(ReadyListener listener) override { listener_ = std::move(listener); }
  void openView(const std::string& placement, const std::string& playerId,
                const HttpHeaders& session, Opened opened) override;
  void endView(const AdView& view, AdViewEnd end, const HttpHeaders& session, Ended ended) override;

  // The service's side, as the test plays it.
  // The placement's picture arrives: it is ready, and the listener hears so in a later frame.
  void fill(const std::string& placement, Picture picture);
  // Whether rewarded placements have videos (while no view of theirs is open).
  bool videos = false;
  // Answers the oldest view waiting to open / to be told how it ended.
  void answerOpen(std::optional<AdView> view);
  void answerEnd(AdReward reward);
  std::size_t opening() const { return opens_.size(); }
  std::size_t ending() const { return ends_.size(); }

  // What the client asked, in order.
  bool initialized = false;
  std::string gameId;
  bool testMode = true;
  std::vector<std::string> loads;
  std::vector<std::string> spent;
  struct Opening {
    std::string placement;
    std::string playerId;
    HttpHeaders session;
  };
  std::vector<Opening> opened;
  struct Ending {
    AdView view;
    AdViewEnd end;
    HttpHeaders session;
  };
  std::vector<Ending> ended;

 private:
  void later(std::function<void()> job);

  MainThreadQueue& queue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  ReadyListener listener_;
  std::map<std::string, std::shared_ptr<const Picture>> pictures_;
  std::set<std::string> viewOpen_;
  std::deque<std::pair<std::string, Opened>> opens_;
  std::deque<Ended> ends_;
};

}  // namespace engine
