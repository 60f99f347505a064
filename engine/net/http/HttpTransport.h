#pragma once
// The one way engine and client code send HTTP requests. Implementations: CurlHttpClient (real
// network) and ScriptedHttp (tests answer by hand). It is not a REST layer: no retries, no
// status interpretation, no cookies.
#include <functional>

#include "engine/net/http/HttpCall.h"
#include "engine/net/http/HttpRequest.h"
#include "engine/net/http/HttpResponse.h"

namespace engine {

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  // Main thread. Starts `request`; `onDone` runs exactly once on the main thread through the
  // transport's MainThreadQueue, in a later frame and never inside send() — unless the handle is
  // cancelled or the transport is destroyed first, in which case it never runs.
  virtual HttpHandle send(HttpRequest request, std::function<void(HttpResponse)> onDone) = 0;
};

}  // namespace engine
