#pragma once
// One I/O context and the network thread that runs it, for any number of live channels, with the
// TLS settings (the loaded certificate authorities) shared by channels that trust the same ones.
// A process that runs many clients (a load run) gives them one network, so they share one thread
// and one certificate store instead of one of each per client. A SocketIoClient made without one
// gets a network of its own. All of Asio stays in SocketIoClient.cpp.
//
// Threads: made and destroyed on the main thread, after every channel that uses it is gone.
#include <memory>

namespace engine {

class LiveNetwork {
 public:
  LiveNetwork();
  // Joins the network thread.
  ~LiveNetwork();
  LiveNetwork(const LiveNetwork&) = delete;
  LiveNetwork& operator=(const LiveNetwork&) = delete;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
