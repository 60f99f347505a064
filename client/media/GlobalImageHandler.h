#pragma once
// The one loader of pictures from URLs (player, prize and sponsor pictures, posters), on the
// "socket" object. It looks in the run's sprite table, then in the picture folder, and only then
// downloads: a download that succeeds is shown, cached as a file and added to the table; a URL
// the server does not have shows the default picture from then on. One download per URL is in
// flight at a time, and every image waiting for that URL gets its picture. A failed download is
// remembered: the URL is tried again after a pause that doubles with each failure (up to a
// minute), and a picture that does not decode waits the longest pause, shown never. Downloads
// and decoded pictures are capped (kMaxPictureBytes, kPictureLimits). It does not size or crop
// pictures.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/media/OnlinePlayerListReports.h"
#include "client/media/PersistentData.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/Sprite.h"
#include "engine/net/http/HttpResponse.h"
#include "engine/ui/Image.h"

namespace lottamo {

class GlobalImageHandler : public engine::Component {
 public:
  // The pause before a failed URL is tried again: doubled with each failure, up to the most.
  static constexpr double kFirstRetrySeconds = 0.5;
  static constexpr double kMostRetrySeconds = 60;
  // Every picture the service sends is far smaller than these.
  static constexpr std::size_t kMaxPictureBytes = std::size_t{4} << 20;
  static constexpr engine::PictureLimits kPictureLimits{
      .maxSide = 2048, .maxPixelBytes = std::size_t{16} << 20, .maxFileBytes = kMaxPictureBytes};

  // An image that may be destroyed while its picture is on the way.
  struct ImageRef {
    engine::Image* image = nullptr;
    std::weak_ptr<void> alive;
    explicit ImageRef(engine::Image* i)
        : image(i), alive(i ? i->lifetime() : std::weak_ptr<void>{}) {}
    engine::Image* get() const { return image && !alive.expired() ? image : nullptr; }
  };

  engine::Required<PersistentData> PersistentDataCS{this, "PersistentDataCS"};
  engine::Sprite defaultImage;  // shown for a URL the server does not have
  // The online-players panel, which paces its cards by these reports; a scene may lack it.
  engine::Optional<OnlinePlayerListReports> OnlinePlayerListCs{this, "OnlinePlayerListCs"};

  void imageHandler(const std::string& url, engine::Image* image);
  void imageHandlerOnlinePlayerList(const std::string& url, engine::Image* image);
  void NoimageUrl();

  // The download of one URL, for every image that waits for it, retried with its pauses.
  engine::Task<> setDataForPrizeImageDuplicate(std::string url);

 private:
  enum class Outcome { Shown, NotFound, MakeFailed, Retry };
  struct Waiter {
    ImageRef image;
    bool reports = false;  // the online-players panel hears how it went
  };

  // Adds the image to the URL's download, starting one when none is in flight.
  void await(const std::string& url, engine::Image* image, bool reports);
  // The picture of `url` from the table, else from its file (added to the table); none when
  // neither has it.
  std::optional<engine::Sprite> cachedSprite(const std::string& url);
  // One download attempt's result for `url`; a good picture is saved and added to the table.
  Outcome takeDownload(const std::string& url, const engine::HttpResponse& response);
  void deliver(const std::string& url, Outcome outcome);
  void reportSuccess();
  void reportFailure();

  // URL -> the images waiting for its download, while one is in flight or pausing.
  std::map<std::string, std::vector<Waiter>> waiting_;
  // URL -> how many downloads of it have failed in a row, and when it may be tried again (the
  // world's unscaled time).
  std::map<std::string, int> failures_;
  std::map<std::string, double> nextTry_;
};

}  // namespace lottamo
