// lottamo-gl-probe: prints the name of the OpenGL renderer a window on this display would get
// (GL_RENDERER) and exits 0; exits 1 when there is none. It runs as a child of the client, so
// the OpenGL driver it loads never enters the client's own process (see RendererChoice.h).
#include <cstdio>

#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    return 1;
  int status = 1;
  SDL_Window* window =
      SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  if (context && getString) {
    if (const unsigned char* name = getString(kGlRenderer)) {
      std::printf("%s\n", reinterpret_cast<const char*>(name));
      status = 0;
    }
  }
  if (context)
    SDL_GL_DeleteContext(context);
  if (window)
    SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
