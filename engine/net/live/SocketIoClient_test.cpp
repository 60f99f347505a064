// Conformance of the live-channel transport against the real socket.io server (npm "socket.io" 4,
// tests/peers/live/server.js) over TLS with certificates made for the test.
#include "engine/net/live/SocketIoClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <future>

#include "engine/core/MainThreadQueue.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/RunUntil.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TestCertificates.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using nlohmann::ordered_json;
using testsupport::CertKeyFiles;
using testsupport::PeerProcess;

// Ends inside the query, so whatever is appended must start with "&": with "&accesstoken=tok" the
// server gets EIO, transport and accesstoken as three parameters.
constexpr const char* kBase = "/lottamo/socket.io/?EIO=4&transport=websocket";

// Tests fill this by position, so the field order matters: {&certs.server(), 0, 300, 300} sets
// port 0 and both ping values to 300. The certificate is borrowed and must be set, as startPeer()
// reads through the pointer unchecked.
struct PeerSettings {
  const CertKeyFiles* cert = nullptr;
  // 0 leaves "--port" off the command line; a restarted server is given its predecessor's port
  // here, because the client keeps retrying the same URL.
  int port = 0;
  int pingInterval = 25000;
  int pingTimeout = 20000;
};

// The server belongs to the returned pointer, and a test takes it down by resetting that pointer.
// The settings are needed only during the call, since their values are copied into the command.
std::unique_ptr<PeerProcess> startPeer(const PeerSettings& settings) {
  std::vector<std::string> command{"node",
                                   testsupport::sourcePath("tests/peers/live/server.js").string(),
                                   "--cert",
                                   settings.cert->cert,
                                   "--key",
                                   settings.cert->key,
                                   "--ping-interval",
                                   std::to_string(settings.pingInterval),
                                   "--ping-timeout",
                                   std::to_string(settings.pingTimeout)};
  if (settings.port != 0) {
    command.push_back("--port");
    command.push_back(std::to_string(settings.port));
  }
  return std::make_unique<PeerProcess>(command);
}

// libcurl may call this several times for one answer, so the pieces are appended by length; the
// data has no terminating zero. Returning anything other than the full byte count would make curl
// abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Sends a command to the peer's control endpoint; its JSON answer (null when it failed).
json control(const PeerProcess& peer, const std::string& command, const json& body = {}) {
  // The peer's first output line is a JSON object that holds the port of its control endpoint. It
  // is plain HTTP on the loopback address, apart from the TLS port under test.
  const int port = json::parse(peer.firstLine())["control"].get<int>();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + command;
  // The default body is a null value, whose dump() would be the text "null"; an empty object is
  // sent in its place.
  const std::string text = body.is_null() ? "{}" : body.dump();
  std::string answer;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Setting the fields makes the request a POST. curl keeps just the pointer, so the text has to
  // live until curl_easy_perform() returns.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  // Limits the whole transfer to ten seconds, so that a stuck peer fails the test and does not
  // hang it. The option is read as a long, hence the suffix.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // An ASSERT cannot be used in a function that returns a value, so a failed request is recorded
  // here and the function goes on to its return.
  EXPECT_EQ(result, CURLE_OK) << command;
  return json::parse(answer, nullptr, false);
}

// Exceptions are off: a line that is not JSON gives a discarded value, which is not an object and
// so matches no event in isEvent().
json parseLine(const std::string& line) {
  return json::parse(line, nullptr, false);
}

bool isEvent(const json& line, const char* event) {
  // The object check has to come first, because value() throws on anything that is not an object.
  return line.is_object() && line.value("event", "") == event;
}

bool isReceived(const json& line, const std::string& name) {
  return isEvent(line, "received") && line.value("name", "") == name;
}

// The peer's lines of one kind, in order.
std::vector<json> peerLines(const PeerProcess& peer, const char* event) {
  // Holds what the peer has printed up to now. A test that counts these lines first waits for the
  // last one it expects, or the count could come too early.
  std::vector<json> found;
  for (const auto& text : peer.lines()) {
    auto line = parseLine(text);
    if (isEvent(line, event))
      found.push_back(std::move(line));
  }
  return found;
}

