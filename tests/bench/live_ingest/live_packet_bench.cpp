// Cost of the packet layer per event on the network thread, without I/O: a ~150-byte event frame
// through the session (Engine.IO and Socket.IO parsing into a JSON value).
#include <benchmark/benchmark.h>

#include "engine/net/live/LiveSession.h"

namespace {

constexpr const char* kFrame =
    R"(42["new_bingocalls",{"n":123456,"schedule_id":"4711","date_string":"2024-05-01 18:30:00","calls":[12,45,7,33,61,2,70,18],"status":true,"players":137}])";

void BM_SessionEventFrame(benchmark::State& state) {
  engine::LiveSession session;
  session.onFrame(R"(0{"sid":"b","pingInterval":25000,"pingTimeout":20000})");
  session.onFrame(R"(40{"sid":"s"})");
  for (auto _ : state) {
    auto step = session.onFrame(kFrame);
    benchmark::DoNotOptimize(step.event);
  }
}
BENCHMARK(BM_SessionEventFrame);

void BM_EncodeEmit(benchmark::State& state) {
  const nlohmann::ordered_json payload = {{"schid", "4711"},
                                          {"gamedate", "2024-05-01 18:30"},
                                          {"username", "ann"},
                                          {"gender", 1},
                                          {"ticketcount", 2}};
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::encodeEvent("join", payload));
}
BENCHMARK(BM_EncodeEmit);

}  // namespace
