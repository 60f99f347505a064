/*
 * Fills advert placements and runs rewarded views against one HTTP server, keeping a small record
 * for each placement. A banner or interstitial goes from idle through loading to ready in two
 * requests: a fill that names a creative, then the picture itself. A rewarded view is posted, its
 * clip is taken from the cache folder or downloaded, and its end is posted to learn what was paid.
 * Requests share one send path that drops answers once the service is gone. Failed loads and views
 * are reported and free the placement for another try.
 */
#include "engine/ads/HouseAdService.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json/ParseJson.h"
#include "engine/media/PictureError.h"
#include "engine/net/http/UrlEncoding.h"
#include "engine/platform/FileError.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr const char* kJson = "application/json";

// Gives the body as a JSON object whatever the HTTP status, or a discarded value when the
// transport failed, the body is too long or it is no object. The status is left alone because a
// refusal such as a 409 carries a "reason" that endView reads.
Json successReply(const HttpResponse& response, std::size_t maxBytes) {
  if (response.transportError || response.body.size() > maxBytes)
    return Json(Json::value_t::discarded);
  auto reply = parseJson(response.body);
  if (reply.is_discarded() || !reply.is_object())
    return Json(Json::value_t::discarded);
  return reply;
}

std::string textOf(const Json& reply, const char* key) {
  if (!reply.is_object())
    return {};
  auto it = reply.find(key);
  // A field of the wrong type reads as empty text; get on a number would throw instead.
  return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::int64_t> integerOf(const Json& reply, const char* key) {
  if (!reply.is_object())
    return std::nullopt;
  auto it = reply.find(key);
  // Numbers in quotes and fractions give none, so a "paid" of "100" is not an amount.
  if (it == reply.end() || !it->is_number_integer())
    return std::nullopt;
  return it->get<std::int64_t>();
}

bool succeeded(const Json& reply) {
  return textOf(reply, "result") == "success";
}

// A POST of a JSON body that expects a JSON reply.
HttpRequest postJson(std::string url, const Json& body, HttpHeaders headers) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.headers = std::move(headers);
  request.headers.emplace_back("Accept", kJson);
  request.body = body.dump();
  request.contentType = kJson;
  return request;
}

// An answer that arrived but could not be used is named by its status, so even "HTTP 200" can be a
// reason.
std::string why(const HttpResponse& response) {
  if (response.transportError)
    return response.errorText;
  return "HTTP " + std::to_string(response.status);
}

}  // namespace

HouseAdService::HouseAdService(std::shared_ptr<HttpTransport> http,
                               std::shared_ptr<DataFolder> folder, HouseAdOptions options)
    : http_(std::move(http)), folder_(std::move(folder)), options_(std::move(options)) {}

HouseAdService::~HouseAdService() {
  for (auto& request : requests_)
    request.cancel();
}

// Only 1 to 64 ASCII letters, digits, "-" and "_" pass. Without "/" and "." an id such as
// "../../accounts" cannot change the path it is put into.
bool HouseAdService::plainId(std::string_view id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

void HouseAdService::report(const std::string& line) const {
  if (options_.report)
    options_.report("adverts: " + line);
}

void HouseAdService::send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
  // Finished requests are dropped from the list as new ones go out.
  std::erase_if(requests_, [](const HttpHandle& h) { return !h.pending(); });
  // The handler may capture this, so it runs only while the token is alive. alive_ goes with the
  // service, and an answer that still arrives after the cancelling in the destructor is dropped
  // before it touches a member.
  std::weak_ptr<int> alive = alive_;
  requests_.push_back(
      http_->send(std::move(request), [alive, onDone = std::move(onDone)](HttpResponse response) {
        if (!alive.expired())
          onDone(std::move(response));
      }));
}

// Sends nothing: the id is kept for later fills and views, and testMode only shows in the report.
void HouseAdService::initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  initialized_ = true;
  report(std::string("service started for ") + gameId + (testMode ? " in test mode" : ""));
}

// A plain http creative passes only when the base URL is plain http too; other schemes, such as
// file or ftp, are refused.
bool HouseAdService::allowedCreative(std::string_view url) const {
  const bool plainBase = options_.baseUrl.starts_with("http://");
  return url.starts_with("https://") || (plainBase && url.starts_with("http://"));
}

