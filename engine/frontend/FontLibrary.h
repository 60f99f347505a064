#pragma once
// The DejaVu Sans faces (regular, bold, oblique, bold oblique) opened with SDL2_ttf at the pixel
// sizes asked for, each kept open for reuse. Not for measuring without SDL_ttf initialised; the
// owner initialises TTF before making one and closes it before TTF_Quit.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <SDL_ttf.h>

#include "engine/frontend/TextLayout.h"

namespace engine {

class FontLibrary {
 public:
  // `folder` holds DejaVuSans.ttf and its siblings.
  explicit FontLibrary(std::filesystem::path folder);
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static std::filesystem::path defaultFolder() { return "/usr/share/fonts/truetype/dejavu"; }

  // The face at `pixels` (clamped to a sane range); null when the file cannot be opened.
  TTF_Font* font(int pixels, TextStyle style);
  float measure(std::string_view text, int pixels, TextStyle style);
  int lineSkip(int pixels, TextStyle style);

 private:
  struct CloseFont {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  std::filesystem::path folder_;
  std::map<std::tuple<int, bool, bool>, std::unique_ptr<TTF_Font, CloseFont>> fonts_;
  // Layout measures the same words every frame; SDL_ttf would shape them anew each time.
  std::unordered_map<std::string, float> widths_;
};

}  // namespace engine
