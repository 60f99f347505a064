#pragma once
// The real HTTP transport: libcurl, on a network thread driving a multi handle (CurlNetwork) that
// this client has to itself or shares with others. TLS peer and host-name verification are
// always on; schemes, redirects, timeouts and the body size are bounded by CurlHttpOptions. It
// moves bytes and reports results; it does not retry, cache, or keep cookies.
//
// Threads: send(), cancel and destruction happen on the main thread; the network thread only
// runs curl and posts results to the MainThreadQueue, which must outlive this client.
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/http/CurlHttpOptions.h"
#include "engine/net/http/CurlNetwork.h"
#include "engine/net/http/HttpTransport.h"

namespace engine {

class CurlHttpClient : public HttpTransport {
 public:
  // Without a network the client makes one of its own.
  CurlHttpClient(MainThreadQueue& queue, CurlHttpOptions options,
                 std::shared_ptr<CurlNetwork> network = nullptr);
  // Cancels every request in flight; no callback runs afterwards, including results that were
  // already queued. A network of its own is stopped and joined.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpHandle send(HttpRequest request, std::function<void(HttpResponse)> onDone) override;

  // Where this client's results go: its queue, until it is destroyed.
  struct Sink;

 private:
  std::shared_ptr<CurlNetwork> network_;
  std::shared_ptr<Sink> sink_;
  // Queued results check this before running; it dies first in the destructor.
  std::shared_ptr<const int> alive_;
};

}  // namespace engine
