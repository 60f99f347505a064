#pragma once
// One curl multi handle and the network thread that drives it, for any number of HTTP clients.
// A process that runs many clients (a load run) gives them one network, so they share one
// thread, one connection cache and one store of loaded certificates instead of one of each per
// client. A CurlHttpClient made without one gets a network of its own.
//
// Threads: made and destroyed on the main thread, after every client that uses it is gone.
#include <memory>
#include <thread>

namespace engine {

class CurlNetwork {
 public:
  CurlNetwork();
  // Joins the network thread.
  ~CurlNetwork();
  CurlNetwork(const CurlNetwork&) = delete;
  CurlNetwork& operator=(const CurlNetwork&) = delete;

  struct State;
  State& state() { return *state_; }

 private:
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace engine
