#pragma once
// Which of SDL's renderers a window gets: a GPU renderer where the machine has one, and SDL's
// software renderer where the only OpenGL is a software rasteriser (Mesa's llvmpipe under Xvfb
// or on a machine without a GPU driver). Drawing 2D through a software OpenGL costs several times
// the CPU of SDL's own software renderer, holds a thread per core and a compiler in memory, and
// gains nothing. What OpenGL offers is asked in a child process (the probe), so none of it is
// loaded into this one.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class RendererKind { Software, Accelerated };

struct RendererChoice {
  RendererKind kind = RendererKind::Accelerated;
  std::string reason;  // for the log
};

// Whether an OpenGL renderer name (GL_RENDERER) is one that draws with the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer);

// Decides for the SDL video driver in use (SDL's video subsystem is open). SDL_RENDER_DRIVER,
// when set, is the person's choice and wins. `probe` is the program that prints the OpenGL
// renderer's name (lottamo-gl-probe); without one, SDL picks as it does by default.
RendererChoice chooseRenderer(const std::filesystem::path& probe,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The choice for a display whose OpenGL renderer is `glRenderer` (empty: none).
RendererChoice choiceForOpenGl(const std::string& glRenderer);

// What `probe` prints: the OpenGL renderer's name, or empty when there is no OpenGL (or the
// probe fails or takes longer than `timeout`).
std::string probeOpenGlRenderer(const std::filesystem::path& probe,
                                std::chrono::milliseconds timeout);

}  // namespace engine
