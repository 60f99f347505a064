#include "engine/net/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/net/http/CurlTransfer.h"

namespace engine {
namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("curl_global_init failed");
  });
}

}  // namespace

// One client's end: its options and the queue its results go to. The network thread posts under
// the mutex, and the client's destructor clears the queue under it, so nothing is posted into a
// queue that is gone.
struct CurlHttpClient::Sink {
  explicit Sink(MainThreadQueue& q, CurlHttpOptions opts, std::weak_ptr<const void> a)
      : options(std::move(opts)), queue(&q), alive(std::move(a)) {}

  void close() {
    std::lock_guard lock(mutex);
    queue = nullptr;
    closed.store(true);
  }

  const CurlHttpOptions options;
  std::mutex mutex;
  MainThreadQueue* queue;  // guarded by mutex
  std::weak_ptr<const void> alive;
  std::atomic<bool> closed{false};
};

namespace {

struct Pending {
  std::unique_ptr<CurlTransfer> transfer;
  std::shared_ptr<CurlHttpClient::Sink> sink;
};

}  // namespace

// What the main thread and the network thread share: new transfers, the stop request, and the
// multi handle (only curl_multi_wakeup is called on it from the main thread).
struct CurlNetwork::State {
  State() : multi(curl_multi_init()), share(curl_share_init()) {
    if (!multi || !share)
      throw std::runtime_error("curl_multi_init failed");
    // New connections resume an earlier TLS session and skip the resolver: a load run's
    // hundreds of clients, and one client's picture downloads, do a full handshake rarely. The
    // share is only used on the network thread, so it needs no locks.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
  ~State() {
    incoming.clear();
    curl_multi_cleanup(multi);
    curl_share_cleanup(share);
  }

  void wake() { curl_multi_wakeup(multi); }

  CURLM* const multi;
  CURLSH* const share;
  std::mutex mutex;
  std::vector<Pending> incoming;  // guarded by mutex
  bool stopping = false;          // guarded by mutex
};

namespace {

// The network thread's side. Everything in this class runs on the network thread: it must
// never block on anything but curl_multi_poll, and never touches a callback.
class NetworkLoop {
 public:
  explicit NetworkLoop(CurlNetwork::State& state) : state_(state) {}

  void run() {
    while (takeIncoming()) {
      dropCancelled();
      int running = 0;
      curl_multi_perform(state_.multi, &running);
      collectFinished();
      // Wakes early for curl's own timers (timeouts, low-speed checks) and for wake().
      curl_multi_poll(state_.multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, pending] : active_)
      curl_multi_remove_handle(state_.multi, easy);
    active_.clear();
  }

 private:
  // False once the network is stopping.
  bool takeIncoming() {
    std::vector<Pending> batch;
    {
      std::lock_guard lock(state_.mutex);
      if (state_.stopping)
        return false;
      batch.swap(state_.incoming);
    }
    for (auto& pending : batch)
      start(std::move(pending));
    return true;
  }

  static bool dropped(const Pending& p) {
    return p.transfer->call()->cancelled() || p.sink->closed.load();
  }

  void start(Pending pending) {
    if (dropped(pending))
      return;
    std::string error;
    if (!pending.transfer->prepare(pending.sink->options, error)) {
      post(pending, HttpResponse::transportFailure(error));
      return;
    }
    curl_easy_setopt(pending.transfer->easy(), CURLOPT_SHARE, state_.share);
    if (curl_multi_add_handle(state_.multi, pending.transfer->easy()) != CURLM_OK) {
      post(pending, HttpResponse::transportFailure("cannot start the transfer"));
      return;
    }
    CURL* easy = pending.transfer->easy();
    active_.emplace(easy, std::move(pending));
  }

  void dropCancelled() {
    for (auto it = active_.begin(); it != active_.end();) {
      if (dropped(it->second)) {
        curl_multi_remove_handle(state_.multi, it->first);
        it = active_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(state_.multi, &left)) {
      if (msg->msg != CURLMSG_DONE)
        continue;
      const auto it = active_.find(msg->easy_handle);
      if (it == active_.end())
        continue;
      const CURLcode result = msg->data.result;
      curl_multi_remove_handle(state_.multi, it->first);
      post(it->second, it->second.transfer->finish(result));
      active_.erase(it);
    }
  }

  static void post(Pending& pending, HttpResponse response) {
    auto& sink = *pending.sink;
    std::lock_guard lock(sink.mutex);
    if (sink.queue)
      HttpCall::completeLater(*sink.queue, pending.transfer->call(), sink.alive,
                              std::move(response));
  }

  CurlNetwork::State& state_;
  std::unordered_map<CURL*, Pending> active_;
};

}  // namespace

CurlNetwork::CurlNetwork() {
  initCurlOnce();
  state_ = std::make_shared<State>();
  thread_ = std::thread([state = state_] { NetworkLoop(*state).run(); });
}

CurlNetwork::~CurlNetwork() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake();
  thread_.join();
}

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue, CurlHttpOptions options,
                               std::shared_ptr<CurlNetwork> network)
    : network_(network ? std::move(network) : std::make_shared<CurlNetwork>()),
      alive_(std::make_shared<const int>(0)) {
  sink_ = std::make_shared<Sink>(queue, std::move(options), std::weak_ptr<const void>(alive_));
}

CurlHttpClient::~CurlHttpClient() {
  alive_.reset();
  sink_->close();
  // The network drops this client's transfers when it next looks.
  network_->state().wake();
}

HttpHandle CurlHttpClient::send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
  auto call = std::make_shared<HttpCall>(std::move(onDone));
  auto& state = network_->state();
  call->setCancelHook([&state, weak = std::weak_ptr<CurlNetwork>(network_)] {
    if (auto network = weak.lock())
      state.wake();
  });
  {
    std::lock_guard lock(state.mutex);
    state.incoming.push_back({std::make_unique<CurlTransfer>(std::move(request), call), sink_});
  }
  state.wake();
  return HttpHandle(std::move(call));
}

}  // namespace engine