void HouseAdService::load(const std::string& placement, AdFormat format) {
  auto& slot = placements_[placement];
  // The format is stored before the early return: a rewarded placement loads nothing, but isReady
  // needs its entry to find it and see that no view is open.
  slot.format = format;
  if (!initialized_ || format == AdFormat::Rewarded || slot.state != State::Idle)
    return;
  slot.state = State::Loading;
  auto request = HttpRequest::get(options_.baseUrl + "fill?placement=" + percentEncode(placement) +
                                      "&game=" + percentEncode(gameId_),
                                  {{"Accept", kJson}});
  request.maxBodyBytes = options_.maxReplyBytes;
  request.deadline = options_.replyDeadline;
  send(std::move(request), [this, placement](HttpResponse response) {
    auto reply = successReply(response, options_.maxReplyBytes);
    if (!succeeded(reply))
      return failLoad(placement, "no fill (" + why(response) + ")");
    const auto creative = textOf(reply, "creative");
    if (!allowedCreative(creative))
      return failLoad(placement, "creative refused: " + creative);
    // The slot stays Loading across both requests, so a load called in between sends nothing.
    fetchPicture(placement, creative);
  });
}

void HouseAdService::fetchPicture(const std::string& placement, const std::string& url) {
  auto request = HttpRequest::get(url);
  request.maxBodyBytes = options_.maxPictureBytes;
  request.deadline = options_.downloadDeadline;
  send(std::move(request), [this, placement](HttpResponse response) {
    if (response.transportError || response.status != 200)
      return failLoad(placement, "creative not fetched (" + why(response) + ")");
    try {
      auto& slot = placements_[placement];
      // Decoding comes first and may throw, so the slot turns Ready only with a picture in it.
      slot.picture =
          std::make_shared<const Picture>(decodePicture(response.bytes(), options_.pictureLimits));
      slot.state = State::Ready;
    } catch (const PictureError& e) {
      return failLoad(placement, std::string("creative unreadable: ") + e.what());
    }
    // Called last, so a listener that asks isReady or picture at once gets the new state.
    if (listener_)
      listener_(placement);
  });
}

void HouseAdService::failLoad(const std::string& placement, const std::string& why) {
  auto& slot = placements_[placement];
  // Idle is the one state from which load sends a request, so this is what allows a retry.
  slot.state = State::Idle;
  slot.picture.reset();
  report(placement + ": " + why);
}

bool HouseAdService::isReady(const std::string& placement) const {
  auto it = placements_.find(placement);
  if (!initialized_ || it == placements_.end())
    return false;
  if (it->second.format == AdFormat::Rewarded)
    return !it->second.viewOpen;
  return it->second.state == State::Ready;
}

std::shared_ptr<const Picture> HouseAdService::picture(const std::string& placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.state == State::Ready ? it->second.picture : nullptr;
}

void HouseAdService::spend(const std::string& placement) {
  auto it = placements_.find(placement);
  if (it == placements_.end() || it->second.format != AdFormat::Interstitial)
    return;
  // The slot lets go of its picture, but a caller still holding the shared pointer can go on
  // drawing it.
  it->second.state = State::Idle;
  it->second.picture.reset();
}

std::string HouseAdService::clipName(std::string_view url) const {
  // FNV-1a: a stable name per URL, so a clip is fetched once however often it plays.
  std::uint64_t hash = 1469598103934665603ull;
  // As unsigned char, a byte above 127 gives the same name whether or not the platform's char is
  // signed.
  for (unsigned char c : url)
    hash = (hash ^ c) * 1099511628211ull;
  // Sixteen hex digits for 64 bits and the ending zero.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return options_.cacheFolder + "/clip-" + hex + ".webm";
}

