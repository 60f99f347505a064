/*
 * Each kind of texture follows one path: look it up by key, stamp it with the current frame if
 * found, otherwise build a surface, upload it through fromSurface and store it. Sprites and
 * run-time pictures share the scaled map, keyed by the address of their source, so that address
 * must not pass to other pixels while entries remain. endFrame moves the frame counter on and now
 * and then sweeps out old entries, so it has to be called once per frame.
 */
#include "engine/frontend/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_image.h>
#include <stb/stb_image_resize.h>

namespace engine {

namespace {

// Sweeps run only every 30th frame, so entries live somewhat longer: one last used in frame 10 is
// 80 old at frame 90 and goes at frame 120.
constexpr std::uint64_t kKeepUnusedFrames = 90;

// The surface points at the caller's pixels without copying them, so they must outlive it. Freeing
// the surface leaves them alone.
SDL_Surface* wrap(const std::uint8_t* rgba, int width, int height) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                            width * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

std::size_t TextureCache::ScaledKeyHash::operator()(const ScaledKey& k) const {
  std::size_t h = std::hash<const void*>()(k.source);
  // Scaling takes the lowest bit, height starts at bit 1 and width at bit 33, so the three do not
  // overlap before hashing.
  h ^= std::hash<long long>()(static_cast<long long>(k.width) << 33 | k.height << 1 |
                              static_cast<int>(k.scaling)) +
       0x9e3779b9 + (h << 6) + (h >> 2);
  return h;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path picturesFolder)
    : renderer_(renderer), folder_(std::move(picturesFolder)) {}

// Must run while the renderer still exists, since destroying an SDL renderer destroys its textures
// too.
TextureCache::~TextureCache() {
  for (auto& [key, e] : scaled_)
    SDL_DestroyTexture(e.ref.texture);
  for (auto& [key, e] : texts_)
    SDL_DestroyTexture(e.ref.texture);
  for (auto& [key, e] : discs_)
    SDL_DestroyTexture(e.ref.texture);
  for (auto& [name, surface] : sprites_)
    SDL_FreeSurface(surface);
}

// Takes ownership of the surface and frees it whether or not the upload works. Null gives an empty
// ref, so callers can pass on a failed creation unchecked.
TextureRef TextureCache::fromSurface(SDL_Surface* surface) {
  if (!surface)
    return {};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  TextureRef ref{texture, nextId_++, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture)
    return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return ref;
}

void TextureCache::release(const TextureRef& ref) {
  if (ref.texture)
    SDL_DestroyTexture(ref.texture);
}

// Loads the sprite on first request and keeps its surface. A name that fails goes into missing_,
// so the disk is not tried again for it.
std::optional<PixelSize> TextureCache::spriteSize(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end())
    return PixelSize{it->second->w, it->second->h};
  if (name.empty() || missing_.count(name))
    return std::nullopt;
  // Sprite names are plain words; anything that could leave the folder is not a sprite.
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
    missing_.insert(name);
    return std::nullopt;
  }
  SDL_Surface* loaded = IMG_Load((folder_ / (name + ".png")).c_str());
  SDL_Surface* rgba =
      loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded)
    SDL_FreeSurface(loaded);
  if (!rgba) {
    missing_.insert(name);
    return std::nullopt;
  }
  sprites_[name] = rgba;
  return PixelSize{rgba->w, rgba->h};
}

TextureRef TextureCache::sprite(const std::string& name, PixelSize size, Scaling scaling) {
  if (!spriteSize(name))
    return {};
  // spriteSize has just put the surface in the map, so at() finds it. Surfaces stay until the
  // destructor, which keeps their addresses usable as keys.
  SDL_Surface* s = sprites_.at(name);
  return scaled(s, {static_cast<const std::uint8_t*>(s->pixels), s->w, s->h}, size, scaling);
}

TextureRef TextureCache::picture(const std::shared_ptr<const Picture>& picture, PixelSize size,
                                 Scaling scaling) {
  // The buffer must hold four bytes a pixel, 400 for a 10 by 10 picture, or scaling would read
  // past its end.
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4)
    return {};
  auto [it, added] = pictures_.try_emplace(picture.get(), picture);
  if (!added && it->second.lock() != picture) {
    // A new picture at a freed one's address: the old one's textures show other pixels.
    std::erase_if(scaled_, [&](auto& item) {
      if (item.first.source != picture.get())
        return false;
      release(item.second.ref);
      return true;
    });
    it->second = picture;
  }
  return scaled(picture.get(), {picture->rgba.data(), picture->width, picture->height}, size,
                scaling);
}

