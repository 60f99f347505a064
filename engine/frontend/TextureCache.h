#pragma once
// The textures a renderer draws from: sprites by name from the pictures folder ("<name>.png"),
// pictures made at run time, and rendered text lines. Text and run-time pictures that go unused
// for a while are freed, so a long session does not grow. Belongs to one SDL_Renderer.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "engine/frontend/FontLibrary.h"
#include "engine/ui/Image.h"

namespace engine {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::filesystem::path picturesFolder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when no such sprite file exists (remembered, and listed by missingSprites()).
  SDL_Texture* sprite(const std::string& name);
  SDL_Texture* picture(const std::shared_ptr<const Picture>& picture);
  // White text, to be tinted with the colour modulation.
  SDL_Texture* text(FontLibrary& fonts, const std::string& text, int pixels, TextStyle style);

  // Frees what was not used in the last frames.
  void endFrame();
  const std::set<std::string>& missingSprites() const { return missing_; }
  std::size_t textureCount() const { return sprites_.size() + pictures_.size() + texts_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t usedInFrame = 0;
  };
  struct PictureEntry {
    std::weak_ptr<const Picture> source;
    Entry entry;
  };
  SDL_Texture* fromSurface(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::uint64_t frame_ = 1;
  std::unordered_map<std::string, SDL_Texture*> sprites_;
  std::set<std::string> missing_;
  std::unordered_map<const Picture*, PictureEntry> pictures_;
  std::unordered_map<std::string, Entry> texts_;
};

}  // namespace engine
