/*
 * Puts pictures on images by URL: from memory, then from the disk cache, then by download. An
 * image that has to wait joins the URL's list in waiting_, and one coroutine per list downloads,
 * retries after growing pauses and hands the result to everyone on it. failures_ and nextTry_
 * outlive that coroutine, so a later request still honours the pause. Requests from the online
 * player list also report their outcome to OnlinePlayerListCs.
 */
#include "client/media/GlobalImageHandler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "client/session/ClientContext.h"
#include "engine/core/GameObject.h"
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
  // A game that names no picture gets the bare image base: no picture to ask for, none to show.
  if (url == context(*this).settings.image_base_url) {
    if (image)
      image->sprite.clear();
    return;
  }
  // With a null image a cached picture needs no work, while an uncached one is still downloaded
  // and so fills the cache.
  if (const auto sprite = cachedSprite(url)) {
    if (image)
      sprite->applyTo(*image);
    return;
  }
  await(url, image, false);
}

void GlobalImageHandler::imageHandlerOnlinePlayerList(const std::string& url,
                                                      engine::Image* image) {
  if (const auto sprite = cachedSprite(url)) {
    // For the player list a missing image counts as a failure even when the picture is at hand.
    if (!image) {
      reportFailure();
      return;
    }
    sprite->applyTo(*image);
    reportSuccess();
    return;
  }
  await(url, image, true);
}

void GlobalImageHandler::NoimageUrl() {
  reportSuccess();
}

void GlobalImageHandler::await(const std::string& url, engine::Image* image, bool reports) {
  auto& waiters = waiting_[url];
  // Must be read before the push below: an empty list means no coroutine is serving this URL, a
  // filled one that its coroutine will serve this waiter too.
  const bool first = waiters.empty();
  // An image asked for again while it waits is still one image (cards ask every frame).
  const bool known = std::any_of(waiters.begin(), waiters.end(), [&](const Waiter& w) {
    // Reporting requests are not merged, as each is owed its own report.
    return w.image.get() == image && image && !w.reports && !reports;
  });
  if (!known)
    waiters.push_back(Waiter{ImageRef(image), reports});
  if (first)
    StartCoroutine(setDataForPrizeImageDuplicate(url));
}

// `url` is taken by value because the coroutine goes on after the caller's string may be gone.
engine::Task<> GlobalImageHandler::setDataForPrizeImageDuplicate(std::string url) {
  auto& ctx = context(*this);
  // A URL that failed before waits out its pause first, however often it is asked for.
  if (auto due = nextTry_.find(url); due != nextTry_.end() && due->second > world().unscaledTime())
    co_await engine::WaitForSecondsRealtime{due->second - world().unscaledTime()};
  for (;;) {
    auto request = engine::HttpRequest::get(url);
    request.maxBodyBytes = kMaxPictureBytes;
    const engine::HttpResponse response = co_await engine::awaitResponse(*ctx.http, request);
    const Outcome outcome = takeDownload(url, response);
    if (outcome == Outcome::Shown || outcome == Outcome::NotFound) {
      failures_.erase(url);
      nextTry_.erase(url);
      deliver(url, outcome);
      co_return;
    }
    const int failed = ++failures_[url];
    // Pauses double with each failure, 1, 2, 4 times kFirstRetrySeconds, up to kMostRetrySeconds.
    // A picture that cannot be decoded goes straight to the longest one.
    const double pause =
        outcome == Outcome::MakeFailed
            ? kMostRetrySeconds
            : std::min(kMostRetrySeconds, kFirstRetrySeconds * std::exp2(failed - 1));
    nextTry_[url] = world().unscaledTime() + pause;
    // The images still waiting are told of the failure; when none is left, the URL rests until
    // an image asks for it again.
    auto& waiters = waiting_[url];
    std::erase_if(waiters, [](const Waiter& w) { return !w.image.get() && !w.reports; });
    for (auto& waiter : waiters)
      if (waiter.reports)
        reportFailure();
    // A reporting waiter whose image is gone is dropped only now, after it was told. One whose
    // image lives stays and hears of each further failure.
    std::erase_if(waiters, [](const Waiter& w) { return !w.image.get(); });
    if (waiters.empty()) {
      waiting_.erase(url);
      co_return;
    }
    co_await engine::WaitForSecondsRealtime{pause};
  }
}

void GlobalImageHandler::deliver(const std::string& url, Outcome outcome) {
  // With the list taken out first, a request made during delivery starts a new list instead of
  // changing the one being walked.
  auto node = waiting_.extract(url);
  if (node.empty())
    return;
  auto& ctx = context(*this);
  // Keeping the default image under this URL lets cachedSprite() answer later requests from memory
  // instead of asking the server again.
  if (outcome == Outcome::NotFound)
    ctx.localSprites.emplace(url, defaultImage);
  const auto& sprite = outcome == Outcome::Shown ? ctx.localSprites.at(url) : defaultImage;
  for (auto& waiter : node.mapped()) {
    auto* target = waiter.image.get();
    if (target)
      sprite.applyTo(*target);
    if (!waiter.reports)
      continue;
    if (target && outcome == Outcome::Shown)
      reportSuccess();
    else
      reportFailure();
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
    // A picture read from disk also goes into memory, so later calls need not decode it again.
    auto sprite = engine::Sprite::ofPicture(engine::decodePicture(*bytes, kPictureLimits));
    ctx.localSprites.emplace(url, sprite);
    return sprite;
  } catch (const std::exception& e) {
    // A damaged cache file is downloaded again, and the good copy replaces it.
    ctx.log->warning("cached picture of " + url + " is unreadable: " + e.what());
    return std::nullopt;
  }
}

GlobalImageHandler::Outcome GlobalImageHandler::takeDownload(const std::string& url,
                                                             const engine::HttpResponse& response) {
  auto& ctx = context(*this);
  // A 404 is told apart before the general failure test because it ends the retries, while other
  // failed responses lead to another attempt.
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
    sprite = engine::Sprite::ofPicture(engine::decodePicture(response.bytes(), kPictureLimits));
  } catch (const std::exception& e) {
    ctx.log->error("cannot make a picture of " + url + ": " + e.what());
    return Outcome::MakeFailed;
  }
  PersistentDataCS->saveJPEGImageLocally(url, *sprite.picture);
  ctx.localSprites.emplace(url, sprite);  // the first picture to arrive stays
  return Outcome::Shown;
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
