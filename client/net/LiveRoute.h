#pragma once
// The link from the live channel's subscriptions, made once per client, to the SocketHandler that
// is alive now. The channel's network thread reads it, so it is guarded.
#include <mutex>

namespace lottamo {

class SocketHandler;

struct LiveRoute {
  std::mutex mutex;
  SocketHandler* handler = nullptr;
};

}  // namespace lottamo
