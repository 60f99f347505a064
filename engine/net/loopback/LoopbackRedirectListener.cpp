/*
 * Runs a small HTTP server on a thread of its own until the sign-in redirect has come. The
 * constructor opens the port on the caller's thread, so a failure throws there, and then starts
 * the io_context. acceptLoop spawns one serve coroutine per accepted connection, and serve answers
 * a single request. When that request is the redirect, its target travels through the
 * MainThreadQueue into an optional shared with the listener object, and the acceptor closes.
 * Sockets, open_ and finished_ are touched by the network thread once it runs, so they need no
 * lock.
 */
#include "engine/net/loopback/LoopbackRedirectListener.h"

#include <fcntl.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Caps both the read buffer and the parser, so a request with a longer header fails in async_read
// and gets no answer.
constexpr std::size_t kHeaderLimit = 8 * 1024;
constexpr std::size_t kMaxConnections = 8;
// A browser sends its request at once; a connection that stays silent is dropped.
constexpr std::chrono::seconds kPerConnection{10};

// Makes an awaited operation store its error in ec instead of throwing from co_await; ec must live
// until the operation completes.
auto capture(beast::error_code& ec) {
  return asio::redirect_error(asio::use_awaitable, ec);
}

// Without a '?' find gives npos and the whole target is kept; "/callback?code=abc" gives
// "/callback".
std::string_view pathOf(std::string_view target) {
  return target.substr(0, target.find('?'));
}

}  // namespace

// Network thread only, except construction and destruction.
class LoopbackRedirectListener::Server {
 public:
  Server(MainThreadQueue& queue, std::string path, PageFor pageFor,
         std::weak_ptr<std::optional<std::string>> sink)
      : queue_(queue),
        path_(std::move(path)),
        pageFor_(std::move(pageFor)),
        sink_(std::move(sink)),
        acceptor_(ioc_) {
    // Port 0 lets the system choose; the real number can be read back only after the bind.
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
    beast::error_code ec;
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) {
      // A browser started later must not inherit the listening socket.
      ::fcntl(acceptor_.native_handle(), F_SETFD, FD_CLOEXEC);
      acceptor_.bind(endpoint, ec);
    }
    if (!ec)
      acceptor_.listen(static_cast<int>(kMaxConnections), ec);
    if (ec)
      throw std::runtime_error("no loopback port for the sign-in redirect: " + ec.message());
    port_ = acceptor_.local_endpoint().port();
    // The accept loop is queued before the thread starts, because run() returns as soon as it has
    // no work.
    asio::co_spawn(ioc_, acceptLoop(), asio::detached);
    thread_ = std::thread([this] { ioc_.run(); });
  }

  ~Server() {
    // Closing every socket ends every coroutine, and with them the thread's work.
    asio::post(ioc_, [this] {
      beast::error_code ignored;
      acceptor_.close(ignored);
      for (beast::tcp_stream* stream : open_)
        stream->socket().close(ignored);
    });
    thread_.join();
  }

  int port() const { return port_; }

 private:
  asio::awaitable<void> acceptLoop() {
    while (acceptor_.is_open()) {
      beast::error_code ec;
      // Closing the acceptor completes a pending accept with operation_aborted, which is how this
      // loop ends.
      tcp::socket socket = co_await acceptor_.async_accept(capture(ec));
      if (ec == asio::error::operation_aborted || !acceptor_.is_open())
        co_return;
      if (ec)
        continue;
      // With eight connections being served, a ninth is accepted and closed at once without an
      // answer.
      if (open_.size() >= kMaxConnections) {
        socket.close(ec);
        continue;
      }
      asio::co_spawn(ioc_, serve(std::move(socket)), asio::detached);
    }
  }

  asio::awaitable<void> serve(tcp::socket socket) {
    ::fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
    beast::tcp_stream stream(std::move(socket));
    open_.insert(&stream);
    // Declared after stream and so destroyed before it: on each way out of the coroutine the
    // pointer leaves open_ while the stream still exists.
    struct Forget {
      std::set<beast::tcp_stream*>& open;
      beast::tcp_stream* stream;
      ~Forget() { open.erase(stream); }
    } forget{open_, &stream};

    // One deadline covers reading and writing together, since it is not renewed between them.
    stream.expires_after(kPerConnection);
    beast::flat_buffer buffer(kHeaderLimit);
    http::request_parser<http::empty_body> parser;
    parser.header_limit(kHeaderLimit);
    beast::error_code ec;
    co_await http::async_read(stream, buffer, parser, capture(ec));
    if (ec)
      co_return;
    const auto& request = parser.get();
    const std::string target(request.target());
    // The path must match exactly, so "/callback/" is not the redirect. Once finished_ is set, a
    // second matching GET on a connection that was already accepted gets 404.
    const bool theRedirect =
        !finished_ && request.method() == http::verb::get && pathOf(target) == path_;

    http::response<http::string_body> response;
    response.version(11);
    response.keep_alive(false);
    response.set(http::field::cache_control, "no-store");
    if (theRedirect) {
      finished_ = true;
      // Posted before the answer is written, so the result reaches the main thread even if the
      // browser hangs up early.
      deliver(target);
      response.result(http::status::ok);
      response.set(http::field::content_type, "text/html; charset=utf-8");
      response.body() = pageFor_(target);
    } else {
      response.result(http::status::not_found);
      response.set(http::field::content_type, "text/plain; charset=utf-8");
      response.body() = "Not found\n";
    }
    // Sets Content-Length from the finished body, so it has to follow the body.
    response.prepare_payload();
    co_await http::async_write(stream, response, capture(ec));
    stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    // Ends acceptLoop; the thread then runs out of work when the remaining connections are done.
    if (theRedirect)
      acceptor_.close(ec);
  }

  void deliver(const std::string& target) {
    queue_.post([sink = sink_, target] {
      // The task may run after the listener is gone; the weak pointer has then expired and the
      // target is dropped.
      if (auto received = sink.lock())
        *received = target;
    });
  }

  MainThreadQueue& queue_;
  const std::string path_;
  const PageFor pageFor_;
  const std::weak_ptr<std::optional<std::string>> sink_;
  asio::io_context ioc_{1};
  // Built on ioc_, so it must stay declared after it.
  tcp::acceptor acceptor_;
  std::set<beast::tcp_stream*> open_;
  bool finished_ = false;
  int port_ = 0;
  std::thread thread_;
};

LoopbackRedirectListener::LoopbackRedirectListener(MainThreadQueue& queue, std::string path,
                                                   PageFor pageFor)
    : path_(std::move(path)), received_(std::make_shared<std::optional<std::string>>()) {
  // The path parameter has been moved from by now, so the member is passed on. The server gets
  // received_ as a weak pointer and does not keep it alive.
  server_ = std::make_unique<Server>(queue, path_, std::move(pageFor), received_);
  port_ = server_->port();
}

// Defined here because unique_ptr needs the complete Server to delete it. server_ is the last
// member and goes first, joining the thread before received_ is released.
LoopbackRedirectListener::~LoopbackRedirectListener() = default;

std::string LoopbackRedirectListener::redirectUri() const {
  return "http://127.0.0.1:" + std::to_string(port_) + path_;
}

}  // namespace engine
