#include "engine/net/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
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

// What the main thread and the network thread share: new transfers, the stop request, and the
// multi handle (only curl_multi_wakeup is called on it from the main thread).
struct CurlHttpClient::Shared {
  explicit Shared(CurlHttpOptions opts) : options(std::move(opts)), multi(curl_multi_init()) {
    if (!multi)
      throw std::runtime_error("curl_multi_init failed");
  }
  ~Shared() { curl_multi_cleanup(multi); }

  void wake() { curl_multi_wakeup(multi); }

  const CurlHttpOptions options;
  CURLM* const multi;
  std::mutex mutex;
  std::vector<std::unique_ptr<CurlTransfer>> incoming;  // guarded by mutex
  bool stopping = false;                                // guarded by mutex
};

// The network thread's side. Everything in this class runs on the network thread: it must
// never block on anything but curl_multi_poll, and never touches a callback.
class CurlHttpClient::NetworkLoop {
 public:
  NetworkLoop(Shared& shared, MainThreadQueue& queue, std::weak_ptr<const void> alive)
      : shared_(shared), queue_(queue), alive_(std::move(alive)) {}

  void run() {
    while (takeIncoming()) {
      dropCancelled();
      int running = 0;
      curl_multi_perform(shared_.multi, &running);
      collectFinished();
      // Wakes early for curl's own timers (timeouts, low-speed checks) and for wake().
      curl_multi_poll(shared_.multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : active_)
      curl_multi_remove_handle(shared_.multi, easy);
    active_.clear();
  }

 private:
  // False once the client is stopping.
  bool takeIncoming() {
    std::vector<std::unique_ptr<CurlTransfer>> batch;
    {
      std::lock_guard lock(shared_.mutex);
      if (shared_.stopping)
        return false;
      batch.swap(shared_.incoming);
    }
    for (auto& transfer : batch)
      start(std::move(transfer));
    return true;
  }

  void start(std::unique_ptr<CurlTransfer> transfer) {
    if (transfer->call()->cancelled())
      return;
    std::string error;
    if (!transfer->prepare(shared_.options, error)) {
      post(*transfer, HttpResponse::transportFailure(error));
      return;
    }
    if (curl_multi_add_handle(shared_.multi, transfer->easy()) != CURLM_OK) {
      post(*transfer, HttpResponse::transportFailure("cannot start the transfer"));
      return;
    }
    CURL* easy = transfer->easy();
    active_.emplace(easy, std::move(transfer));
  }

  void dropCancelled() {
    for (auto it = active_.begin(); it != active_.end();) {
      if (it->second->call()->cancelled()) {
        curl_multi_remove_handle(shared_.multi, it->first);
        it = active_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(shared_.multi, &left)) {
      if (msg->msg != CURLMSG_DONE)
        continue;
      const auto it = active_.find(msg->easy_handle);
      if (it == active_.end())
        continue;
      const CURLcode result = msg->data.result;
      curl_multi_remove_handle(shared_.multi, it->first);
      post(*it->second, it->second->finish(result));
      active_.erase(it);
    }
  }

  void post(CurlTransfer& transfer, HttpResponse response) {
    HttpCall::completeLater(queue_, transfer.call(), alive_, std::move(response));
  }

  Shared& shared_;
  MainThreadQueue& queue_;
  std::weak_ptr<const void> alive_;
  std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> active_;
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue, CurlHttpOptions options)
    : queue_(queue), alive_(std::make_shared<const int>(0)) {
  initCurlOnce();
  shared_ = std::make_shared<Shared>(std::move(options));
  thread_ = std::thread([shared = shared_, &queue, alive = std::weak_ptr<const void>(alive_)] {
    NetworkLoop(*shared, queue, alive).run();
  });
}

CurlHttpClient::~CurlHttpClient() {
  alive_.reset();
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake();
  thread_.join();
}

HttpHandle CurlHttpClient::send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
  auto call = std::make_shared<HttpCall>(std::move(onDone));
  call->setCancelHook([weak = std::weak_ptr<Shared>(shared_)] {
    if (auto shared = weak.lock())
      shared->wake();
  });
  {
    std::lock_guard lock(shared_->mutex);
    shared_->incoming.push_back(std::make_unique<CurlTransfer>(std::move(request), call));
  }
  shared_->wake();
  return HttpHandle(std::move(call));
}

}  // namespace engine
