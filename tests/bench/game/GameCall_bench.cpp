// Handling of call events on the game page of the production scene, with allocations counted by
// a replaced global operator new. Run: build/tests/bench/game/game_call_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <numeric>
#include <random>

#include "client/game/BingoBallUiManager.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GamePageScript.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/RecentBingoCallTable.h"
#include "engine/net/live/LivePacket.h"
#include "engine/ui/Button.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace lottamo {
namespace {

using gametest::GamePageScript;

constexpr const char* kGameId = "122024-05-01";
constexpr const char* kTile = "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0";

// A signed-in client on the game page of a classic game with daub assist and four stored cards,
// and the 75 call events of one game in a shuffled order, each carrying every call so far as the
// server's do.
struct Page {
  Page() {
    c.storeTickets({},
                   {{1, gametest::ticketNumbers(0)},
                    {2, gametest::ticketNumbers(3)},
                    {3, gametest::ticketNumbers(6)},
                    {4, gametest::ticketNumbers(9)}},
                   true);
    std::vector<int> order(75);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937{7});
    for (int k = 1; k <= 75; ++k)
      events.push_back(engine::LiveEvent::of(
          "new_bingocalls", gametest::callPayload({order.begin(), order.begin() + k})));
    c.enter();
  }
  // Forgets the game's calls and enters its page again from its tile, as at the start of the
  // game. (Entering with enter() again would rebind the tiles, whose picture requests the
  // scripted service never answers, and the waiting requests would pile up.)
  void restartGame() {
    live.gamesBingoCalls.erase(kGameId);
    c.leave();
    c.tap(kTile);
    c.advance(0.2);
  }
  GamePageScript c;
  GameLiveEvents& live = c.component<GameLiveEvents>("socket");
  // As the network thread hands them over: parsed, read through a view.
  std::vector<engine::LiveEvent> events;
};

void report(benchmark::State& state, long long allocated) {
  state.counters["allocs/event"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

// One new call of a running game: parse, store, lobby preview, board, daub assist on four cards,
// sound and the first step of the ball hand-over. The animation's later steps run outside the
// timing.
void BM_OneCallEvent(benchmark::State& state) {
  Page page;
  std::size_t next = 0;
  long long allocated = 0;
  for (auto _ : state) {
    if (next == page.events.size()) {
      state.PauseTiming();
      page.restartGame();
      next = 0;
      state.ResumeTiming();
    }
    const auto before = allocations.load(std::memory_order_relaxed);
    page.live.BingoCalls(page.events[next++].payload());
    allocated += allocations.load(std::memory_order_relaxed) - before;
    state.PauseTiming();
    page.c.frame(0.7);
    state.ResumeTiming();
  }
  report(state, allocated);
}
BENCHMARK(BM_OneCallEvent);

// A late entry's catch-up: the stored 75-call state replayed onto a freshly entered page.
void BM_LateEntryCatchUp(benchmark::State& state) {
  Page page;
  page.live.BingoCalls(page.events.back().payload());
  const auto stored = page.live.gamesBingoCalls.at(kGameId);
  auto& tickets = page.c.component<GamePageTicketUiManager>("MainCanvas/GamePage");
  auto& board = page.c.component<RecentBingoCallTable>("MainCanvas/GamePage");
  auto& balls = page.c.component<BingoBallUiManager>("MainCanvas/GamePage");
  long long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tickets.CurrentBingoCallsCounter = 0;
    board.resetRecentMarks();
    page.c.frame(0.7);
    state.ResumeTiming();
    const auto before = allocations.load(std::memory_order_relaxed);
    balls.fireRandomData(stored, true);
    allocated += allocations.load(std::memory_order_relaxed) - before;
  }
  report(state, allocated);
}
BENCHMARK(BM_LateEntryCatchUp);

// The whole entry into a running game with four stored cards and 75 calls so far: the tap on
// its tile.
void BM_EnterRunningGame(benchmark::State& state) {
  Page page;
  page.live.BingoCalls(page.events.back().payload());
  auto& tile = page.c.component<engine::Button>(kTile);
  long long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    page.c.leave();
    state.ResumeTiming();
    const auto before = allocations.load(std::memory_order_relaxed);
    tile.click();
    allocated += allocations.load(std::memory_order_relaxed) - before;
  }
  report(state, allocated);
}
BENCHMARK(BM_EnterRunningGame);

}  // namespace
}  // namespace lottamo
