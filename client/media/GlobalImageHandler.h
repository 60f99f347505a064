#pragma once
// The one loader of pictures from URLs (player, prize and sponsor pictures, posters), on the
// "socket" object. It looks in the run's sprite table, then in the picture folder, and only then
// downloads: a download that succeeds is shown, cached as a file and added to the table; a URL
// the server does not have shows the default picture from then on; any other failure is retried
// every 0.2 s. Pictures that fail to decode are never shown. It does not size or crop pictures.
#include <memory>
#include <optional>
#include <string>

#include "client/media/OnlinePlayerListReports.h"
#include "client/media/PersistentData.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/net/http/HttpResponse.h"
#include "engine/ui/Image.h"

namespace lottamo {

class GlobalImageHandler : public engine::Component {
 public:
  static constexpr double kRetrySeconds = 0.2;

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

  engine::Task<> setDataForPrizeImageDuplicate(std::string url, ImageRef image);
  engine::Task<> GetOnlinePlayerImageFromServer(std::string url, ImageRef image);

 private:
  enum class Outcome { Shown, NotFound, MakeFailed, Retry };

  // The picture of `url` from the table, else from its file (added to the table); none when
  // neither has it.
  std::optional<engine::Sprite> cachedSprite(const std::string& url);
  // One download attempt's result for `url`; a good picture is set on `image` if it is alive,
  // saved and added to the table.
  Outcome takeDownload(const std::string& url, const engine::HttpResponse& response,
                       const ImageRef& image);
  // The default picture for a URL the server does not have; true when it was added to the table.
  bool showNotFound(const std::string& url, const ImageRef& image);
  void reportSuccess();
  void reportFailure();
};

}  // namespace lottamo