// Waits until the peer has printed `count` lines that match.
std::optional<json> waitForPeer(PeerProcess& peer, const std::function<bool(const json&)>& match,
                                int count = 1, std::chrono::milliseconds timeout = 20s) {
  // Grows only on a match, so the predicate turns true at exactly the match numbered `count`. With
  // count 2, the first "connection" line makes it 1 and is passed over, and the second makes it 2
  // and is returned.
  int seen = 0;
  auto line = peer.waitForLine(
      [&](const std::string& text) { return match(parseLine(text)) && ++seen == count; }, timeout);
  if (!line)
    return std::nullopt;
  return parseLine(*line);
}

// Resumes a peer stopped with SIGSTOP, also when an assertion leaves the test early.
struct ResumeOnExit {
  pid_t pid;
  // Continuing a process that is already running does no harm, so a test may also resume the peer
  // itself before this runs.
  ~ResumeOnExit() { kill(pid, SIGCONT); }
};

// One client with the notices it gave, as the main thread saw them. The notices arrive on the
// network thread and are handed over through the main-thread queue, as the client's code does.
struct Observed {
  explicit Observed(const std::string& caFile, std::shared_ptr<LiveNetwork> network = nullptr)
      : client(std::make_unique<SocketIoClient>(std::move(network))) {
    // The client then verifies against the test's own authority and not the system's default
    // paths, which is what makes the other certificates fail.
    options.ca_file = caFile;
    // Short times, so that a failed handshake and several retries fit well within the 20 second
    // default of the waits.
    options.handshake_timeout = 1500ms;
    options.reconnect_initial = 50ms;
    options.reconnect_max = 300ms;
    // The handlers hold `this`, so the object must stay where it is; tests with several channels
    // keep each one behind a pointer.
    client->onOpen([this](const std::string& text) { note(opens, text); });
    client->onError([this](const std::string& text) { note(errors, text); });
    client->onClose([this](const std::string& text) { note(closes, text); });
  }

  void note(std::vector<std::string>& list, const std::string& text) {
    // `destroyed` is set once the client's destructor has returned, so a notice given during
    // destruction is not counted, and one given after it is.
    if (destroyed)
      ++late;
    // The text is copied because the reference ends with the call. The list is captured by
    // reference, which holds because the lists are members that outlive the client.
    queue.post([&list, text] { list.push_back(text); });
  }

  // True means that the URL and the CA file were accepted and the attempts have begun, not that a
  // connection is open; tests wait for "open" separately.
  bool connect(int port, const std::string& query = "&accesstoken=tok",
               const std::string& host = "127.0.0.1") {
    return client->connect("wss://" + host + ":" + std::to_string(port) + kBase + query, options);
  }

  // Each turn calls update(), which hands out the events on the calling thread, so event handlers
  // can fill plain vectors without a lock. It needs a live client and must not be used after
  // destroyPromptly().
  bool pumpUntil(const std::function<bool()>& done, std::string_view what,
                 std::chrono::milliseconds timeout = 20s) {
    return testsupport::runUntil(
        queue,
        [&] {
          client->update();
          return done();
        },
        timeout, what);
  }

  // Looks through the whole list because each failed retry adds its own error, so the position of
  // a given text is not fixed.
  bool hasError(const std::string& text) const {
    return std::find(errors.begin(), errors.end(), text) != errors.end();
  }

  // Destroys the client on another thread; false if it did not return within the watchdog.
  bool destroyPromptly() {
    // The destructor waits for the network thread, so it runs on a second thread while this one
    // keeps the time.
    auto done = std::async(std::launch::async, [this] {
      client.reset();
      destroyed = true;
    });
    if (done.wait_for(15s) == std::future_status::ready)
      return true;
    ADD_FAILURE() << "destruction hangs";
    // The future from std::async waits for its task when it is destroyed, so returning from here
    // would hang as well. Ending the process is the way out.
    std::abort();
  }

  MainThreadQueue queue;
  // Session ids, error texts and close reasons, in the order given. Tests count them to tell a
  // first connection from a reconnect: two entries in `opens` mean that it came back once.
  std::vector<std::string> opens, errors, closes;
  // Atomic because the destroying thread writes it and the network thread reads it; `late` is
  // written on the network thread and read by the test.
  std::atomic<bool> destroyed{false};
  std::atomic<int> late{0};
  LiveChannelOptions options;
  // Last, so it is destroyed first and its thread stops before the rest goes.
  std::unique_ptr<SocketIoClient> client;
};

