#pragma once
// A picture: a sprite by name (an asset, or a picture the client made or downloaded) tinted by a
// colour. With no sprite it draws a plain rectangle of its colour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

// Decoded RGBA pixels, shared between the picture cache and the widgets that show them.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::string sprite) : sprite(std::move(sprite)) {}

  std::string sprite;                      // asset name, "" for none
  std::shared_ptr<const Picture> picture;  // a picture made at run time; wins over `sprite`
  Color color{255, 255, 255, 255};
  bool preserveAspect = false;
  float fillAmount = 1.0f;  // 0..1, for progress bars
  bool raycastTarget = true;
};

}  // namespace engine
