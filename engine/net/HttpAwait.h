#pragma once
// Lets a task co_await an HTTP response. The request is cancelled when the awaiting task dies
// (its owner deactivated or destroyed), so a late response never reaches dead code.
//
//   engine::HttpResponse r = co_await engine::awaitResponse(http, engine::HttpRequest::get(url));
#include "engine/core/Coroutine.h"
#include "engine/net/http/HttpTransport.h"

namespace engine {

inline Awaitable<HttpResponse> awaitResponse(HttpTransport& transport, HttpRequest request) {
  Awaitable<HttpResponse> result;
  auto completer = result.completer();
  auto handle = transport.send(std::move(request), [completer](HttpResponse response) {
    completer.complete(std::move(response));
  });
  result.onCancel([handle]() mutable { handle.cancel(); });
  return result;
}

}  // namespace engine