class SocketIoClientTest : public ::testing::Test {
 protected:
  // Has to stay above `live`, whose initializer asks it for the CA file.
  testsupport::TestCertificates certs;
  Observed live{certs.ca().cert};
};

TEST_F(SocketIoClientTest, HandshakeQueryReachesTheServer) {
  auto peer = startPeer({&certs.server()});
  // Spaces, quotes, braces and an empty value are passed as they are; the checks below expect the
  // server to read back the very same text.
  const std::string query =
      "&accesstoken=tok-123&gameCacheId=&sysinfo={\"os\":\"Linux 6.1\",\"deviceName\":\"Ann's "
      "PC\"}&userId=ann@example.com&name=Ann Lee&buildVersion=42&game_name=com.znqgames.lottamo";
  ASSERT_TRUE(live.connect(peer->port(), query));
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 1; }, "open"));
  EXPECT_TRUE(live.client->isConnected());
  EXPECT_TRUE(live.errors.empty());

  auto connection = waitForPeer(*peer, [](const json& l) { return isEvent(l, "connection"); });
  ASSERT_TRUE(connection);
  const auto& q = (*connection)["query"];
  EXPECT_EQ(q["EIO"], "4");
  EXPECT_EQ(q["transport"], "websocket");
  EXPECT_EQ(q["accesstoken"], "tok-123");
  EXPECT_EQ(q["gameCacheId"], "");
  EXPECT_EQ(json::parse(q["sysinfo"].get<std::string>()),
            json({{"os", "Linux 6.1"}, {"deviceName", "Ann's PC"}}));
  EXPECT_EQ(q["userId"], "ann@example.com");
  EXPECT_EQ(q["name"], "Ann Lee");
  EXPECT_EQ(q["buildVersion"], "42");
  EXPECT_EQ(q["game_name"], "com.znqgames.lottamo");
  // "open" carries the Socket.IO session id the server gave this socket.
  EXPECT_EQ(live.opens[0], (*connection)["id"]);
}

TEST_F(SocketIoClientTest, HostNamesAreVerifiedByName) {
  auto peer = startPeer({&certs.server()});
  ASSERT_TRUE(live.connect(peer->port(), "&accesstoken=tok", "localhost"));
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 1; }, "open via localhost"));
}

TEST_F(SocketIoClientTest, EventsFlowBothWaysInOrder) {
  auto peer = startPeer({&certs.server()});
  std::vector<ordered_json> seen;
  live.client->on("seq", [&](const JsonView& payload) { seen.push_back(payload.toJson()); });
  ASSERT_TRUE(live.connect(peer->port()));
  ASSERT_TRUE(live.pumpUntil([&] { return live.client->isConnected(); }, "open"));

  control(*peer, "/emit", {{"name", "seq"}, {"count", 1000}, {"payload", {{"schid", "4711"}}}});
  ASSERT_TRUE(live.pumpUntil([&] { return seen.size() >= 1000; }, "1000 events"));
  // The wait above accepts 1000 or more; the exact count then catches an event delivered twice.
  ASSERT_EQ(seen.size(), 1000u);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(seen[i]["n"], i);
    ASSERT_EQ(seen[i]["schid"], "4711");
  }

  const ordered_json join = {{"schid", "12"}, {"gamedate", "2024-05-01 18:30"}, {"gender", 1}};
  live.client->emit("join", join);
  live.client->emit("cachegames");
  for (int i = 0; i < 100; ++i)
    live.client->emit("num", {{"n", i}});
  // The events share one connection and keep their order, so once the hundredth "num" is there,
  // "join" and "cachegames" are too: 1 + 1 + 100 = 102 lines.
  ASSERT_TRUE(waitForPeer(
      *peer, [](const json& l) { return isReceived(l, "num"); }, 100));
  auto received = peerLines(*peer, "received");
  ASSERT_EQ(received.size(), 102u);
  EXPECT_EQ(received[0]["name"], "join");
  // The payload is an ordered_json and the peer's line a json, so it goes through text to become
  // comparable. The arguments form an array: one element for a payload, none for an emit without
  // one.
  EXPECT_EQ(received[0]["args"], json::array({json::parse(join.dump())}));
  EXPECT_EQ(received[1]["name"], "cachegames");
  EXPECT_EQ(received[1]["args"], json::array());
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(received[2 + i]["args"][0]["n"], i);
}

