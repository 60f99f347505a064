/*
 * Decides between SDL's software and accelerated renderers and records the reason. A renderer hint
 * wins, then a video driver without a display, then a missing probe; only after those does it run
 * the probe in a child process and judge the name it prints. The child's output comes back through
 * a pipe with a deadline, and a failed probe counts as no OpenGL.
 */
#include "engine/frontend/RendererChoice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include <SDL.h>

extern char** environ;

namespace engine {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Starts the probe with its output on the given descriptor and its errors discarded; returns -1
// when it cannot be started. The pipe's own ends are close-on-exec, so the child keeps only the
// duplicate made on its standard output.
pid_t spawnProbe(const std::filesystem::path& probe, int stdoutFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string path = probe.string();
  std::array<char*, 2> argv{path.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

bool isSoftwareRasteriser(std::string_view glRenderer) {
  std::string name = lower(glRenderer);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (name.find(software) != std::string::npos)
      return true;
  return false;
}

std::string probeOpenGlRenderer(const std::filesystem::path& probe,
                                std::chrono::milliseconds timeout) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return {};
  pid_t pid = spawnProbe(probe, fds[1]);
  // The parent must drop its write end, or read() would never report end of file after the child
  // exits.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return {};
  }
  std::string out;
  // One deadline covers the whole exchange, so a probe that trickles out bytes cannot extend its
  // time.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      kill(pid, SIGKILL);  // a driver that hangs is as good as none
      out.clear();
      break;
    }
    char buffer[256];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    // Zero means the child closed its output; the size limit stops a probe that keeps printing.
    if (n <= 0 || out.size() > 4096)
      break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  // Reaps the child on the timeout path as well, so no zombie is left behind.
  waitpid(pid, &status, 0);
  // A child killed by a signal has not exited normally, so it ends here too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  if (auto end = out.find('\n'); end != std::string::npos)
    out.resize(end);
  return out;
}

RendererChoice chooseRenderer(const std::filesystem::path& probe,
                              std::chrono::milliseconds timeout) {
  // An empty hint counts as not set.
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
    bool software = lower(asked) == "software";
    return {software ? RendererKind::Software : RendererKind::Accelerated,
            std::string("SDL_RENDER_DRIVER asks for ") + asked};
  }
  const char* video = SDL_GetCurrentVideoDriver();
  std::string driver = video ? lower(video) : std::string();
  if (driver == "dummy" || driver == "offscreen")
    return {RendererKind::Software, "no display (" + driver + " video driver)"};
  // Without a runnable probe nothing is known about OpenGL, so the choice is left to SDL instead
  // of being forced to software.
  if (probe.empty() || access(probe.c_str(), X_OK) != 0)
    return {RendererKind::Accelerated, "no OpenGL probe; SDL's default order"};
  return choiceForOpenGl(probeOpenGlRenderer(probe, timeout));
}

RendererChoice choiceForOpenGl(const std::string& glRenderer) {
  if (glRenderer.empty())
    return {RendererKind::Software, "no OpenGL"};
  if (isSoftwareRasteriser(glRenderer))
    return {RendererKind::Software,
            "the only OpenGL is a software rasteriser (" + glRenderer + ")"};
  return {RendererKind::Accelerated, "OpenGL on " + glRenderer};
}

}  // namespace engine
