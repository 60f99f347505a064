#include "engine/net/live/SocketIoClient.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <openssl/ssl.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/net/live/LiveBackoff.h"
#include "engine/net/live/LiveEventDispatcher.h"
#include "engine/net/live/LiveSession.h"
#include "engine/net/live/LiveUrl.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using PlainSocket = websocket::stream<beast::tcp_stream>;
using TlsSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

constexpr auto kAwait = asio::use_awaitable;
// The most a single read adds to the message buffer, so an oversize message is caught at most
// this far past the cap.
constexpr std::size_t kReadChunk = 64 * 1024;

auto capture(beast::error_code& ec) {
  return asio::redirect_error(kAwait, ec);
}

// Null when the CA file cannot be loaded.
std::shared_ptr<ssl::context> makeTlsContext(const LiveChannelOptions& options) {
  auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
  SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
  context->set_options(ssl::context::default_workarounds | ssl::context::no_compression);
  context->set_verify_mode(ssl::verify_peer);
  beast::error_code ec;
  if (options.ca_file.empty()) {
    context->set_default_verify_paths(ec);
  } else {
    context->load_verify_file(options.ca_file, ec);
  }
  if (ec)
    return nullptr;
  return context;
}

// One connection attempt: its sockets and state, shared by the read loop, the writes in flight
// and the watchdog, so that whichever finishes last frees it. Network thread only.
template <class Socket>
struct Connection : std::enable_shared_from_this<Connection<Socket>> {
  // `tls` is kept for as long as the socket that uses it; null for a plain socket.
  template <class... Args>
  explicit Connection(asio::io_context& ioc, std::shared_ptr<ssl::context> tls, Args&&... args)
      : tlsContext(std::move(tls)), resolver(ioc), ws(std::forward<Args>(args)...), deadline(ioc) {}

  // Ends whatever is in progress; the pending operations complete with an error.
  void abort() {
    aborted = true;
    resolver.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
  }

  // Beast allows one write in flight, so frames wait their turn here.
  void send(std::string frame) {
    if (done)
      return;
    outbox.push_back(std::move(frame));
    if (!writing)
      writeNext();
  }

  void writeNext() {
    writing = true;
    ws.async_write(asio::buffer(outbox.front()),
                   [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                     self->outbox.pop_front();
                     if (ec)
                       self->outbox.clear();
                     if (self->outbox.empty()) {
                       self->writing = false;
                     } else {
                       self->writeNext();
                     }
                   });
  }

  std::shared_ptr<ssl::context> tlsContext;
  tcp::resolver resolver;
  Socket ws;
  // The handshake deadline until the Socket.IO connect, then the ping deadline.
  asio::steady_timer deadline;
  LiveSession session;
  std::deque<std::string> outbox;
  bool writing = false;
  bool done = false;
  bool aborted = false;
  bool timedOut = false;
};

template <class Socket>
asio::awaitable<void> watch(std::shared_ptr<Connection<Socket>> connection) {
  while (!connection->done) {
    beast::error_code ec;
    co_await connection->deadline.async_wait(capture(ec));
    if (connection->done)
      break;
    // A re-armed timer wakes the wait early; only a passed expiry counts.
    if (connection->deadline.expiry() <= asio::steady_timer::clock_type::now()) {
      connection->timedOut = true;
      connection->abort();
      break;
    }
  }
}

// How a connection ended: the text of the "error" notice (empty when it ended cleanly) and the
// reason given with "close".
struct Ending {
  std::string failure;
  std::string reason;
};

template <class Socket>
Ending readEnding(const beast::error_code& ec, const Connection<Socket>& connection) {
  if (connection.timedOut)
    return {"ping timeout", "ping timeout"};
  if (ec == websocket::error::closed)
    return {"", "transport close"};
  return {"transport error: " + ec.message(), "transport error"};
}

}  // namespace

struct LiveNetwork::Impl {
  Impl() : work(asio::make_work_guard(ioc)), thread([this] { ioc.run(); }) {}
  ~Impl() {
    work.reset();
    ioc.stop();
    thread.join();
  }

