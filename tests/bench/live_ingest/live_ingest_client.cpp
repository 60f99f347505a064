// The C++ side of the ingest benchmark: connects like the client does, asks the server for a
// flood of events, and dispatches each to a handler on the main thread during a 60 Hz frame loop.
// Prints one JSON line with what it received; the harness measures the process around it.
//
//   live_ingest_client URL CA_FILE COUNT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/net/live/SocketIoClient.h"

namespace {

// Each event is this body plus its number "n": about 150 bytes on the wire, as node_client.js.
nlohmann::ordered_json floodRequest(long count) {
  nlohmann::ordered_json body = {{"schedule_id", "4711"},
                                 {"date_string", "2024-05-01 18:30:00"},
                                 {"calls", {12, 45, 7, 33, 61, 2, 70, 18}},
                                 {"status", true},
                                 {"players", 137}};
  return {{"name", "new_bingocalls"}, {"count", count}, {"payload", body}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s URL CA_FILE COUNT\n", argv[0]);
    return 2;
  }
  const long count = std::strtol(argv[3], nullptr, 10);
  engine::LiveChannelOptions options;
  options.ca_file = argv[2];

  engine::SocketIoClient client;
  long received = 0;
  long outOfOrder = 0;
  long players = 0;
  bool done = false;
  client.on("new_bingocalls", [&](const engine::JsonView& payload) {
    // Reading fields as a handler would keeps the work honest.
    if (payload["n"].get<long>() != received)
      ++outOfOrder;
    players += payload["players"].get<long>();
    ++received;
  });
  client.on("flood_done", [&](const engine::JsonView&) { done = true; });
  if (!client.connect(argv[1], options)) {
    std::fprintf(stderr, "unusable URL or CA file\n");
    return 2;
  }

  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  const auto giveUp = Clock::now() + std::chrono::seconds(120);
  bool asked = false;
  Clock::time_point start;
  auto nextFrame = Clock::now();
  while (!done && Clock::now() < giveUp) {
    if (!asked && client.isConnected()) {
      client.emit("flood", floodRequest(count));
      start = Clock::now();
      asked = true;
    }
    client.update();
    nextFrame += kFrame;
    std::this_thread::sleep_until(nextFrame);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  client.close();
  std::printf("{\"events\":%ld,\"outOfOrder\":%ld,\"seconds\":%.4f,\"players\":%ld}\n", received,
              outOfOrder, seconds, players);
  return received == count && outOfOrder == 0 ? 0 : 1;
}
