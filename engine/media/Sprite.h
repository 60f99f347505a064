#pragma once
// What a picture widget shows: an asset by name, or a picture decoded at run time. The picture
// cache keeps these by URL so a URL that has no picture can map to an asset (the default
// picture). It holds no pixels of its own beyond the shared decoded picture.
#include <memory>
#include <string>

#include "engine/ui/Image.h"

namespace engine {

struct Sprite {
  std::string asset;                       // asset name; used when there is no picture
  std::shared_ptr<const Picture> picture;  // a run-time picture; wins over `asset`

  bool empty() const { return !picture && asset.empty(); }
  void applyTo(Image& image) const {
    image.sprite = asset;
    image.picture = picture;
  }
  static Sprite ofAsset(std::string name) { return Sprite{std::move(name), nullptr}; }
  static Sprite ofPicture(Picture picture) {
    return Sprite{{}, std::make_shared<const Picture>(std::move(picture))};
  }
};

}  // namespace engine
