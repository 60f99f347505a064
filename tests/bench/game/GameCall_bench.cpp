// Handling of call events on the game page, with allocations counted by a replaced global
// operator new. Run: build/tests/bench/game/game_call_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <numeric>
#include <random>

#include "client/game/GamePageTestWorld.h"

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

using gametest::GamePageTestWorld;

// A page of four owned cards in a classic game with daub assist, and the 75 call events of
// one game in a shuffled order, each carrying every call so far as the server's do.
struct Page {
  Page() {
    game = w.game(12, 0, 1);
    w.storeTickets(game,
                   {{1, gametest::ticketNumbers(0)},
                    {2, gametest::ticketNumbers(3)},
                    {3, gametest::ticketNumbers(6)},
                    {4, gametest::ticketNumbers(9)}},
                   true);
    std::vector<int> order(75);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937{7});
    for (int k = 1; k <= 75; ++k)
      events.push_back(gametest::callPayload({order.begin(), order.begin() + k}));
    w.enter(game);
  }
  GamePageTestWorld w;
  BingoGame game;
  std::vector<Json> events;
};

void report(benchmark::State& state, long long allocated) {
  state.counters["allocs/event"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

// One new call of a running game: parse, store, board, daub assist on four cards, sound and
// the first step of the ball hand-over. The animation's later steps run outside the timing.
void BM_OneCallEvent(benchmark::State& state) {
  Page page;
  std::size_t next = 0;
  long long allocated = 0;
  for (auto _ : state) {
    if (next == page.events.size()) {
      state.PauseTiming();
      page.w.enter(page.game);
      next = 0;
      state.ResumeTiming();
    }
    const auto before = allocations.load(std::memory_order_relaxed);
    page.w.live->BingoCalls(page.events[next++]);
    allocated += allocations.load(std::memory_order_relaxed) - before;
    state.PauseTiming();
    page.w.world.tick(0.7);
    state.ResumeTiming();
  }
  report(state, allocated);
}
BENCHMARK(BM_OneCallEvent);

// A late entry's catch-up: the stored 75-call state replayed onto a freshly entered page.
void BM_LateEntryCatchUp(benchmark::State& state) {
  Page page;
  page.w.live->BingoCalls(page.events.back());
  const auto stored = page.w.live->gamesBingoCalls.at("122024-05-01");
  long long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    page.w.tickets->CurrentBingoCallsCounter = 0;
    page.w.board->resetRecentMarks();
    page.w.world.tick(0.7);
    state.ResumeTiming();
    const auto before = allocations.load(std::memory_order_relaxed);
    page.w.balls->fireRandomData(stored, true);
    allocated += allocations.load(std::memory_order_relaxed) - before;
  }
  report(state, allocated);
}
BENCHMARK(BM_LateEntryCatchUp);

// The whole entry into a running game with four stored cards and 75 calls so far.
void BM_EnterRunningGame(benchmark::State& state) {
  Page page;
  page.w.live->BingoCalls(page.events.back());
  long long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    page.w.leave();
    state.ResumeTiming();
    const auto before = allocations.load(std::memory_order_relaxed);
    page.w.panels->startOnGoingGame();
    page.w.tickets->initializeTicketsForGamePage(page.game);
    allocated += allocations.load(std::memory_order_relaxed) - before;
  }
  report(state, allocated);
}
BENCHMARK(BM_EnterRunningGame);

}  // namespace
}  // namespace lottamo
