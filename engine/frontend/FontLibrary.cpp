/*
 * Opens fonts on demand and measures text with them, remembering both. measure() and lineSkip() go
 * through font(), so they share its size clamp, its fallback face and its cache. When no face can
 * be opened, text measures 0 wide and a line is as high as the pixel size.
 */
#include "engine/frontend/FontLibrary.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

constexpr std::size_t kMaxRememberedWidths = 50000;

const char* faceFile(TextStyle style) {
  if (style.bold && style.italic)
    return "DejaVuSans-BoldOblique.ttf";
  if (style.bold)
    return "DejaVuSans-Bold.ttf";
  if (style.italic)
    return "DejaVuSans-Oblique.ttf";
  return "DejaVuSans.ttf";
}

}  // namespace

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

TTF_Font* FontLibrary::font(int pixels, TextStyle style) {
  pixels = std::clamp(pixels, 4, 400);
  auto key = std::make_tuple(pixels, style.bold, style.italic);
  auto it = fonts_.find(key);
  if (it != fonts_.end())
    return it->second.get();
  TTF_Font* opened = TTF_OpenFont((folder_ / faceFile(style)).c_str(), pixels);
  if (!opened && (style.bold || style.italic)) {
    // A missing face falls back to the regular one drawn in the asked style.
    opened = TTF_OpenFont((folder_ / faceFile({})).c_str(), pixels);
    if (opened)
      TTF_SetFontStyle(opened,
                       (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
  }
  // A failed open is stored as null too, so later calls return null without going back to the
  // disk.
  auto& slot = fonts_[key];
  slot.reset(opened);
  return opened;
}

float FontLibrary::measure(std::string_view text, int pixels, TextStyle style) {
  if (text.empty())
    return 0;
  // Size and style come before the text, so bold "Hi" at 24 pixels is stored under "24b-Hi".
  std::string key = std::to_string(pixels) + (style.bold ? "b" : "-") + (style.italic ? "i" : "-");
  key.append(text);
  if (auto it = widths_.find(key); it != widths_.end())
    return it->second;
  TTF_Font* f = font(pixels, style);
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise; the tail of key is a
  // terminated copy of the text.
  if (!f || TTF_SizeUTF8(f, key.c_str() + (key.size() - text.size()), &w, &h) != 0)
    w = 0;
  if (widths_.size() > kMaxRememberedWidths)
    widths_.clear();
  return widths_[key] = static_cast<float>(w);
}

int FontLibrary::lineSkip(int pixels, TextStyle style) {
  TTF_Font* f = font(pixels, style);
  return f ? TTF_FontLineSkip(f) : pixels;
}

}  // namespace engine