  // One context per set of trusted authorities, shared while any channel uses it.
  std::shared_ptr<ssl::context> tlsFor(const LiveChannelOptions& options) {
    std::lock_guard lock(mutex);
    auto& cached = tls[options.ca_file];
    if (auto context = cached.lock())
      return context;
    auto context = makeTlsContext(options);
    cached = context;
    return context;
  }

  asio::io_context ioc{1};
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<ssl::context>> tls;  // guarded by mutex
  std::thread thread;
};

LiveNetwork::LiveNetwork() : impl_(std::make_unique<Impl>()) {}

LiveNetwork::~LiveNetwork() = default;

namespace {

// Runs `job` on the network thread and waits for it; the channel's own code never runs there
// during the wait, so nothing it owns is touched after this returns.
void runOnNetwork(asio::io_context& ioc, std::function<void()> job) {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  asio::post(ioc, [&] {
    job();
    std::lock_guard lock(m);
    done = true;
    cv.notify_all();
  });
  std::unique_lock lock(m);
  cv.wait(lock, [&] { return done; });
}

}  // namespace

struct SocketIoClient::Impl {
  enum class Notice { Open, Error, Close };

  explicit Impl(std::shared_ptr<LiveNetwork> net)
      : network(net ? std::move(net) : std::make_shared<LiveNetwork>()),
        ioc(network->impl().ioc),
        retryTimer(ioc) {}
  ~Impl() { stop(); }

  bool start(const std::string& urlText, const LiveChannelOptions& newOptions);
  void stop();
  void send(std::string frame);
  void notify(Notice which, const std::string& text);

  asio::awaitable<void> run();
  template <class Socket>
  asio::awaitable<bool> drive(std::shared_ptr<Connection<Socket>> connection);
  template <class Socket>
  asio::awaitable<std::string> establish(Connection<Socket>& connection);
  template <class Socket>
  asio::awaitable<Ending> readLoop(std::shared_ptr<Connection<Socket>> connection, bool& opened);

  // Declared first so that it outlives every I/O object below.
  std::shared_ptr<LiveNetwork> network;
  asio::io_context& ioc;
  LiveEventDispatcher events;

  std::mutex noticeMutex;
  NoticeHandler openHandler, errorHandler, closeHandler;

  // The generation of the open connection, 0 while none is open; read by emits on the main thread.
  std::atomic<std::uint64_t> openGeneration{0};

  // Set before the thread starts, then used by the network thread only.
  LiveUrl url;
  LiveChannelOptions options;
  std::shared_ptr<ssl::context> tls;
  bool stopping = false;
  std::uint64_t generation = 0;
  std::function<void()> abortCurrent;
  std::function<void(std::string)> sendCurrent;
  asio::steady_timer retryTimer;

  // Main thread: whether run() was started and has not been waited for; and its end.
  bool running = false;
  std::mutex endMutex;
  std::condition_variable endChanged;
  bool ended = false;  // guarded by endMutex
};

bool SocketIoClient::Impl::start(const std::string& urlText, const LiveChannelOptions& newOptions) {
  auto parsed = parseLiveUrl(urlText);
  if (!parsed || (!parsed->secure && !newOptions.allow_plain))
    return false;
  std::shared_ptr<ssl::context> context;
  if (parsed->secure) {
    context = network->impl().tlsFor(newOptions);
    if (!context)
      return false;
  }
  stop();
  url = std::move(*parsed);
  options = newOptions;
  tls = std::move(context);
  stopping = false;
  ended = false;
  running = true;
  asio::co_spawn(ioc, run(), [this](std::exception_ptr error) {
    // Nothing in the loop is meant to throw; a silent dead channel would be worse than a crash.
    if (error)
      std::rethrow_exception(error);
    std::lock_guard lock(endMutex);
    ended = true;
    endChanged.notify_all();
  });
  return true;
}

void SocketIoClient::Impl::stop() {
  if (!running)
    return;
  running = false;
  asio::post(ioc, [this] {
    stopping = true;
    retryTimer.cancel();
    if (abortCurrent)
      abortCurrent();
  });
  // Every pending operation is cancelled above, so the loop ends and run() returns.
  {
    std::unique_lock lock(endMutex);
    endChanged.wait(lock, [this] { return ended; });
  }
  // The loop's frame is gone once its completion has returned: one more turn of the network
  // thread makes sure.
  runOnNetwork(ioc, [] {});
  openGeneration = 0;
  events.clear();
}