TextureRef TextureCache::scaled(const void* key, Source source, PixelSize size, Scaling scaling) {
  if (size.width <= 0 || size.height <= 0)
    return {};
  bool natural = size.width == source.width && size.height == source.height;
  // Settling on one value lets both scalings share a single entry at natural size.
  if (natural)
    scaling = Scaling::Smooth;  // a copy either way
  ScaledKey k{key, size.width, size.height, scaling};
  if (auto it = scaled_.find(k); it != scaled_.end()) {
    it->second.usedInFrame = frame_;
    return it->second.ref;
  }
  TextureRef ref;
  if (natural) {
    ref = fromSurface(wrap(source.rgba, source.width, source.height));
  } else if (scaling == Scaling::Smooth) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4);
    // The zero strides mean tightly packed rows; 4 is the channel count and 3 the index of alpha.
    // The upload copies the result, so the vector may go afterwards.
    stbir_resize_uint8_srgb(source.rgba, source.width, source.height, 0, pixels.data(), size.width,
                            size.height, 0, 4, 3, 0);
    ref = fromSurface(wrap(pixels.data(), size.width, size.height));
  } else {
    SDL_Surface* from = wrap(source.rgba, source.width, source.height);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (from && to) {
      // Without this the blit would blend with the empty target instead of copying colour and
      // alpha as they are.
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
      if (SDL_BlitScaled(from, nullptr, to, nullptr) == 0) {
        ref = fromSurface(to);
        // fromSurface has already freed it; null makes the free below do nothing.
        to = nullptr;
      }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
  }
  if (!ref)
    return {};
  scaled_.emplace(k, Entry{ref, frame_});
  return ref;
}

TextureRef TextureCache::text(FontLibrary& fonts, const std::string& text, int pixels,
                              TextStyle style) {
  // Bold text "Hi" at 24 pixels gets the key "24b-Hi". The two style marks keep the size apart
  // from text that begins with digits.
  std::string key = std::to_string(pixels) + (style.bold ? "b" : "-") + (style.italic ? "i" : "-");
  key += text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.usedInFrame = frame_;
    return it->second.ref;
  }
  TTF_Font* font = fonts.font(pixels, style);
  if (!font || text.empty())
    return {};
  TextureRef ref =
      fromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!ref)
    return {};
  texts_[key] = {ref, frame_};
  return ref;
}

TextureRef TextureCache::disc(int diameter) {
  if (diameter <= 0)
    return {};
  if (auto it = discs_.find(diameter); it != discs_.end()) {
    it->second.usedInFrame = frame_;
    return it->second.ref;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface)
    return {};
  // Each pixel's cover of the disc, from its centre's distance to the rim.
  float radius = diameter / 2.0f;
  for (int y = 0; y < diameter; ++y) {
    // Rows are stepped by pitch, which may be larger than four bytes times the width.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < diameter; ++x) {
      float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
      // For diameter 4 the corner pixel's centre lies 2.12 from the middle, so cover is 2 - 2.12 +
      // 0.5, about 0.38, and alpha 97.
      float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(cover * 255));
    }
  }
  TextureRef ref = fromSurface(surface);
  if (!ref)
    return {};
  discs_[diameter] = {ref, frame_};
  return ref;
}

template <typename Map>
void TextureCache::freeUnused(Map& map) {
  for (auto it = map.begin(); it != map.end();) {
    if (frame_ - it->second.usedInFrame > kKeepUnusedFrames) {
      release(it->second.ref);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::endFrame() {
  ++frame_;
  if (frame_ % 30 != 0)
    return;
  freeUnused(texts_);
  freeUnused(discs_);
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (!it->second.expired()) {
      ++it;
      continue;
    }
    // These go whatever their age, because a later picture could be allocated at the same address.
    std::erase_if(scaled_, [&](auto& item) {
      if (item.first.source != it->first)
        return false;
      release(item.second.ref);
      return true;
    });
    it = pictures_.erase(it);
  }
  freeUnused(scaled_);
}

}  // namespace engine
