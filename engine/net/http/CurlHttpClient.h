#pragma once
// The real HTTP transport: libcurl with one network thread driving a multi handle. TLS peer and
// host-name verification are always on; schemes, redirects, timeouts and the body size are
// bounded by CurlHttpOptions. It moves bytes and reports results; it does not retry, cache, or
// keep cookies.
//
// Threads: send(), cancel and destruction happen on the main thread; the network thread only
// runs curl and posts results to the MainThreadQueue, which must outlive this client.
#include <memory>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/http/CurlHttpOptions.h"
#include "engine/net/http/HttpTransport.h"

namespace engine {

class CurlHttpClient : public HttpTransport {
 public:
  CurlHttpClient(MainThreadQueue& queue, CurlHttpOptions options);
  // Cancels every request in flight and joins the network thread; no callback runs afterwards,
  // including results that were already queued.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpHandle send(HttpRequest request, std::function<void(HttpResponse)> onDone) override;

 private:
  struct Shared;
  class NetworkLoop;

  MainThreadQueue& queue_;
  std::shared_ptr<Shared> shared_;
  // Queued results check this before running; it dies first in the destructor.
  std::shared_ptr<const int> alive_;
  std::thread thread_;
};

}  // namespace engine