void SocketIoClient::Impl::send(std::string frame) {
  const auto target = openGeneration.load();
  if (target == 0)
    return;
  asio::post(ioc, [this, target, frame = std::move(frame)]() mutable {
    // An emit meant for a connection that has since ended is dropped, not carried over.
    if (target == generation && sendCurrent)
      sendCurrent(std::move(frame));
  });
}

void SocketIoClient::Impl::notify(Notice which, const std::string& text) {
  // Once close() has begun the owner may be half torn down: it hears nothing more.
  if (stopping)
    return;
  NoticeHandler handler;
  {
    std::lock_guard lock(noticeMutex);
    handler = which == Notice::Open    ? openHandler
              : which == Notice::Error ? errorHandler
                                       : closeHandler;
  }
  if (handler)
    handler(text);
}

asio::awaitable<void> SocketIoClient::Impl::run() {
  LiveBackoff backoff(options.reconnect_initial, options.reconnect_max, options.reconnect_jitter);
  while (!stopping) {
    bool opened = false;
    if (url.secure) {
      opened = co_await drive(std::make_shared<Connection<TlsSocket>>(ioc, tls, ioc, *tls));
    } else {
      opened = co_await drive(std::make_shared<Connection<PlainSocket>>(ioc, nullptr, ioc));
    }
    if (stopping)
      break;
    if (opened)
      backoff.reset();
    retryTimer.expires_after(backoff.next());
    beast::error_code ec;
    co_await retryTimer.async_wait(capture(ec));
  }
}

template <class Socket>
asio::awaitable<bool> SocketIoClient::Impl::drive(std::shared_ptr<Connection<Socket>> connection) {
  abortCurrent = [connection] { connection->abort(); };
  connection->deadline.expires_after(options.handshake_timeout);
  asio::co_spawn(ioc, watch(connection), asio::detached);

  bool opened = false;
  Ending ending;
  ending.failure = co_await establish(*connection);
  if (ending.failure.empty())
    ending = co_await readLoop(connection, opened);
  if (!opened && ending.failure.empty())
    ending.failure = "closed during handshake";

  connection->done = true;
  connection->deadline.cancel();
  connection->abort();
  abortCurrent = nullptr;
  if (opened) {
    openGeneration = 0;
    sendCurrent = nullptr;
  }
  if (!ending.failure.empty())
    notify(Notice::Error, ending.failure);
  if (opened)
    notify(Notice::Close, ending.reason);
  co_return opened;
}

template <class Socket>
asio::awaitable<std::string> SocketIoClient::Impl::establish(Connection<Socket>& connection) {
  // The URL's query carries the access token: error texts name the step, never the URL.
  auto failed = [&connection](const char* step, const beast::error_code& ec) {
    if (connection.timedOut)
      return std::string("handshake timeout");
    return std::string(step) + ": " + ec.message();
  };
  beast::error_code ec;
  auto endpoints =
      co_await connection.resolver.async_resolve(url.host, std::to_string(url.port), capture(ec));
  if (ec || connection.aborted)
    co_return failed("resolve", ec);
  auto& tcpStream = beast::get_lowest_layer(connection.ws);
  co_await tcpStream.async_connect(endpoints, capture(ec));
  if (ec || connection.aborted)
    co_return failed("connect", ec);
  tcpStream.socket().set_option(tcp::no_delay(true), ec);

  if constexpr (std::is_same_v<Socket, TlsSocket>) {
    auto& tlsStream = connection.ws.next_layer();
    // SNI carries names only; an address is checked against the certificate's IP entries.
    if (!url.hostIsAddress())
      SSL_set_tlsext_host_name(tlsStream.native_handle(), url.host.c_str());
    tlsStream.set_verify_callback(ssl::host_name_verification(url.host));
    co_await tlsStream.async_handshake(ssl::stream_base::client, capture(ec));
    if (ec || connection.aborted)
      co_return failed("tls", ec);
  }

  connection.ws.set_option(websocket::stream_base::timeout{options.handshake_timeout,
                                                           websocket::stream_base::none(), false});
  connection.ws.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
    request.set(beast::http::field::user_agent, "lottamo-live/1");
  }));
  // The message size is capped by the read loop, chunk by chunk.
  connection.ws.read_message_max(0);
  co_await connection.ws.async_handshake(url.hostHeader(), url.target, capture(ec));
  if (ec || connection.aborted)
    co_return failed("websocket handshake", ec);
  connection.ws.text(true);
  co_return std::string();
}

