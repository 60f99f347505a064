// Frame cost of the desktop front end: one iteration is one frame at 30 frames per second
// (the world's tick, scroll layout and drawing with SDL's software renderer, the worst case of a
// window without a GPU). Two ways of painting: "whole" repaints every pixel of every frame,
// "changes" repaints only where the frame differs from the last one, as the window does on the
// software renderer. Reported: CPU milliseconds per frame, the share of one core used at 30
// frames per second, the share of the screen's pixels painted, and the process's peak memory.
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

using Repaint = engine::SceneRenderer::Repaint;

void frameCost(benchmark::State& state, const benchscenes::BenchScene& scene,
               engine::ScreenSize screen, Repaint mode) {
  engine::World world;
  scene.build(world);
  engine::OffscreenRenderer renderer(world, screen, {LOTTAMO_BENCH_PICTURES});
  auto canvas = engine::primaryCanvasSpace(world, screen).size;
  // A few frames first: pictures are scaled to their sizes once, as after a page opens.
  for (int i = 0; i < 3; ++i) {
    world.tick(kFrameSeconds);
    renderer.scene().paint(world, screen, nullptr, mode);
  }
  double cpuStart = processCpuSeconds();
  double painted = 0;
  for (auto _ : state) {
    world.tick(kFrameSeconds);
    engine::applyScrollPositions(world, canvas);
    renderer.scene().paint(world, screen, nullptr, mode);
    painted += static_cast<double>(engine::totalArea(renderer.scene().lastRegions()));
  }
  double frames = std::max<double>(1, state.iterations());
  double perFrame = (processCpuSeconds() - cpuStart) / frames;
  state.counters["cpu_ms_per_frame"] = perFrame * 1e3;
  state.counters["core_share_at_30fps"] = perFrame * 30.0;
  state.counters["painted_share"] =
      painted / frames / (static_cast<double>(screen.width) * screen.height);
  state.counters["peak_rss_MB"] = peakMegabytes();
  if (!renderer.scene().textures().missingSprites().empty())
    state.SkipWithError("pictures missing: run scripts/make-assets");
}

const bool registered = [] {
  for (auto& scene : benchscenes::benchScenes()) {
    for (engine::ScreenSize screen : {engine::ScreenSize{1280, 720}, engine::ScreenSize{720, 1280},
                                      engine::ScreenSize{2048, 1536}}) {
      for (auto [mode, modeName] :
           {std::pair{Repaint::All, "whole"}, {Repaint::Changes, "changes"}}) {
        std::string name = "FrameCost/" + scene.name + "/" + std::to_string(screen.width) + "x" +
                           std::to_string(screen.height) + "/" + modeName;
        benchmark::RegisterBenchmark(name.c_str(), [&scene, screen, mode](benchmark::State& s) {
          frameCost(s, scene, screen, mode);
        })->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