TEST_F(SocketIoClientTest, ChannelsOnOneNetworkEachGetAllTheirEventsAndOneClosingLeavesTheOthers) {
  auto peer = startPeer({&certs.server()});
  auto network = std::make_shared<LiveNetwork>();
  std::vector<std::unique_ptr<Observed>> channels;
  // Sized once, before any handler refers to it, and never resized, so the handlers' references to
  // the outer vector and its elements hold.
  std::vector<std::vector<int>> seen(3);
  for (int i = 0; i < 3; ++i) {
    channels.push_back(std::make_unique<Observed>(certs.ca().cert, network));
    channels[i]->client->on(
        "seq", [&seen, i](const JsonView& p) { seen[i].push_back(p["n"].get<int>()); });
    ASSERT_TRUE(channels[i]->connect(peer->port()));
  }
  // Every channel has to be open before the peer emits, or a late one would miss part of the 300
  // events.
  for (auto& c : channels)
    ASSERT_TRUE(c->pumpUntil([&] { return c->client->isConnected(); }, "open"));
  control(*peer, "/emit", {{"name", "seq"}, {"count", 300}});
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(channels[i]->pumpUntil([&] { return seen[i].size() >= 300; }, "300 events"));

  // The first goes away while events still flow; the others hear every one, in order.
  control(*peer, "/emit", {{"name", "seq"}, {"count", 300}});
  ASSERT_TRUE(channels[0]->destroyPromptly());
  for (int i = 1; i < 3; ++i) {
    ASSERT_TRUE(channels[i]->pumpUntil([&] { return seen[i].size() >= 600; }, "600 events"));
    ASSERT_EQ(seen[i].size(), 600u);
    // Each run numbers its events from 0, so the second starts over: entry 350 must hold 50.
    for (int n = 0; n < 600; ++n)
      ASSERT_EQ(seen[i][n], n % 300);
  }
  // Destroying the first client gives up its share of the network while the others keep the thread
  // running, so a stray notice would still have a thread to arrive on.
  EXPECT_EQ(channels[0]->late, 0);
  channels[1]->client->emit("still-here");
  ASSERT_TRUE(waitForPeer(*peer, [](const json& l) { return isReceived(l, "still-here"); }));
}

TEST_F(SocketIoClientTest, SilentServerIsNoticedAndTheClientReconnects) {
  // Short ping times, so the client's ping deadline passes soon after the server falls silent.
  auto peer = startPeer({&certs.server(), 0, 300, 300});
  ASSERT_TRUE(live.connect(peer->port()));
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 1; }, "open"));

  // A stopped process keeps its sockets open but sends nothing: no pings, no close.
  ASSERT_EQ(kill(peer->pid(), SIGSTOP), 0);
  ResumeOnExit resume{peer->pid()};
  ASSERT_TRUE(live.pumpUntil([&] { return live.hasError("ping timeout"); }, "ping timeout"));
  // The client marks itself closed before it gives the "error" notice, and the stopped server
  // cannot complete a new handshake, so this holds as soon as the error is seen.
  EXPECT_FALSE(live.client->isConnected());
  ASSERT_TRUE(live.pumpUntil([&] { return live.closes.size() == 1; }, "close"));
  EXPECT_EQ(live.closes[0], "ping timeout");
  // Attempts against the stopped server get a TCP connection but never a TLS answer.
  ASSERT_TRUE(
      live.pumpUntil([&] { return live.hasError("handshake timeout"); }, "handshake timeout"));

  kill(peer->pid(), SIGCONT);
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 2; }, "open again"));
  EXPECT_TRUE(live.client->isConnected());
}

