#pragma once
// A hand-driven HttpTransport for unit tests of components that send requests. It records every
// request in order and answers only when the test says so; answers reach callbacks through the
// MainThreadQueue in a later frame, as with the real client. It does no I/O and checks nothing
// about the requests: the test asserts on requests() itself.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/http/HttpTransport.h"

namespace engine {

class ScriptedHttp : public HttpTransport {
 public:
  explicit ScriptedHttp(MainThreadQueue& queue);
  // Answers queued but not yet delivered are dropped, as with the real client.
  ~ScriptedHttp() override;

  HttpHandle send(HttpRequest request, std::function<void(HttpResponse)> onDone) override;

  // Every request sent so far, answered or not, in the order sent.
  const std::vector<HttpRequest>& requests() const { return requests_; }
  // Requests neither answered nor cancelled.
  std::size_t pendingCount() const;
  // The oldest pending request. Throws std::logic_error when none is pending.
  const HttpRequest& nextPending() const;

  // Answers the oldest pending request. Throws std::logic_error when none is pending.
  void respond(HttpResponse response);
  // Answers request `index` of requests(). Throws std::logic_error if it is out of range, was
  // answered already, or was cancelled.
  void respondTo(std::size_t index, HttpResponse response);
  // Whether request `index` was cancelled by its sender.
  bool wasCancelled(std::size_t index) const;

 private:
  std::size_t oldestPending() const;

  MainThreadQueue& queue_;
  std::shared_ptr<const int> alive_;
  std::vector<HttpRequest> requests_;
  std::vector<std::shared_ptr<HttpCall>> calls_;
  std::vector<bool> answered_;
};

}  // namespace engine