template <class Socket>
asio::awaitable<Ending> SocketIoClient::Impl::readLoop(
    std::shared_ptr<Connection<Socket>> connection, bool& opened) {
  beast::flat_buffer buffer;
  for (;;) {
    beast::error_code ec;
    co_await connection->ws.async_read_some(buffer, kReadChunk, capture(ec));
    if (ec) {
      if (!opened && connection->timedOut)
        co_return Ending{"handshake timeout", ""};
      co_return readEnding(ec, *connection);
    }
    // Checked here rather than by Beast: its own limit would start a close handshake and wait
    // for the server to finish sending the oversize message.
    if (buffer.size() > options.max_message_bytes) {
      co_return Ending{"message too big", "transport error"};
    }
    if (!connection->ws.is_message_done())
      continue;
    if (!connection->ws.got_text()) {
      // Binary attachments are not supported; their packets are skipped.
      buffer.clear();
      continue;
    }
    const std::string_view frame(static_cast<const char*>(buffer.cdata().data()), buffer.size());
    auto step = connection->session.onFrame(frame);
    buffer.clear();
    for (auto& reply : step.replies)
      connection->send(std::move(reply));
    if (step.connected) {
      opened = true;
      openGeneration = ++generation;
      sendCurrent = [connection](std::string frame) { connection->send(std::move(frame)); };
    }
    const bool live = connection->session.phase() == LiveSession::Phase::Connected;
    if (step.connected || (step.pinged && live)) {
      connection->deadline.expires_after(connection->session.pingDeadline());
    }
    if (step.connected)
      notify(Notice::Open, connection->session.sid());
    if (step.event)
      events.push(std::move(*step.event));
    if (step.ending == LiveSession::Ending::Failed)
      co_return Ending{step.reason, "transport error"};
    if (step.ending == LiveSession::Ending::Closed)
      co_return Ending{"", step.reason};
  }
}

SocketIoClient::SocketIoClient(std::shared_ptr<LiveNetwork> network)
    : impl_(std::make_unique<Impl>(std::move(network))) {}

SocketIoClient::~SocketIoClient() = default;

bool SocketIoClient::connect(const std::string& url, const LiveChannelOptions& options) {
  return impl_->start(url, options);
}

void SocketIoClient::on(std::string_view eventName, EventHandler handler) {
  impl_->events.on(eventName, std::move(handler));
}

void SocketIoClient::onOpen(NoticeHandler handler) {
  std::lock_guard lock(impl_->noticeMutex);
  impl_->openHandler = std::move(handler);
}

void SocketIoClient::onError(NoticeHandler handler) {
  std::lock_guard lock(impl_->noticeMutex);
  impl_->errorHandler = std::move(handler);
}

void SocketIoClient::onClose(NoticeHandler handler) {
  std::lock_guard lock(impl_->noticeMutex);
  impl_->closeHandler = std::move(handler);
}

void SocketIoClient::emit(std::string_view eventName) {
  if (isConnected())
    impl_->send(encodeEvent(eventName));
}

void SocketIoClient::emit(std::string_view eventName, const nlohmann::ordered_json& payload) {
  if (isConnected())
    impl_->send(encodeEvent(eventName, payload));
}

void SocketIoClient::update() {
  impl_->events.dispatch();
}

bool SocketIoClient::isConnected() const {
  return impl_->openGeneration.load() != 0;
}

void SocketIoClient::close() {
  impl_->stop();
}

}  // namespace engine
