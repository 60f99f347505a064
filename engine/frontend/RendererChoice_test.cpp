/*
 * Checks how OpenGL renderer names map to a choice, then runs small shell scripts in place of the
 * probe to cover normal output, failure, a missing program and a hang.
 */
#include "engine/frontend/RendererChoice.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(RendererChoice, SoftwareOpenGlGetsSdlsSoftwareRendererAndAGpuKeepsOpenGl) {
  struct Case {
    const char* glRenderer;
    RendererKind kind;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
      {"softpipe", RendererKind::Software},
      {"Software Rasterizer", RendererKind::Software},
      {"Mesa DRI swrast", RendererKind::Software},
      {"", RendererKind::Software},  // no OpenGL at all
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::Accelerated},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", RendererKind::Accelerated},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)",
       RendererKind::Accelerated},
  };
  // The AMD name contains "LLVM" yet must stay accelerated, so matching on that word alone would
  // be wrong.
  for (auto& c : cases) {
    auto choice = choiceForOpenGl(c.glRenderer);
    EXPECT_EQ(choice.kind, c.kind) << c.glRenderer;
    EXPECT_FALSE(choice.reason.empty());
  }
}

class Probe : public ::testing::Test {
 protected:
  // Every call overwrites the same file, so only the last script written exists. Two script
  // entries in one case table would both run the second body.
  std::filesystem::path script(const std::string& body) {
    auto path = folder_ / "probe";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0700);
    return path;
  }
  TestFolder folder_;
};

TEST_F(Probe, ReadsTheRendererNameTheProbePrints) {
  EXPECT_EQ(probeOpenGlRenderer(script("echo 'llvmpipe (LLVM 15)'; echo more"), 5s),
            "llvmpipe (LLVM 15)");
}

TEST_F(Probe, AFailingMissingOrHangingProbeMeansNoOpenGl) {
  struct Case {
    const char* what;
    std::filesystem::path probe;
  } cases[] = {
      {"fails", script("echo 'half a name'; exit 1")},
      {"missing", folder_ / "no-such-probe"},
  };
  for (auto& c : cases)
    EXPECT_EQ(probeOpenGlRenderer(c.probe, 5s), "") << c.what;

  auto started = std::chrono::steady_clock::now();
  // exec makes sleep take over the shell's process, so killing the child ends the sleep itself.
  // The text already printed must be dropped.
  EXPECT_EQ(probeOpenGlRenderer(script("echo -n llvm; exec sleep 30"), 300ms), "");
  // Well under the 30 seconds of sleep, so passing shows that the child was killed and not waited
  // out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

}  // namespace
}  // namespace engine
