#pragma once
// The adverts a phone's ad SDK would serve, behind one small interface; drawing them is left to
// the client, which shows the creatives in its own scene objects. Placements are named by id: a
// banner or an interstitial placement loads its picture in the background and is ready once the
// picture is here; a rewarded placement opens a view for one player, whose clip the client plays
// from a file on this computer and whose end it reports as finished or skipped. What a finished
// view pays is the service's decision, credited by the operator's server and told back here.
//
// HouseAdService serves the operator's own adverts from its server; ScriptedAdService is the
// fake of unit tests. Every call is made on the main thread; every answer comes there in a later
// frame, never inside the call, and none comes once the service is destroyed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http/HttpRequest.h"
#include "engine/ui/Image.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// A rewarded view the service opened for a player.
struct AdView {
  std::string id;
  std::string placement;
  std::filesystem::path clip;  // a local file
  double seconds = 0;          // the clip's length as the service gives it
};

enum class AdViewEnd { Finished, Skipped };

// What the service did at the end of a rewarded view.
struct AdReward {
  bool paid = false;
  int coins = 0;                        // credited to the player's account; 0 unless paid
  std::optional<std::int64_t> balance;  // the account's coins afterwards, when the service says
  std::string reason;                   // why nothing was paid
};

class AdService {
 public:
  using ReadyListener = std::function<void(const std::string& placement)>;
  using Opened = std::function<void(std::optional<AdView> view)>;
  using Ended = std::function<void(AdReward reward)>;

  virtual ~AdService() = default;

  // Starts the service for the operator's game id; placements load only after this.
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;

  // Loads a placement unless it is loading or ready: a banner's or interstitial's picture; a
  // rewarded placement needs no loading and is ready while no view of it is open. A failed load
  // leaves the placement not ready, to be loaded again.
  virtual void load(const std::string& placement, AdFormat format) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  // The picture of a ready banner or interstitial placement; null otherwise.
  virtual std::shared_ptr<const Picture> picture(const std::string& placement) const = 0;
  // An interstitial once shown is spent: not ready until it is loaded again.
  virtual void spend(const std::string& placement) = 0;
  // Told each time a placement turns ready.
  virtual void setReadyListener(ReadyListener listener) = 0;

  // Opens a rewarded view for `playerId` (an opaque id, never a credential); `session` are the
  // headers that sign the player in at the operator's server. `opened` gets the view with its
  // clip on disk, or none when there is no video to show now.
  virtual void openView(const std::string& placement, const std::string& playerId,
                        const HttpHeaders& session, Opened opened) = 0;
  // Reports how a view ended; `ended` gets what the service paid for it.
  virtual void endView(const AdView& view, AdViewEnd end, const HttpHeaders& session,
                       Ended ended) = 0;
};

}  // namespace engine
