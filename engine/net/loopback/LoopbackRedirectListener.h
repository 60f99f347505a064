#pragma once
// A one-shot HTTP listener on 127.0.0.1, on a port the system picks, for the redirect that ends
// a sign-in in the system browser (the native-app pattern of RFC 8252). The first GET of its path
// is answered with the page that `pageFor` gives and its request target (path and query) is
// handed to the main thread; then it stops listening. Any other request gets 404 and it goes on
// waiting. It is not a web server: one small request per connection, a few seconds each, and
// never more than a handful of connections at once.
//
// Threads: made, read and destroyed on the main thread. Its own thread serves the connections,
// calls `pageFor`, and posts the result to the MainThreadQueue, which must outlive it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MainThreadQueue.h"

namespace engine {

class LoopbackRedirectListener {
 public:
  // Runs on the listener's thread: the HTML page for the request target that ends the wait.
  using PageFor = std::function<std::string(const std::string& target)>;

  // Listens at once; throws std::runtime_error when no loopback port can be had. `path` is the
  // redirect's path, such as "/callback".
  LoopbackRedirectListener(MainThreadQueue& queue, std::string path, PageFor pageFor);
  // Stops listening, drops open connections and joins the thread; no result is posted after.
  ~LoopbackRedirectListener();
  LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
  LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by the path: where the provider sends the browser back.
  std::string redirectUri() const;
  // Main thread. The request target of the redirect, once it has arrived.
  const std::optional<std::string>& received() const { return *received_; }

 private:
  class Server;

  std::string path_;
  int port_ = 0;
  std::shared_ptr<std::optional<std::string>> received_;
  std::unique_ptr<Server> server_;
};

}  // namespace engine
