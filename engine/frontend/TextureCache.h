#pragma once
// The textures a renderer draws from, each at the size it is drawn: sprites by name from the
// pictures folder ("<name>.png") and pictures made at run time, scaled once to each drawn size
// and kept while they are drawn, rendered text lines, and round marks. Drawing then only copies
// pixels, which is what keeps a software renderer cheap and a partly repainted frame exact.
// What goes unused for a while is freed, so a long session does not grow. A texture's identity
// changes whenever its pixels could, so a frame's commands can be compared with the last one's.
// Belongs to one SDL_Renderer.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "engine/frontend/FontLibrary.h"
#include "engine/ui/Image.h"

namespace engine {

struct TextureRef {
  SDL_Texture* texture = nullptr;
  std::uint64_t id = 0;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return texture != nullptr; }
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::filesystem::path picturesFolder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's own size; nothing when no such sprite file exists (remembered, and listed by
  // missingSprites()).
  std::optional<PixelSize> spriteSize(const std::string& name);
  // How a picture is scaled: filtered for what stays on screen, nearest-pixel for the passing
  // sizes of an animation. The same source, size and scaling always give the same pixels.
  enum class Scaling : std::uint8_t { Smooth, Quick };

  // The sprite or picture scaled to `size`; empty when there is none or the size is empty.
  TextureRef sprite(const std::string& name, PixelSize size, Scaling scaling = Scaling::Smooth);
  TextureRef picture(const std::shared_ptr<const Picture>& picture, PixelSize size,
                     Scaling scaling = Scaling::Smooth);
  // White text, to be tinted with the colour modulation.
  TextureRef text(FontLibrary& fonts, const std::string& text, int pixels, TextStyle style);
  // A white disc of `diameter` pixels with smooth edges.
  TextureRef disc(int diameter);

  // Frees what was not used in the last frames.
  void endFrame();
  const std::set<std::string>& missingSprites() const { return missing_; }
  std::size_t textureCount() const { return scaled_.size() + texts_.size() + discs_.size(); }

 private:
  struct Entry {
    TextureRef ref;
    std::uint64_t usedInFrame = 0;
  };
  struct ScaledKey {
    const void* source;
    int width, height;
    Scaling scaling;
    friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
  };
  struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const;
  };
  struct Source {
    const std::uint8_t* rgba;
    int width, height;
  };

  TextureRef scaled(const void* key, Source source, PixelSize size, Scaling scaling);
  TextureRef fromSurface(SDL_Surface* surface);
  void release(const TextureRef& ref);
  template <typename Map>
  void freeUnused(Map& map);

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::uint64_t frame_ = 1;
  std::uint64_t nextId_ = 1;
  // Sprite pixels as loaded (RGBA, rows top to bottom); textures are made from them per size.
  std::unordered_map<std::string, SDL_Surface*> sprites_;
  std::set<std::string> missing_;
  std::unordered_map<ScaledKey, Entry, ScaledKeyHash> scaled_;
  // Run-time pictures whose textures are held; a picture that is gone frees its textures.
  std::unordered_map<const Picture*, std::weak_ptr<const Picture>> pictures_;
  std::unordered_map<std::string, Entry> texts_;
  std::unordered_map<int, Entry> discs_;
};

}  // namespace engine
