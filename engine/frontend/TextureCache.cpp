#include "engine/frontend/TextureCache.h"

#include <SDL_image.h>

namespace engine {

namespace {

constexpr std::uint64_t kKeepUnusedFrames = 90;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path picturesFolder)
    : renderer_(renderer), folder_(std::move(picturesFolder)) {}

TextureCache::~TextureCache() {
  for (auto& [name, texture] : sprites_)
    SDL_DestroyTexture(texture);
  for (auto& [key, e] : pictures_)
    SDL_DestroyTexture(e.entry.texture);
  for (auto& [key, e] : texts_)
    SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::fromSurface(SDL_Surface* surface) {
  if (!surface)
    return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture)
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureCache::sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end())
    return it->second;
  if (name.empty() || missing_.count(name))
    return nullptr;
  // Sprite names are plain words; anything that could leave the folder is not a sprite.
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
    missing_.insert(name);
    return nullptr;
  }
  SDL_Texture* texture = fromSurface(IMG_Load((folder_ / (name + ".png")).c_str()));
  if (!texture) {
    missing_.insert(name);
    return nullptr;
  }
  return sprites_[name] = texture;
}

SDL_Texture* TextureCache::picture(const std::shared_ptr<const Picture>& picture) {
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4)
    return nullptr;
  auto it = pictures_.find(picture.get());
  // A new picture may reuse a freed one's address; the weak pointer tells them apart.
  if (it != pictures_.end() && it->second.source.lock() != picture) {
    SDL_DestroyTexture(it->second.entry.texture);
    pictures_.erase(it);
    it = pictures_.end();
  }
  if (it == pictures_.end()) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture->rgba.data()), picture->width, picture->height, 32,
        picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = fromSurface(surface);
    if (!texture)
      return nullptr;
    it = pictures_.emplace(picture.get(), PictureEntry{picture, {texture, frame_}}).first;
  }
  it->second.entry.usedInFrame = frame_;
  return it->second.entry.texture;
}

SDL_Texture* TextureCache::text(FontLibrary& fonts, const std::string& text, int pixels,
                                TextStyle style) {
  std::string key = std::to_string(pixels) + (style.bold ? "b" : "-") + (style.italic ? "i" : "-");
  key += text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.usedInFrame = frame_;
    return it->second.texture;
  }
  TTF_Font* font = fonts.font(pixels, style);
  if (!font || text.empty())
    return nullptr;
  SDL_Texture* texture =
      fromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!texture)
    return nullptr;
  texts_[key] = {texture, frame_};
  return texture;
}

void TextureCache::endFrame() {
  ++frame_;
  if (frame_ % 30 != 0)
    return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.usedInFrame > kKeepUnusedFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.source.expired() || frame_ - it->second.entry.usedInFrame > kKeepUnusedFrames) {
      SDL_DestroyTexture(it->second.entry.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