TEST_F(SocketIoClientTest, ServerRestartIsSurvivedAndEmitsWhileDownAreDropped) {
  auto peer = startPeer({&certs.server()});
  // Read while the peer still exists; the second server has to listen on the same port.
  const int port = peer->port();
  ASSERT_TRUE(live.connect(port));
  live.client->emit("too-early");
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 1; }, "open"));
  live.client->emit("first");
  ASSERT_TRUE(waitForPeer(*peer, [](const json& l) { return isReceived(l, "first"); }));

  peer.reset();
  ASSERT_TRUE(live.pumpUntil([&] { return live.closes.size() == 1; }, "close"));
  EXPECT_FALSE(live.client->isConnected());
  EXPECT_FALSE(live.errors.empty());
  live.client->emit("while-down", {{"lost", true}});

  peer = startPeer({&certs.server(), port});
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 2; }, "open after restart"));
  live.client->emit("after");
  ASSERT_TRUE(waitForPeer(*peer, [](const json& l) { return isReceived(l, "after"); }));
  // Emits go out in order on one connection, so "after" arriving alone shows the others dropped.
  auto received = peerLines(*peer, "received");
  // The restarted peer is a new process with its own output, so "first" is not among its lines. An
  // emit carried over from the time without a connection would make this 2.
  ASSERT_EQ(received.size(), 1u);
  auto connections = peerLines(*peer, "connection");
  ASSERT_EQ(connections.size(), 1u);
  // A reconnect uses the stored URL again, query included.
  EXPECT_EQ(connections[0]["query"]["accesstoken"], "tok");
}

TEST_F(SocketIoClientTest, OversizeMessageClosesTheConnectionAndTheClientReconnects) {
  auto peer = startPeer({&certs.server()});
  std::vector<std::size_t> bigs;
  live.client->on("big",
                  [&](const JsonView& payload) { bigs.push_back(payload["blob"].text().size()); });
  ASSERT_TRUE(live.connect(peer->port()));
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 1; }, "open"));

  // Just under the 1 MiB cap with its framing, then well over it.
  control(*peer, "/oversize", {{"bytes", 1000000}});
  ASSERT_TRUE(live.pumpUntil([&] { return bigs.size() == 1; }, "event under the cap"));
  // Twice the cap, 2097152 bytes. The client adds at most 65536 bytes per read, so it gives up by
  // 1048576 + 65536 = 1114112 bytes, with much of the message still unread.
  control(*peer, "/oversize", {{"bytes", 2 * 1024 * 1024}});
  ASSERT_TRUE(live.pumpUntil([&] { return live.hasError("message too big"); }, "too big"))
      << testing::PrintToString(live.errors) << testing::PrintToString(live.closes);
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 2; }, "open again"));
  EXPECT_EQ(live.closes.size(), 1u);
  // The oversize event must not reach the handler, not even in part.
  EXPECT_EQ(bigs, std::vector<std::size_t>{1000000});
}

TEST_F(SocketIoClientTest, UntrustedCertificatesAreRefusedBeforeTheHandshake) {
  struct Case {
    const char* what;
    const CertKeyFiles& cert;
    const char* host;
  };
  const Case cases[] = {
      {"self-signed", certs.selfSigned(), "127.0.0.1"},
      {"another CA", certs.fromOtherCa(), "127.0.0.1"},
      {"other host by address", certs.wrongHost(), "127.0.0.1"},
      {"other host by name", certs.wrongHost(), "localhost"},
      {"expired", certs.expired(), "127.0.0.1"},
  };
  // Each case has its own server and client, so that errors[0] comes from the first attempt
  // against that certificate.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto peer = startPeer({&c.cert});
    Observed client(certs.ca().cert);
    ASSERT_TRUE(client.connect(peer->port(), "&accesstoken=secret-token", c.host));
    ASSERT_TRUE(client.pumpUntil([&] { return !client.errors.empty(); }, "error"));
    // rfind() from position 0 can match only at the start, so this tests the prefix. It shows that
    // the attempt failed in the TLS step, before the request that carries the query was sent.
    EXPECT_EQ(client.errors[0].rfind("tls: ", 0), 0u) << client.errors[0];
    EXPECT_EQ(client.errors[0].find("secret-token"), std::string::npos);
    EXPECT_TRUE(client.opens.empty());
    EXPECT_FALSE(client.client->isConnected());
    // The server saw the TLS handshake fail and never a Socket.IO connection or the token.
    EXPECT_TRUE(waitForPeer(*peer, [](const json& l) { return isEvent(l, "tlsError"); }));
    EXPECT_EQ(control(*peer, "/state")["connections"], 0);
    EXPECT_TRUE(peerLines(*peer, "connection").empty());
  }
}

