// Frame cost of the desktop front end: one iteration is one frame at 30 frames per second
// (the world's tick, scroll layout and drawing with SDL's software renderer at 1280x720, the
// worst case of a window without a GPU). Reported: CPU milliseconds per frame, the share of one
// core used at 30 frames per second, and the process's peak memory.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>

#include <benchmark/benchmark.h>

#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/ScrollLayout.h"
#include "tests/bench/frame/BenchScenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30;

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void frameCost(benchmark::State& state, const benchscenes::BenchScene& scene,
               engine::ScreenSize screen) {
  engine::World world;
  scene.build(world);
  engine::OffscreenRenderer renderer(world, screen, {LOTTAMO_BENCH_PICTURES});
  auto canvas = engine::primaryCanvasSpace(world, screen).size;
  double cpuStart = processCpuSeconds();
  for (auto _ : state) {
    world.tick(kFrameSeconds);
    engine::applyScrollPositions(world, canvas);
    renderer.scene().draw(world, screen);
  }
  double perFrame = (processCpuSeconds() - cpuStart) / std::max<double>(1, state.iterations());
  state.counters["cpu_ms_per_frame"] = perFrame * 1e3;
  state.counters["core_share_at_30fps"] = perFrame * 30.0;
  state.counters["peak_rss_MB"] = peakMegabytes();
  if (!renderer.scene().textures().missingSprites().empty())
    state.SkipWithError("pictures missing: run scripts/make-assets");
}

const bool registered = [] {
  for (auto& scene : benchscenes::benchScenes()) {
    for (engine::ScreenSize screen : {engine::ScreenSize{1280, 720}, engine::ScreenSize{720, 1280},
                                      engine::ScreenSize{2048, 1536}}) {
      std::string name = "FrameCost/" + scene.name + "/" + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height);
      benchmark::RegisterBenchmark(name.c_str(), [&scene, screen](benchmark::State& s) {
        frameCost(s, scene, screen);
      })->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