void HouseAdService::openView(const std::string& placement, const std::string& playerId,
                              const HttpHeaders& session, Opened opened) {
  auto& slot = placements_[placement];
  slot.format = AdFormat::Rewarded;
  // Marked before the request goes out, so isReady turns false at once. The failure paths below
  // clear it; after a success it stays set until endView.
  slot.viewOpen = true;
  const Json body{{"placement", placement}, {"player", playerId}, {"game", gameId_}};
  auto request = postJson(options_.baseUrl + "views", body, session);
  request.maxBodyBytes = options_.maxReplyBytes;
  request.deadline = options_.replyDeadline;
  send(std::move(request), [this, placement, opened = std::move(opened)](HttpResponse response) {
    auto reply = successReply(response, options_.maxReplyBytes);
    // Both stay empty unless the result is "success", and an empty id fails plainId, so refusals,
    // lost connections and bad fields share one way out.
    const auto id = succeeded(reply) ? textOf(reply, "view") : std::string();
    const auto creative = succeeded(reply) ? textOf(reply, "creative") : std::string();
    if (!plainId(id) || !allowedCreative(creative)) {
      placements_[placement].viewOpen = false;
      report(placement + ": no video (" + why(response) + ")");
      return opened(std::nullopt);
    }
    AdView view;
    view.id = id;
    view.placement = placement;
    if (auto seconds = reply.find("seconds"); seconds != reply.end() && seconds->is_number())
      view.seconds = seconds->get<double>();
    fetchClip(std::move(view), creative, opened);
  });
}

void HouseAdService::fetchClip(AdView view, const std::string& url, Opened opened) {
  const auto name = clipName(url);
  try {
    if (folder_->exists(name)) {
      view.clip = folder_->pathOf(name);
      return opened(std::move(view));
    }
  } catch (const FileError& e) {
    // A cache that cannot be read is no failure yet: the clip is downloaded instead.
    report(std::string("clip cache: ") + e.what());
  }
  auto request = HttpRequest::get(url);
  request.maxBodyBytes = options_.maxClipBytes;
  request.deadline = options_.downloadDeadline;
  send(std::move(request), [this, view = std::move(view), name,
                            opened = std::move(opened)](HttpResponse response) mutable {
    try {
      // An empty body counts as a failure, or an empty file would stay in the cache and be served
      // for this URL from then on. Throwing FileError lets one handler cover the network and the
      // disk.
      if (response.transportError || response.status != 200 || response.body.empty())
        throw FileError("clip not fetched (" + why(response) + ")");
      folder_->createFolder(options_.cacheFolder);
      folder_->writeAll(name, response.bytes());
      view.clip = folder_->pathOf(name);
    } catch (const FileError& e) {
      placements_[view.placement].viewOpen = false;
      report(view.placement + ": " + e.what());
      return opened(std::nullopt);
    }
    // Outside the try, so a FileError thrown by the client's callback cannot cause a second call
    // with none.
    opened(std::move(view));
  });
}

void HouseAdService::endView(const AdView& view, AdViewEnd end, const HttpHeaders& session,
                             Ended ended) {
  // The placement is free at once, without waiting for the server's answer.
  placements_[view.placement].viewOpen = false;
  const char* verb = end == AdViewEnd::Finished ? "/complete" : "/skip";
  auto request = postJson(options_.baseUrl + "views/" + percentEncode(view.id) + verb,
                          Json::object(), session);
  request.maxBodyBytes = options_.maxReplyBytes;
  request.deadline = options_.replyDeadline;
  send(std::move(request), [this, end, ended = std::move(ended)](HttpResponse response) {
    auto reply = successReply(response, options_.maxReplyBytes);
    AdReward reward;
    const auto paid = integerOf(reply, "paid").value_or(0);
    // The range is checked before the cast to int: 100 is credited as 100, while 3000000000 would
    // not fit and counts as unpaid. A skipped view is unpaid whatever the server says.
    if (end == AdViewEnd::Finished && succeeded(reply) && paid > 0 && paid <= INT32_MAX) {
      reward.paid = true;
      reward.coins = static_cast<int>(paid);
      // In this reply "coins" is the account's total afterwards, not the amount paid.
      reward.balance = integerOf(reply, "coins");
    } else {
      const auto reason = textOf(reply, "reason");
      // A skip outranks the server's reason, and the server's reason outranks the bare HTTP
      // status.
      reward.reason = end == AdViewEnd::Skipped ? "skipped"
                      : !reason.empty()         ? reason
                                                : why(response);
      if (end == AdViewEnd::Finished)
        report("view not paid: " + reward.reason);
    }
    ended(std::move(reward));
  });
}

}  // namespace engine
