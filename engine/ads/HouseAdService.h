#pragma once
// The operator's own adverts, served by its server under one base URL (the `ads_base_url` build
// setting):
//   GET  fill?placement=ID          -> {"result":"success","kind":"banner","creative":URL}
//   POST views {"placement","player"} (signed in) -> {"result":"success","view":ID,
//                                       "creative":URL,"seconds":6,"coins":100}
//   POST views/ID/complete, views/ID/skip (signed in) -> {"result":"success","paid":N,"coins":N}
// Pictures are fetched and decoded under size caps; a rewarded clip is fetched once per URL into
// the data folder's "AdCache", where the video player reads it. Creatives come only over the
// base URL's scheme (HTTPS unless the base is plain), and ids the server hands back are checked
// before they go into a URL. It keeps no state across runs beyond that cache.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/media/PictureDecoder.h"
#include "engine/net/http/HttpTransport.h"
#include "engine/platform/DataFolder.h"

namespace engine {

struct HouseAdOptions {
  std::string baseUrl;  // ends in "/"
  std::string cacheFolder = "AdCache";
  std::size_t maxReplyBytes = std::size_t{64} << 10;
  std::size_t maxPictureBytes = std::size_t{4} << 20;
  std::size_t maxClipBytes = std::size_t{32} << 20;
  std::chrono::milliseconds replyDeadline{15000};
  std::chrono::milliseconds downloadDeadline{60000};
  PictureLimits pictureLimits{2048, std::size_t{16} << 20, std::size_t{4} << 20};
  // Told why a load or a view failed, one line each.
  std::function<void(std::string_view line)> report;
};

class HouseAdService : public AdService {
 public:
  HouseAdService(std::shared_ptr<HttpTransport> http, std::shared_ptr<DataFolder> folder,
                 HouseAdOptions options);
  ~HouseAdService() override;

  void initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  void load(const std::string& placement, AdFormat format) override;
  bool isReady(const std::string& placement) const override;
  std::shared_ptr<const Picture> picture(const std::string& placement) const override;
  void spend(const std::string& placement) override;
  void setReadyListener(ReadyListener listener) override { listener_ = std::move(listener); }
  void openView(const std::string& placement, const std::string& playerId,
                const HttpHeaders& session, Opened opened) override;
  void endView(const AdView& view, AdViewEnd end, const HttpHeaders& session, Ended ended) override;

  // Whether a string the server sent may stand in a URL path as an id.
  static bool plainId(std::string_view id);

 private:
  enum class State { Idle, Loading, Ready };
  struct Placement {
    AdFormat format = AdFormat::Banner;
    State state = State::Idle;
    std::shared_ptr<const Picture> picture;
    bool viewOpen = false;
  };

  void send(HttpRequest request, std::function<void(HttpResponse)> onDone);
  void fetchPicture(const std::string& placement, const std::string& url);
  void fetchClip(AdView view, const std::string& url, Opened opened);
  void failLoad(const std::string& placement, const std::string& why);
  bool allowedCreative(std::string_view url) const;
  std::string clipName(std::string_view url) const;
  void report(const std::string& line) const;

  std::shared_ptr<HttpTransport> http_;
  std::shared_ptr<DataFolder> folder_;
  HouseAdOptions options_;
  bool initialized_ = false;
  std::string gameId_;
  std::map<std::string, Placement> placements_;
  ReadyListener listener_;
  std::vector<HttpHandle> requests_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
