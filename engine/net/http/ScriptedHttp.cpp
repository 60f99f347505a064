/*
 * Keeps requests, calls and answered flags in three vectors that share one index and only grow, so
 * an index stays valid for the transport's life. send() appends to all three; respond() finds the
 * oldest pending index and goes through respondTo(), which hands the answer to queue_ rather than
 * running the callback itself.
 */
#include "engine/net/http/ScriptedHttp.h"

#include <stdexcept>
#include <string>

namespace engine {

ScriptedHttp::ScriptedHttp(MainThreadQueue& queue)
    : queue_(queue), alive_(std::make_shared<const int>(0)) {}

ScriptedHttp::~ScriptedHttp() = default;

HttpHandle ScriptedHttp::send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
  requests_.push_back(std::move(request));
  calls_.push_back(std::make_shared<HttpCall>(std::move(onDone)));
  answered_.push_back(false);
  return HttpHandle(calls_.back());
}

std::size_t ScriptedHttp::pendingCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i)
    count += !answered_[i] && !calls_[i]->cancelled();
  return count;
}

std::size_t ScriptedHttp::oldestPending() const {
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (!answered_[i] && !calls_[i]->cancelled())
      return i;
  }
  throw std::logic_error("ScriptedHttp: no pending request");
}

const HttpRequest& ScriptedHttp::nextPending() const {
  // The reference points into requests_, so a later send() may invalidate it.
  return requests_[oldestPending()];
}

void ScriptedHttp::respond(HttpResponse response) {
  respondTo(oldestPending(), std::move(response));
}

void ScriptedHttp::respondTo(std::size_t index, HttpResponse response) {
  // The range check comes first because the two checks after it index the vectors.
  if (index >= calls_.size())
    throw std::logic_error("ScriptedHttp: no request " + std::to_string(index));
  if (answered_[index])
    throw std::logic_error("ScriptedHttp: request " + std::to_string(index) + " answered twice");
  if (calls_[index]->cancelled())
    throw std::logic_error("ScriptedHttp: request " + std::to_string(index) + " was cancelled");
  // Set before delivery, so an answer still waiting in the queue no longer counts as pending.
  answered_[index] = true;
  HttpCall::completeLater(queue_, calls_[index], alive_, std::move(response));
}

bool ScriptedHttp::wasCancelled(std::size_t index) const {
  // An index past the end gives false here, where respondTo() throws.
  return index < calls_.size() && calls_[index]->cancelled();
}

}  // namespace engine