TEST_F(SocketIoClientTest, UnusableUrlsAndCaFilesAreRefusedAtConnect) {
  // No server is needed: connect() returns false before any attempt starts. This URL is refused
  // for its fragment, the next one for being plain while allow_plain is not set.
  EXPECT_FALSE(live.client->connect("wss://127.0.0.1:1/x?EIO=4#f", live.options));
  EXPECT_FALSE(live.client->connect("ws://127.0.0.1:1/x?EIO=4", live.options));
  auto missingCa = live.options;
  missingCa.ca_file = (certs.folder() / "missing.pem").string();
  EXPECT_FALSE(live.client->connect("wss://127.0.0.1:1/x?EIO=4", missingCa));
}

TEST_F(SocketIoClientTest, DestructionIsPromptInEveryStateAndSilentAfter) {
  enum class State { Connecting, Connected, Reconnecting };
  for (State state : {State::Connecting, State::Connected, State::Reconnecting}) {
    SCOPED_TRACE(static_cast<int>(state));
    auto peer = startPeer({&certs.server()});
    std::optional<ResumeOnExit> resume;
    Observed client(certs.ca().cert);
    // All longer than the 15 second watchdog, so a destructor that sat out a timer and did not
    // cancel it would be caught.
    client.options.handshake_timeout = 30s;
    client.options.reconnect_initial = 30s;
    client.options.reconnect_max = 30s;
    if (state == State::Connecting) {
      // The TLS handshake then waits on a server that never answers.
      ASSERT_EQ(kill(peer->pid(), SIGSTOP), 0);
      resume.emplace(ResumeOnExit{peer->pid()});
    }
    ASSERT_TRUE(client.connect(peer->port()));
    if (state != State::Connecting) {
      ASSERT_TRUE(client.pumpUntil([&] { return client.opens.size() == 1; }, "open"));
      control(*peer, "/emit", {{"name", "seq"}, {"count", 50}});
    }
    if (state == State::Reconnecting) {
      control(*peer, "/disconnect");
      ASSERT_TRUE(client.pumpUntil([&] { return client.closes.size() == 1; }, "close"));
    }
    ASSERT_TRUE(client.destroyPromptly());
    // Whatever the peer does now reaches no one.
    peer.reset();
    // Runs what was posted before the destruction. `late` is counted in note() itself, so it does
    // not depend on these jobs.
    client.queue.runPending();
    EXPECT_EQ(client.late, 0);
  }
}

TEST_F(SocketIoClientTest, ServerDisconnectEndsWithCloseOnlyAndReconnects) {
  auto peer = startPeer({&certs.server()});
  ASSERT_TRUE(live.connect(peer->port()));
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 1; }, "open"));
  control(*peer, "/disconnect");
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 2; }, "open again"));
  // The server's goodbye is an orderly end with an empty failure text, so "close" comes without an
  // "error". It was queued before the second "open", so the list is complete here.
  EXPECT_EQ(live.closes, std::vector<std::string>{"io server disconnect"});
  EXPECT_TRUE(live.errors.empty());
}

TEST_F(SocketIoClientTest, CloseEndsTheConnectionAndConnectStartsAgain) {
  auto peer = startPeer({&certs.server()});
  ASSERT_TRUE(live.connect(peer->port()));
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 1; }, "open"));
  // Waits for the connection's loop to end on the network thread, so isConnected() is false as
  // soon as it returns.
  live.client->close();
  EXPECT_FALSE(live.client->isConnected());
  ASSERT_TRUE(waitForPeer(*peer, [](const json& l) { return isEvent(l, "disconnect"); }));
  // close() is silent: the connection it ended gives no "close".
  live.queue.runPending();
  EXPECT_TRUE(live.closes.empty());

  // The handlers set in the constructor are kept across close(), so the new connection's "open"
  // becomes the second entry.
  ASSERT_TRUE(live.connect(peer->port(), "&accesstoken=second"));
  ASSERT_TRUE(live.pumpUntil([&] { return live.opens.size() == 2; }, "open after close"));
  // The peer's report of the connection may reach us after the client's "open".
  auto second = waitForPeer(
      *peer, [](const json& l) { return isEvent(l, "connection"); }, 2);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["query"]["accesstoken"], "second");
  // Exactly two: the client did not reconnect by itself between close() and the second connect().
  EXPECT_EQ(peerLines(*peer, "connection").size(), 2u);
}

}  // namespace
}  // namespace engine
