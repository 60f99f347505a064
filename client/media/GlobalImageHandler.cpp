#include "client/media/GlobalImageHandler.h"

#include <exception>

#include "client/session/ClientContext.h"
#include "engine/core/GameObject.h"
#include "engine/media/PictureDecoder.h"
#include "engine/net/HttpAwait.h"

namespace lottamo {
namespace {

constexpr int kStatusNotFound = 404;

bool isSuccess(const engine::HttpResponse& r) {
  return !r.transportError && r.status >= 200 && r.status < 300;
}

// This client's "HTTP/1.1 404 Not Found": the server answered, and it has no such picture.
bool isNotFound(const engine::HttpResponse& r) {
  return !r.transportError && r.status == kStatusNotFound;
}

}  // namespace

void GlobalImageHandler::imageHandler(const std::string& url, engine::Image* image) {
  if (const auto sprite = cachedSprite(url)) {
    if (image)
      sprite->applyTo(*image);
    return;
  }
  StartCoroutine(setDataForPrizeImageDuplicate(url, ImageRef(image)));
}

void GlobalImageHandler::imageHandlerOnlinePlayerList(const std::string& url,
                                                      engine::Image* image) {
  if (const auto sprite = cachedSprite(url)) {
    if (!image) {
      reportFailure();
      return;
    }
    sprite->applyTo(*image);
    reportSuccess();
    return;
  }
  StartCoroutine(GetOnlinePlayerImageFromServer(url, ImageRef(image)));
}

void GlobalImageHandler::NoimageUrl() {
  reportSuccess();
}

engine::Task<> GlobalImageHandler::setDataForPrizeImageDuplicate(std::string url, ImageRef image) {
  auto& ctx = context(*this);
  for (;;) {
    const engine::HttpResponse response =
        co_await engine::awaitResponse(*ctx.http, engine::HttpRequest::get(url));
    const Outcome outcome = takeDownload(url, response, image);
    if (outcome == Outcome::NotFound)
      showNotFound(url, image);
    if (outcome != Outcome::Retry)
      co_return;
    co_await engine::WaitForSeconds{kRetrySeconds};
  }
}

engine::Task<> GlobalImageHandler::GetOnlinePlayerImageFromServer(std::string url, ImageRef image) {
  auto& ctx = context(*this);
  for (;;) {
    const engine::HttpResponse response =
        co_await engine::awaitResponse(*ctx.http, engine::HttpRequest::get(url));
    switch (takeDownload(url, response, image)) {
      case Outcome::Shown:
        if (image.get())
          reportSuccess();
        else
          reportFailure();
        co_return;
      case Outcome::NotFound:
        if (showNotFound(url, image))
          reportFailure();
        co_return;
      case Outcome::MakeFailed:
        reportFailure();
        co_return;
      case Outcome::Retry:
        reportFailure();
        break;
    }
    co_await engine::WaitForSeconds{kRetrySeconds};
  }
}

std::optional<engine::Sprite> GlobalImageHandler::cachedSprite(const std::string& url) {
  auto& ctx = context(*this);
  if (auto it = ctx.localSprites.find(url); it != ctx.localSprites.end())
    return it->second;
  const auto bytes = PersistentDataCS->loadImageCliff(PersistentData::urlToFileName(url));
  if (!bytes)
    return std::nullopt;
  try {
    auto sprite = engine::Sprite::ofPicture(engine::decodePicture(*bytes));
    ctx.localSprites.emplace(url, sprite);
    return sprite;
  } catch (const std::exception& e) {
    // A damaged cache file is downloaded again, and the good copy replaces it.
    ctx.log->warning("cached picture of " + url + " is unreadable: " + e.what());
    return std::nullopt;
  }
}

GlobalImageHandler::Outcome GlobalImageHandler::takeDownload(const std::string& url,
                                                             const engine::HttpResponse& response,
                                                             const ImageRef& image) {
  auto& ctx = context(*this);
  if (isNotFound(response))
    return Outcome::NotFound;
  if (!isSuccess(response)) {
    ctx.log->debug("picture download failed (" +
                   (response.transportError ? response.errorText
                                            : "status " + std::to_string(response.status)) +
                   "): " + url);
    return Outcome::Retry;
  }
  engine::Sprite sprite;
  try {
    sprite = engine::Sprite::ofPicture(engine::decodePicture(response.bytes()));
  } catch (const std::exception& e) {
    ctx.log->error("cannot make a picture of " + url + ": " + e.what());
    return Outcome::MakeFailed;
  }
  if (auto* target = image.get())
    sprite.applyTo(*target);
  PersistentDataCS->saveJPEGImageLocally(url, *sprite.picture);
  ctx.localSprites.emplace(url, sprite);  // the first picture to arrive stays
  return Outcome::Shown;
}

bool GlobalImageHandler::showNotFound(const std::string& url, const ImageRef& image) {
  if (auto* target = image.get())
    defaultImage.applyTo(*target);
  return context(*this).localSprites.emplace(url, defaultImage).second;
}

void GlobalImageHandler::reportSuccess() {
  if (OnlinePlayerListCs)
    OnlinePlayerListCs->UpdateUISuccess();
}

void GlobalImageHandler::reportFailure() {
  if (OnlinePlayerListCs)
    OnlinePlayerListCs->UpdateUIError();
}

}  // namespace lottamo
